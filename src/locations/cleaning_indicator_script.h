#pragma once
// A broom or a cobweb brush: picked up, it lights up the dirt it still has to clean and stops
// its idle wiggle; put down, it hides the hints and wiggles again while work is left. The
// wiping itself is done by the CleaningCollision on the tool's child.

#include <vector>

#include "platform/scene/behaviour.h"

namespace cb {

class CleaningIndicatorScript : public Behaviour {
 public:
  /// The dirt this tool must clean; shrinks as dirt disappears.
  std::vector<Ref<SceneObject>> objectsToClean;
  /// The tool is being held.
  bool toolSelected = false;

  void Start() override;

  /// Called by the drag controller when the tool is picked up.
  void ShowIndicator();
  /// Called by the drag controller when the tool is put down.
  void DonotShowIndicator();

  CB_REFLECT(CleaningIndicatorScript) {
    r.Field("objectsToClean", &CleaningIndicatorScript::objectsToClean);
    r.Field("toolSelected", &CleaningIndicatorScript::toolSelected);
    r.Method("ShowIndicator", &CleaningIndicatorScript::ShowIndicator);
    r.Method("DonotShowIndicator", &CleaningIndicatorScript::DonotShowIndicator);
  }
};

}  // namespace cb
