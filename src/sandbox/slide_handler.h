#pragma once
// The slide's placement area: a character placed on it slides down, waves a flag of the
// colour chosen on the pop-up, and stands idle again; the colour goes back to the first one.
// The first ride does the slide chore: its key (this area's name) is stored and the
// playground's checklist ticks its task.

#include <vector>

#include "platform/content/assets.h"
#include "platform/scene/behaviour.h"

namespace cb {

class PlacingObjectData;
class SpriteRenderer;

class SlideHandler : public Behaviour {
 public:
  /// The slide.
  Ref<SceneObject> slide;
  /// The settings control, locked during a ride.
  Ref<SceneObject> settingButton;
  Ref<SceneObject> slidePopUp;
  std::vector<Ref<SceneObject>> slidePopUpButton;
  /// The flag in each colour, by button number.
  std::vector<SpriteRef> flagSprite;
  AudioClipRef slideSound;

  void OnEnable() override;
  void OnDisable() override;

  /// A character has arrived on the slide's point.
  void OnObjectPlaced(SceneObject* point);
  /// The ride is over: the flag goes, the character is free, the slide can be tapped again.
  void BackToDefault();

  CB_REFLECT(SlideHandler) {
    r.Field("slide", &SlideHandler::slide).Required();
    r.Field("settingButton", &SlideHandler::settingButton);
    r.Field("slidePopUp", &SlideHandler::slidePopUp);
    r.Field("slidePopUpButton", &SlideHandler::slidePopUpButton);
    r.Field("flagSprite", &SlideHandler::flagSprite);
    r.Field("slideSound", &SlideHandler::slideSound);
    r.Method("BackToDefault", &SlideHandler::BackToDefault);
  }

  /// Seconds the slide down takes.
  static constexpr float kSlideSeconds = 1;
  static constexpr float kFlagWaveSeconds = 1;

 private:
  PlacingObjectData* Area() const;
  void SetButtonsInteractable(bool interactable);
  void WaveFlag();

  /// The character on the slide.
  Ref<SceneObject> tmp;
  /// The flag being shown.
  Ref<SpriteRenderer> flagOnCharacter;
};

}  // namespace cb
