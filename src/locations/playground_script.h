#pragma once
// The playground's controller: the checklist of the slide (task 0), the sand molds and their
// words (task 1) and the rollercoaster (task 2). The sand task has no pointing indicator (its
// flag is written at every start, so it never shows): its hint is the shovel's wiggle, which
// starts once the checklist has landed and stops for good once the sand task is done. The
// playground's mini-games open at once, without a play pop-up; the start button of an
// experiment's pop-up is handed on as in the laboratory.

#include "locations/location_script.h"

namespace cb {

class PlaygroundScript : public LocationScript {
 public:
  static inline PlaygroundScript* instance = nullptr;

  /// The sandbox shovel; its animator is its wiggle, the sand task's hint.
  Ref<SceneObject> shovel;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// The start button of an experiment's start pop-up.
  void StartButtonPressed();
  /// A mini-game opens: the arrow hints beside the character bar go, and one about to show
  /// shows no more.
  void DisableLeftAndRightButton();

  CB_REFLECT(PlaygroundScript) {
    ReflectChecklist(r, false);
    r.Field("shovel", &PlaygroundScript::shovel);
    r.Method("StartButtonPressed", &PlaygroundScript::StartButtonPressed);
    r.Method("DisableLeftAndRightButton", &PlaygroundScript::DisableLeftAndRightButton);
  }

  /// The playground's tasks ticked here and by the slide (the rollercoaster's is task 2).
  static constexpr int kSlideTask = 0;
  static constexpr int kSandTask = 1;

 protected:
  void TaskRestored(int task, bool done) override;
  void TaskDone(int task) override;
  void CheckListLanded() override;

 private:
  void SetShovelWiggling(bool wiggling);

  /// The sand task was found done when the checklist was restored, or was done since.
  bool shovelTaskComplete = false;
};

}  // namespace cb
