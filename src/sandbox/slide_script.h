#pragma once
// The playground slide: a tap opens its colour pop-up and opens the slide's placement area for
// a ride; a colour button repaints the slide and chooses the colour of the rider's flag. The
// first time, before the buttons can be used, the pop-up's list scrolls through once to show
// the child that there are more colours.

#include <vector>

#include "platform/content/assets.h"
#include "platform/scene/behaviour.h"

namespace cb {

class Scrollbar;

class SlideScript : public Behaviour {
 public:
  /// The colour pop-up.
  Ref<SceneObject> slidePopUp;
  /// The pop-up's scroll list; its child 2 carries the scrollbar.
  Ref<SceneObject> slider;
  /// The colour buttons.
  std::vector<Ref<SceneObject>> slidePopUpButton;
  /// The slide in each colour, by button number.
  std::vector<SpriteRef> slideSprite;
  /// The slide's sprite.
  Ref<SceneObject> slide;
  /// The slide's placement area (it carries the slide handler).
  Ref<SceneObject> slideCollider;
  /// The hint over the slide.
  Ref<SceneObject> slideIndicator;
  AudioClipRef tapSound;
  /// Spoken colour names, by button number.
  std::vector<AudioClipRef> colorAudio;

  void OnPointerDown() override;
  void OnPointerUp() override;
  /// Colour button `num` was pressed.
  void SlideButtonPressed(int num);

  CB_REFLECT(SlideScript) {
    r.Field("slidePopUp", &SlideScript::slidePopUp).Required();
    r.Field("slider", &SlideScript::slider);
    r.Field("slidePopUpButton", &SlideScript::slidePopUpButton);
    r.Field("slideSprite", &SlideScript::slideSprite);
    r.Field("slide", &SlideScript::slide);
    r.Field("slideCollider", &SlideScript::slideCollider);
    r.Field("slideIndicator", &SlideScript::slideIndicator);
    r.Field("tapSound", &SlideScript::tapSound);
    r.Field("colorAudio", &SlideScript::colorAudio);
    r.Method("SlideButtonPressed", &SlideScript::SlideButtonPressed);
  }

 private:
  Scrollbar* ListScrollbar() const;
  Routine ScrollDemonstration();
  /// The colours can be chosen and a character can be put on the slide.
  void OpenForARide();

  /// The pop-up list's scrollbar value.
  float scrollValue = 0;
  bool demonstrating = false;
};

}  // namespace cb
