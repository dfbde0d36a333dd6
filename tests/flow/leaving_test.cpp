/*
 * These tests follow the ways out of a scene: the location's button, a leave button in the menu,
 * and the Back key. The button path runs in timed stages, shrink, save and fade, and ends in the
 * loading screen, which holds the number of the scene to come. The Back key saves too but goes
 * straight to the selection. A save shows as a .dat file in the test's data folder, while the
 * scene-saved mark is a key in the store named after the scene.
 */
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/locker_object.h"
#include "flow/go_to_next_scene_script.h"
#include "flow/screen_fader.h"
#include "flow_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/time/time.h"

using namespace cb;

namespace {

class Leaving : public cb::testing::FlowFixture {
 protected:
  bool Saved(const char* scene) {
    return std::filesystem::exists(dataFolder / (std::string(scene) + ".dat"));
  }
  /// A locker switched off (as the locker room keeps it) with two door colliders.
  SceneObject* AddLocker() {
    // The door colliders are created in this order, so child 0 is Door and child 1 is BackDoor
    // when the test looks them up.
    SceneObject* locker = world.CreateObject("Locker1");
    locker->AddComponent<LockerObject>()->SetEnabled(false);
    for (const char* door : {"Door", "BackDoor"})
      world.CreateObject(door, &locker->transform)->AddComponent<BoxCollider>();
    return locker;
  }
};

TEST_F(Leaving, ALocationButtonHidesShrinksMarksSavesAndGoesThroughTheLoadingScreen) {
  Open("4. LockerRoom Scene");
  SceneObject* locker = AddLocker();
  Get<GoToNextSceneScript>("BackButton")->lockerObject = {locker};
  Wait(1.2f);
  // The tap must set the scale back to 1 by itself, or the waits that follow would run in a
  // stopped game.
  Time::SetTimeScale(0);  // a pop-up paused the game
  Tap("BackButton");
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_FALSE(Active("SettingButton"));
  // Just past the 0.5 s shrink and well before the save, which is why the key must still be
  // missing.
  Wait(0.55f);
  EXPECT_EQ(Object("BackButton")->transform.LocalScale().x, 0) << "shrunk away in gameSpeed";
  EXPECT_FALSE(store.HasKey("4. LockerRoom Scene"));

  // Now 1.35 s after the tap, past shrink and pause (0.5 + 0.8 = 1.3 s) but short of the 2.1 s at
  // which the fade ends. The save is done and the old scene is still active.
  Wait(0.8f);
  EXPECT_EQ(Read("4. LockerRoom Scene"), 1);
  EXPECT_TRUE(Saved("4. LockerRoom Scene"));
  EXPECT_TRUE(locker->GetComponent<LockerObject>()->Enabled());
  EXPECT_FALSE(locker->GetChild(0)->GetComponent<Collider>()->Enabled());
  EXPECT_FALSE(locker->GetChild(1)->GetComponent<Collider>()->Enabled());
  EXPECT_EQ(ScreenFader::instance->FadingDirection, 1);
  EXPECT_EQ(world.ActiveSceneName(), "4. LockerRoom Scene") << "the fade takes real time";

  // Shrink (gameSpeed), 0.8 s, then the fade's 0.8 s.
  float took = 0.55f + 0.8f + WaitForScene("LoadingScene");
  // The two waits above are added to what WaitForScene measured, and the total must come to 2.1 s.
  EXPECT_NEAR(took, 0.5f + 0.8f + 0.8f, 0.05f);
  EXPECT_EQ(LoadingScene::SceneNumber, 1);
}

TEST_F(Leaving, FromTheMenuNothingIsHiddenSavedOrMarked) {
  store.SetInt("ConsentSet", 0);
  Open("1. Main Menu Scene");
  SceneObject* o = world.CreateObject("Leave");
  o->AddComponent<Button>();
  auto* leave = o->AddComponent<GoToNextSceneScript>();
  leave->sceneNumber = 2;
  leave->buttonsToDisable = {Object("PrivacyButton")};
  // The object has no RectTransform, which the fixture's Tap requires, so the button is clicked
  // directly.
  o->GetComponent<Button>()->Click();
  WaitForScene("LoadingScene", 2);
  EXPECT_EQ(LoadingScene::SceneNumber, 2);
  EXPECT_FALSE(store.HasKey("1. Main Menu Scene"));
}

TEST_F(Leaving, BackKeyInALocationSavesAndJumpsStraightToTheSelection) {
  Open("5. Laboratory Scene");
  Wait(0.5f);
  PressBack();
  // PressBack runs just two frames, so the jump cannot have gone through a timed fade or a stay in
  // the loading screen.
  EXPECT_EQ(world.ActiveSceneName(), "2. Selection Scene");
  EXPECT_TRUE(Saved("5. Laboratory Scene"));
  EXPECT_FALSE(store.HasKey("5. Laboratory Scene")) << "no scene-saved flag on the Back key";
  EXPECT_GT(ScreenFader::instance->a, 0.95f) << "the new scene starts covered";
}

TEST_F(Leaving, BackKeyWhileThePopUpPausesTheGameLeavesForAScreenThatRuns) {
  Open("3. Classroom Scene");
  Wait(0.5f);
  Time::SetTimeScale(0);  // the checklist or the settings opened by hand
  // Both the time scale and this flag outlive the scene; if leaving did not reset them, the
  // selection would open frozen.
  GameManager::gamePaused = true;
  PressBack();
  EXPECT_EQ(world.ActiveSceneName(), "2. Selection Scene");
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_FALSE(GameManager::gamePaused);
}

TEST_F(Leaving, EveryLocationHasItsWaysOutAndACameraThatPansWithinItsBackground) {
  for (const char* scene : {"3. Classroom Scene", "4. LockerRoom Scene", "5. Laboratory Scene",
                            "6. Playground Scene"}) {
    SCOPED_TRACE(scene);
    Open(scene);
    EXPECT_TRUE(Active("BackButton"));
    EXPECT_TRUE(Active("SettingButton"));
    // A NextButton that is hidden, or shown but not interactable, passes; the object itself must
    // exist in the scene, or Object records a failure.
    EXPECT_FALSE(Active("NextButton") && Get<Button>("NextButton")->interactable)
        << "usable once the checklist is done";
    ASSERT_NE(CameraController::instance, nullptr);
    // The limits lie on both sides of 0, which leaves the camera more than 6 units to pan.
    EXPECT_LT(CameraController::instance->MinimumCameraX(), -3);
    EXPECT_GT(CameraController::instance->MaximumCameraX(), 3);
  }
}

}  // namespace
