#pragma once
// The exit confirmation of the main menu: the Back key (Escape) opens it and pauses the game;
// Yes quits, No carries on.

#include <vector>

#include "platform/scene/behaviour.h"

namespace cb {

class ExitPopUp : public Behaviour {
 public:
  /// The pop-up.
  Ref<SceneObject> ExitPopBg;
  /// The dimming panel behind it.
  Ref<SceneObject> blackTexture;
  std::vector<Ref<SceneObject>> arrayOfButtonsToHide;

  void Update() override;

  void YesButton();
  void NoButton();

  CB_REFLECT(ExitPopUp) {
    r.Field("ExitPopBg", &ExitPopUp::ExitPopBg).Required();
    r.Field("blackTexture", &ExitPopUp::blackTexture).Required();
    r.Field("arrayOfButtonsToHide", &ExitPopUp::arrayOfButtonsToHide);
    r.Method("YesButton", &ExitPopUp::YesButton);
    r.Method("NoButton", &ExitPopUp::NoButton);
  }

 private:
  void ShowButtons(bool shown);
};

}  // namespace cb
