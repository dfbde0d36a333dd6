#pragma once
// A button that leaves the scene through the loading screen. Outside the main menu it first
// hides the other buttons, shrinks itself away, marks the scene as saved and saves it.

#include <vector>

#include "platform/scene/behaviour.h"

namespace cb {

class GoToNextSceneScript : public Behaviour {
 public:
  /// Opened after the loading screen (scene_catalogue.h).
  int sceneNumber = 0;
  /// Hidden when the button is pressed outside the main menu.
  std::vector<Ref<SceneObject>> buttonsToDisable;
  /// Lockers made ready to be saved before the scene is saved.
  std::vector<Ref<SceneObject>> lockerObject;
  bool showAds = false;

  /// Registers the click handler on the button of this object.
  void Awake() override;

  void GoToNextScene();

  CB_REFLECT(GoToNextSceneScript) {
    r.Field("sceneNumber", &GoToNextSceneScript::sceneNumber).SceneNumber();
    r.Field("buttonsToDisable", &GoToNextSceneScript::buttonsToDisable);
    r.Field("lockerObject", &GoToNextSceneScript::lockerObject);
    r.Field("showAds", &GoToNextSceneScript::showAds);
    r.Method("GoToNextScene", &GoToNextSceneScript::GoToNextScene);
  }

 private:
  Routine ShrinkAndLeave();
  Routine LeaveScene();
};

}  // namespace cb
