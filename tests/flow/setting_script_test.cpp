/*
 * Opens the settings pop-up in a location, in the menu and in the selection, and checks what it
 * does to time, camera, sound, music and saved progress. Opening stops scaled time and silences
 * scene sounds, and closing undoes both. The sound and music switches are kept in static state of
 * GameManager, so they hold when another scene opens. Leaving by the home button sets time running
 * again and then goes through the loading screen.
 */
#include "flow/setting_script.h"

#include <gtest/gtest.h>

#include "core/sound_manager.h"
#include "flow_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"

using namespace cb;

namespace {

class Settings : public cb::testing::FlowFixture {
 protected:
  /// A location with a scene sound of its own (a ticking clock, say) beside the sound player.
  void OpenLocation() {
    Open("3. Classroom Scene");
    // Created after Open because the object belongs in the scene that is open; each call sets the
    // pointer anew.
    sceneSound = world.CreateObject("Clock")->AddComponent<AudioSource>();
    Wait(0.5f);
  }
  // Looked up by name at each call, so it reads the player of the scene that is open now.
  float Volume(const char* name) { return world.Find(name)->GetComponent<AudioSource>()->volume; }
  float EffectVolume() { return SoundManager::instance->effectSource->volume; }

  AudioSource* sceneSound = nullptr;
};

TEST_F(Settings, OpeningPausesSilencesAndBlocksAndClosingGivesItBack) {
  OpenLocation();
  Tap("SettingButton");
  EXPECT_TRUE(Active("SettingPopUp"));
  // The pop-up must still take the tap on CrossButton while scaled time stands still.
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_TRUE(GameManager::gamePaused);
  // The finger lifting off the button ends a touch, which frees `stop` again (the character
  // bar does); the disabled camera controller is what keeps the room from panning.
  EXPECT_FALSE(CameraController::instance->Enabled()) << "the item enabler stops panning";
  EXPECT_EQ(sceneSound->volume, 0);
  EXPECT_EQ(EffectVolume(), 1) << "the sound player is not a scene sound";

  Tap("CrossButton");
  EXPECT_FALSE(Active("SettingPopUp"));
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_FALSE(GameManager::gamePaused);
  EXPECT_FALSE(CameraController::stop);
  EXPECT_TRUE(CameraController::instance->Enabled());
  EXPECT_EQ(sceneSound->volume, 1);
}

TEST_F(Settings, SoundSwitchedOffAndOnKeepsSceneSoundsSilentUntilThePopUpCloses) {
  OpenLocation();
  Tap("SettingButton");
  Tap("soundSwitch");
  EXPECT_FALSE(GameManager::soundState);
  EXPECT_EQ(EffectVolume(), 0);
  EXPECT_EQ(Object("soundKnob")->transform.LocalPosition(), SettingScript::kKnobOff);
  EXPECT_TRUE(log.Contains("here"));

  // Counted after the switch-off, so the one extra shot can only come from switching on.
  const int shotsBefore = SoundManager::instance->effectSource->OneShotCount();
  Tap("soundSwitch");
  EXPECT_TRUE(GameManager::soundState);
  EXPECT_EQ(EffectVolume(), 1) << "the sound player is heard at once";
  // Sound is on again, but the pop-up is still open and goes on silencing scene sounds.
  EXPECT_EQ(sceneSound->volume, 0);
  EXPECT_EQ(SoundManager::instance->effectSource->OneShotCount(), shotsBefore + 1)
      << "the switch-on sound";
  EXPECT_EQ(Object("soundKnob")->transform.LocalPosition(), SettingScript::kKnobOn);

  Tap("CrossButton");
  EXPECT_EQ(sceneSound->volume, 1);
}

TEST_F(Settings, SwitchesHoldForTheRunAndEachSceneShowsThem) {
  store.SetInt("ConsentSet", 0);
  Open("1. Main Menu Scene");
  Wait(0.5f);
  Tap("SettingButton");
  EXPECT_FALSE(CameraController::stop) << "the menu has no camera to stop";
  EXPECT_FALSE(Active("Exit")) << "the exit confirmation is hidden while settings are open";
  Tap("musicSwitch");
  Tap("soundSwitch");
  EXPECT_EQ(Volume("BGMusic"), 0);
  Tap("CrossButton");
  EXPECT_TRUE(Active("Exit"));
  EXPECT_EQ(Volume("BGMusic"), 0) << "closing leaves the music off";

  OpenLocation();
  EXPECT_FALSE(GameManager::musicState);
  EXPECT_EQ(Object("musicKnob")->transform.LocalPosition(), SettingScript::kKnobOff);
  EXPECT_EQ(Get<Image>("soundSwitch")->sprite.name, "flow_switch_off");
  EXPECT_EQ(EffectVolume(), 0);
  EXPECT_EQ(Volume("BGMusic"), 0);

  Tap("SettingButton");
  Tap("musicSwitch");
  // Full music volume is bgMusicVolume, whereas the effects go back to 1.
  EXPECT_EQ(Volume("BGMusic"), GameManager::bgMusicVolume);
}

TEST_F(Settings, HomeFromALocationMarksAndSavesItThenGoesToTheMenu) {
  NetworkReachability::Force(true);
  OpenLocation();
  Tap("SettingButton");
  Tap("HomeButton");
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_FALSE(Get<Button>("HomeButton")->interactable);
  EXPECT_TRUE(GameManager::showAds) << "an advert is due with a network";
  // The mark and the data file must be written within 0.9 seconds, ahead of the change of scene.
  Wait(0.9f);
  EXPECT_EQ(Read("3. Classroom Scene"), 1);
  EXPECT_TRUE(std::filesystem::exists(dataFolder / "3. Classroom Scene.dat"));
  EXPECT_FALSE(Active("BackButton"));
  WaitForScene("LoadingScene");
  EXPECT_EQ(LoadingScene::SceneNumber, 0);
}

TEST_F(Settings, HomeFromTheSelectionSavesNothing) {
  Open("2. Selection Scene");
  // Past the two-second entry, during which the selection blocks its settings button.
  Wait(2.2f);
  Tap("SettingButton");
  Tap("HomeButton");
  EXPECT_FALSE(GameManager::showAds) << "no advert without a network";
  WaitForScene("LoadingScene");
  EXPECT_FALSE(store.HasKey("2. Selection Scene"));
  EXPECT_FALSE(std::filesystem::exists(dataFolder / "2. Selection Scene.dat"));
}

}  // namespace
