#pragma once
// A piece of litter: picked up, it lights up the bins; dragged into a bin, it leaves the
// child's hand, shrinks, drops in behind the bin's front and is gone. Enough pieces in the bins
// make one finished cleaning job.

#include <vector>

#include "platform/content/assets.h"
#include "platform/scene/behaviour.h"

namespace cb {

class CleaningHandler : public Behaviour {
 public:
  /// The bins (objects tagged "Trash"; child 0 of each is its hint highlight).
  std::vector<Ref<SceneObject>> objectsToClean;
  AudioClipRef trashSound;
  /// Pieces in the bins that make one cleaning job.
  int totalNumberOfTrash = 0;
  /// Pieces thrown away since the count was last reached, shared by all litter.
  static inline int numberOfTrash = 0;
  /// The litter in the bins when the last job was counted.
  static inline int binnedAtLastJob = 0;
  /// This piece is held.
  bool trashPicked = false;

  void Start() override;

  /// Called by the drag controller when the litter is picked up.
  void ShowIndicator();
  /// Called by the drag controller when the litter is put down.
  void DonotShowIndicator();
  void OnTriggerEnter(Collider* other) override;

  CB_REFLECT(CleaningHandler) {
    r.Field("objectsToClean", &CleaningHandler::objectsToClean);
    r.Field("trashSound", &CleaningHandler::trashSound);
    r.Field("totalNumberOfTrash", &CleaningHandler::totalNumberOfTrash);
    r.Field("trashPicked", &CleaningHandler::trashPicked);
    r.Method("ShowIndicator", &CleaningHandler::ShowIndicator);
    r.Method("DonotShowIndicator", &CleaningHandler::DonotShowIndicator);
  }

 private:
  void ThrowInto(SceneObject& bin);
  /// Draws the litter just above the bin's back, below its front.
  void SortBehind(const SceneObject& bin);
  void Binned();
};

}  // namespace cb
