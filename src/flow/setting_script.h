#pragma once
// The settings pop-up of a scene: sound effects on or off, music on or off, and Home (back to
// the main menu through the loading screen, saving a location first). While it is open the
// game is paused, the scene's sounds are silent and its objects do not react. The switches
// change process-wide statics, so every scene's pop-up shows the same state.

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/content/assets.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/button.h"

namespace cb {

class SettingScript : public Behaviour {
 public:
  Ref<SceneObject> settingPopUp;
  Ref<Button> soundButton;
  Ref<Button> musicButton;
  Ref<Button> crossButton;
  Ref<Button> homeButton;
  /// Entry 0 shows "on", entry 1 "off".
  std::vector<SpriteRef> soundSprite;
  std::vector<SpriteRef> musicSprite;
  /// The switches show their state by picture.
  bool isSpriteBased = false;
  /// The switches show their state by where their knob (child 0) is.
  bool isBarBased = false;
  /// Played when sound is switched on.
  AudioClipRef soundOnPlay;
  /// The exit confirmation's carrier, hidden while the pop-up is open (or none).
  Ref<SceneObject> exitPopUp;
  /// Made unusable and invisible on Home.
  std::vector<Ref<Button>> buttonsToDisable;
  /// Lockers made ready to be saved on Home.
  std::vector<Ref<SceneObject>> lockerObject;

  /// Knob positions of a bar-based switch.
  static constexpr Vec3 kKnobOn{44, -4, 0};
  static constexpr Vec3 kKnobOff{160, -4, 0};

  void Start() override;

  /// Opens the pop-up, or closes it when it is open (the settings and the close button).
  void SettingButtonPressed();
  void SoundButtonPressed();
  void MusicButtonPressed();
  void HomeButtonPressed();

  CB_REFLECT(SettingScript) {
    r.Field("settingPopUp", &SettingScript::settingPopUp).Required();
    r.Field("soundButton", &SettingScript::soundButton).Required();
    r.Field("musicButton", &SettingScript::musicButton).Required();
    r.Field("crossButton", &SettingScript::crossButton);
    r.Field("homeButton", &SettingScript::homeButton);
    r.Field("soundSprite", &SettingScript::soundSprite);
    r.Field("musicSprite", &SettingScript::musicSprite);
    r.Field("isSpriteBased", &SettingScript::isSpriteBased);
    r.Field("isBarBased", &SettingScript::isBarBased);
    r.Field("soundOnPlay", &SettingScript::soundOnPlay);
    r.Field("exitPopUp", &SettingScript::exitPopUp);
    r.Field("buttonsToDisable", &SettingScript::buttonsToDisable);
    r.Field("lockerObject", &SettingScript::lockerObject);
    r.Method("SettingButtonPressed", &SettingScript::SettingButtonPressed);
    r.Method("SoundButtonPressed", &SettingScript::SoundButtonPressed);
    r.Method("MusicButtonPressed", &SettingScript::MusicButtonPressed);
    r.Method("HomeButtonPressed", &SettingScript::HomeButtonPressed);
  }

 private:
  /// Shows a switch's state by picture and by knob, as the scene asks.
  void ShowSwitch(Button& button, const std::vector<SpriteRef>& sprites, bool on);
  void OpenPopUp();
  void ClosePopUp();
  Routine NextScene();

  bool settingPopUpEnabled = false;
  std::vector<Ref<AudioSource>> audios;
};

}  // namespace cb
