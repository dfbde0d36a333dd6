#pragma once
// A button that jumps straight to a named scene: no loading screen, no fade, no scene-saved
// flag. It saves the scene first when asked, closes the splash curtain and works once.

#include <string>
#include <vector>

#include "platform/scene/behaviour.h"

namespace cb {

class GoToNextSceneDirect : public Behaviour {
 public:
  std::vector<Ref<SceneObject>> arrayOfButtonsToHide;
  std::string nextSceneName;
  bool isUseSaving = true;

  /// Registers the click handler on the button of this object.
  void Awake() override;

  void GoToNextScene();

  CB_REFLECT(GoToNextSceneDirect) {
    r.Field("arrayOfButtonsToHide", &GoToNextSceneDirect::arrayOfButtonsToHide);
    r.Field("nextSceneName", &GoToNextSceneDirect::nextSceneName).SceneName();
    r.Field("isUseSaving", &GoToNextSceneDirect::isUseSaving);
    r.Method("GoToNextScene", &GoToNextSceneDirect::GoToNextScene);
  }

 private:
  Routine LoadNextScene();
  /// The button works once.
  bool stop = false;
};

}  // namespace cb
