#pragma once
// The laboratory's controller: the checklist of its three experiments (the paper volcano, the
// slime and the balloon), each ticked by its experiment on the first completion; the play
// pop-up that asks before an experiment opens, showing the experiment's own picture (yes runs
// the entry's opening routine, as in the classroom); the experiments' start button, handed on to the
// one that is open; and the cleaning, which is celebrated and stored but ticks no task.

#include "locations/location_script.h"

namespace cb {

class LaboratoryScript : public LocationScript {
 public:
  static inline LaboratoryScript* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  /// The start button of an experiment's start pop-up.
  void StartButtonPressed();

  CB_REFLECT(LaboratoryScript) {
    ReflectChecklist(r);
    r.Method("StartButtonPressed", &LaboratoryScript::StartButtonPressed);
  }

 protected:
  void CleaningCountReached() override;
};

}  // namespace cb
