/*
 * Applies two process-wide switches, sound and music, to the scene's audio sources and pauses the
 * game around a pop-up. Start brings pictures and volumes in line with the current statics; after
 * that each switch button changes its display, its volumes and its static together. Opening sets
 * the time scale to 0 and mutes the scene's own sounds, and closing undoes both, except that the
 * sounds stay muted while sound is off. Home sets time running again first, then hands the
 * NextScene routine to SceneLeaving to save and load.
 */
#include "flow/setting_script.h"

#include "core/camera_controller.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "flow/item_enabler.h"
#include "flow/loading_scene.h"
#include "flow/room_blocker.h"
#include "flow/scene_catalogue.h"
#include "flow/scene_leaving.h"
#include "flow/scene_sounds.h"
#include "flow/screen_fader.h"
#include "platform/base/log.h"
#include "platform/services/network_reachability.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"

namespace cb {

using SceneSounds::Group;

void SettingScript::Start() {
  // Laid out first, so that the knobs placed below are not put back where the scene had them.
  UiSystem::LayoutAll(World::Current());
  audios = SceneSounds::Find();
  // Each switch shows its setting and the sounds follow it.
  ShowSwitch(*musicButton, musicSprite, GameManager::musicState);
  SceneSounds::SetVolume(audios, Group::Music,
                         GameManager::musicState ? GameManager::bgMusicVolume : 0);
  ShowSwitch(*soundButton, soundSprite, GameManager::soundState);
  SceneSounds::SetVolume(audios, Group::AllButMusic, GameManager::soundState ? 1 : 0);
  if (SoundManager::instance) {
    if (GameManager::soundState)
      SoundManager::instance->VolumeOn();
    else
      SoundManager::instance->VolumeOff();
  }
}

// Picture and knob are handled independently, so a switch may use both, one or neither. With a
// single sprite in the list, "off" asks for entry 1, fails the size check and leaves the old
// picture in place.
void SettingScript::ShowSwitch(Button& button, const std::vector<SpriteRef>& sprites, bool on) {
  const std::size_t entry = on ? 0 : 1;
  if (isSpriteBased && entry < sprites.size())
    if (auto* image = button.Owner()->GetComponent<Image>()) {
      image->sprite = sprites[entry];
      image->SetNativeSize();
    }
  if (isBarBased && button.Owner()->ChildCount() > 0)
    button.Owner()->GetChild(0)->transform.SetLocalPosition(on ? kKnobOn : kKnobOff);
}

void SettingScript::SettingButtonPressed() {
  if (settingPopUpEnabled)
    ClosePopUp();
  else
    OpenPopUp();
}

void SettingScript::OpenPopUp() {
  settingPopUpEnabled = true;
  if (exitPopUp) exitPopUp->SetActive(false);
  RoomBlocker::Block();
  audios = SceneSounds::Find();
  // Muted whatever soundState says, since the sound switch may still change while the pop-up is
  // open; ClosePopUp decides by its value then.
  SceneSounds::SetVolume(audios, Group::SceneSounds, 0);
  settingPopUp->SetActive(true);
  GameManager::gamePaused = true;
  if (!SceneCatalogue::IsActive(SceneCatalogue::kMainMenu)) CameraController::stop = true;
  Time::SetTimeScale(0);
}

void SettingScript::ClosePopUp() {
  Time::SetTimeScale(1);
  settingPopUpEnabled = false;
  if (exitPopUp) exitPopUp->SetActive(true);
  settingPopUp->SetActive(false);
  GameManager::gamePaused = false;
  RoomBlocker::Restore();
  if (!SceneCatalogue::IsActive(SceneCatalogue::kMainMenu)) CameraController::stop = false;
  // With sound off the scene group is left at 0. If it was switched on inside the pop-up, this is
  // where the scene's own sounds come back.
  if (GameManager::soundState) {
    audios = SceneSounds::Find();
    SceneSounds::SetVolume(audios, Group::SceneSounds, 1);
  }
}

void SettingScript::SoundButtonPressed() {
  audios = SceneSounds::Find();
  if (GameManager::soundState) {
    ShowSwitch(*soundButton, soundSprite, false);
    if (isBarBased) Log("here");
    SceneSounds::SetVolume(audios, Group::AllButMusic, 0);
    if (SoundManager::instance) SoundManager::instance->VolumeOff();
    GameManager::soundState = false;
  } else {
    ShowSwitch(*soundButton, soundSprite, true);
    // The scene's own sounds stay silent until the pop-up closes.
    SceneSounds::SetVolume(audios, Group::SoundManager, 1);
    if (SoundManager::instance) {
      // The volume is raised before the effect plays, so that the confirming sound can be heard.
      SoundManager::instance->VolumeOn();
      SoundManager::instance->PlayEffect(soundOnPlay);
    }
    GameManager::soundState = true;
  }
}

void SettingScript::MusicButtonPressed() {
  audios = SceneSounds::Find();
  const bool on = !GameManager::musicState;
  ShowSwitch(*musicButton, musicSprite, on);
  SceneSounds::SetVolume(audios, Group::Music, on ? GameManager::bgMusicVolume : 0);
  GameManager::musicState = on;
}

// NextScene starts with a wait in scaled time, which would not run out while the open pop-up holds
// the time scale at 0.
void SettingScript::HomeButtonPressed() {
  // The game runs again at normal speed and no button answers a second press.
  Time::SetTimeScale(1);
  for (Button* b : {crossButton.Get(), homeButton.Get(), soundButton.Get(), musicButton.Get()})
    if (b) b->interactable = false;
  // An interstitial then plays on the loading screen.
  GameManager::showAds = NetworkReachability::IsReachable();
  GameManager::gamePaused = false;
  SceneLeaving::Begin(NextScene());
}

Routine SettingScript::NextScene() {
  co_await WaitSeconds{0.8f};
  // The returned fade length is waited out in real seconds before loading, so the work in between
  // happens while the screen is being covered.
  float fade = ScreenFader::CoverScreen();
  if (EnableDisableItems::instance) EnableDisableItems::instance->EnableInteractiveItems();
  for (const auto& b : buttonsToDisable) {
    if (!b) continue;
    b->interactable = false;
    b->Owner()->SetActive(false);
    if (auto* image = b->Owner()->GetComponent<Image>()) image->color = {1, 1, 1, 0};
  }
  // Lockers are readied before SaveSceneState, so that the save sees them in that condition. The
  // selection scene skips the save.
  SceneLeaving::ReadyLockers(lockerObject);
  if (!SceneCatalogue::IsActive(SceneCatalogue::kSelection)) {
    SceneLeaving::MarkSceneSaved();
    SceneLeaving::SaveSceneState();
  }
  co_await WaitRealSeconds{fade};
  LoadingScene::LoadScene(0);
}

}  // namespace cb
