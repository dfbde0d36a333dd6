#pragma once
// A tappable object in a room that opens a mini-game: the mini-game is a template object
// elsewhere in the scene, which the entry clones after fading the screen, pointing the camera
// at it and silencing the room. In the classroom and the laboratory a play pop-up asks first;
// elsewhere the mini-game opens at once.

#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/behaviour.h"

namespace cb {

class MinigameObjectScript : public Behaviour {
 public:
  /// The mini-game template; its name names the mini-game.
  Ref<SceneObject> objectPopUp;
  AudioClipRef tappingSound;
  Ref<ParticleEffect> tapPS;
  /// Registered as shown with the item enabler while the mini-game is open.
  Ref<SceneObject> nextButton;
  /// Handed to the rollercoaster's clone.
  Ref<SceneObject> rideImage;
  Ref<SceneObject> indicatorImage;
  Ref<SceneObject> arrowButton;
  /// What the play pop-up shows for this entry, where the location leaves it to the entry.
  SpriteRef popUpPicture;

  void OnPointerDown() override;
  void OnPointerUp() override;
  /// Starts the opening routine (the classroom's play pop-up says yes).
  void OpenGame();

  CB_REFLECT(MinigameObjectScript) {
    r.Field("objectPopUp", &MinigameObjectScript::objectPopUp);
    r.Field("tappingSound", &MinigameObjectScript::tappingSound);
    r.Field("tapPS", &MinigameObjectScript::tapPS);
    r.Field("nextButton", &MinigameObjectScript::nextButton);
    r.Field("rideImage", &MinigameObjectScript::rideImage);
    r.Field("indicatorImage", &MinigameObjectScript::indicatorImage);
    r.Field("arrowButton", &MinigameObjectScript::arrowButton);
    r.Field("popUpPicture", &MinigameObjectScript::popUpPicture);
    r.Method("OpenGame", &MinigameObjectScript::OpenGame);
  }

  /// The opening routine: fade, camera, silence, clone, hand over.
  Routine GoToMinigame();

 private:
  /// Clones the template at its place, active and named like it.
  SceneObject* CloneTemplate();
};

}  // namespace cb
