/*
 * These tests play the main menu from its opening animation to its ways out. The opening runs in
 * sequence, bus, title, play button, rate button, and the buttons take no taps until it is over,
 * so tests that tap wait 4.5 s first. Others check the music object that lives on across scenes,
 * the Back key's exit question with its pause, and the timed departure through the loading screen.
 * Quitting and the store page both pass the grown-up gate.
 */
#include <gtest/gtest.h>

#include "flow/exit_pop_up.h"
#include "flow_fixture.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"

using namespace cb;

namespace {

class MainMenu : public cb::testing::FlowFixture {
 protected:
  /// The menu with the consent question already answered, as on every launch after the first.
  void OpenAnswered() {
    // A stored 0 is a remembered no, which is enough to keep the consent panel from covering the
    // menu.
    store.SetInt("ConsentSet", 0);
    Open("1. Main Menu Scene");
  }
  float TyreSpeed() { return Get<RigidBody>("Tyre0")->AngularVelocity(); }
};

TEST_F(MainMenu, BusDrivesInThenTitleAndButtonsAppear) {
  OpenAnswered();
  auto* play = Get<Button>("PlayButton");
  auto* rate = Get<Button>("RateButton");
  EXPECT_LT(Object("SchoolBus")->transform.Position().x, -13) << "the bus comes from off screen";
  EXPECT_FLOAT_EQ(TyreSpeed(), -520) << "the tyres turn while the bus drives";
  EXPECT_FALSE(play->interactable);

  // Each wait ends 0.05 s after a stage should finish, so the finished stage shows its exact end
  // value while the next has barely begun: here the bus stands still and the title's alpha is
  // under 0.1.
  Wait(1.05f);  // the drive takes gameSpeed + 0.5 seconds
  EXPECT_NEAR(Object("SchoolBus")->transform.Position().x, -2.9f, 1e-4f);
  EXPECT_EQ(TyreSpeed(), 0);
  EXPECT_LT(Get<SpriteRenderer>("TitleWord")->color.a, 0.1f);

  Wait(1.05f);  // the title fades in
  EXPECT_EQ(Get<SpriteRenderer>("TitleBoard")->color.a, 1);
  EXPECT_EQ(Get<SpriteRenderer>("TitleWord")->color.a, 1);
  EXPECT_TRUE(Get<Animator>("Title")->Enabled()) << "the title swings";
  EXPECT_LT(Get<Image>("PlayButton")->fillAmount, 0.1f);

  // In all 4.3 s have passed since the opening, which is why 4.5 s is enough for the tests that
  // tap.
  Wait(2.2f);  // the play button wipes in, then the rate button grows
  EXPECT_EQ(Get<Image>("PlayButton")->fillAmount, 1);
  EXPECT_NEAR(rate->GetTransform().LocalScale().x, 1, 0.1f);
  EXPECT_TRUE(play->interactable);
  EXPECT_TRUE(rate->interactable);
  EXPECT_TRUE(Get<Animator>("PlayButton")->Enabled());
  EXPECT_TRUE(Active("PlayIcon"));
}

TEST_F(MainMenu, SunSpinsAllTheTime) {
  OpenAnswered();
  Wait(0.5f);
  EXPECT_FLOAT_EQ(Get<RigidBody>("Sun")->AngularVelocity(), -35);
  float before = Object("Sun")->transform.EulerAngles().z;
  Wait(1);
  EXPECT_NE(Object("Sun")->transform.EulerAngles().z, before);
}

TEST_F(MainMenu, OneMusicObjectPlaysAcrossScenesAndKeepsTheSwitch) {
  OpenAnswered();
  // The pointer is kept to tell the same player from a new one by address. After the menu is
  // opened again it is compared but never dereferenced, since its object may be gone.
  SceneObject* first = Object("BGMusic");
  EXPECT_EQ(first->GetComponent<AudioSource>()->volume, GameManager::bgMusicVolume);
  Open("2. Selection Scene");
  EXPECT_EQ(world.Find("BGMusic"), first) << "the music survives the scene change";

  GameManager::musicState = false;
  Open("1. Main Menu Scene");
  Frame();  // the old player is freed at the end of a frame
  // The reopened menu brings its own music object, so the old one has to give way or two would
  // play at once.
  EXPECT_EQ(CountNamed("BGMusic"), 1);
  EXPECT_NE(world.Find("BGMusic"), first);
  EXPECT_EQ(world.Find("BGMusic")->GetComponent<AudioSource>()->volume, 0)
      << "with music off the new player starts silent";
}

TEST_F(MainMenu, BackKeyAsksBeforeQuittingAndPausesTheGame) {
  OpenAnswered();
  Wait(4.5f);
  PressBack();
  EXPECT_TRUE(log.Contains("Exit Button Pressed"));
  EXPECT_TRUE(Active("ExitPopBg"));
  EXPECT_TRUE(Active("BlackTexture"));
  EXPECT_FALSE(Active("PlayButton"));
  EXPECT_FALSE(Active("SettingButton"));
  EXPECT_EQ(Time::TimeScale(), 0);

  Tap("NoButton");
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_FALSE(Active("ExitPopBg"));
  EXPECT_TRUE(Active("PlayButton"));
  EXPECT_FALSE(Application::IsQuitting());

  // The question is asked a second time, now for the yes: No has to leave the menu able to open it
  // again.
  PressBack();
  Tap("YesButton");
  EXPECT_FALSE(Application::IsQuitting()) << "a grown-up answers first";
  PassGrownUpGate();
  EXPECT_TRUE(Application::IsQuitting());
  EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(MainMenu, PlayLeavesForTheSelectionAndTheBackKeyIsIgnoredOnTheWay) {
  OpenAnswered();
  Wait(4.5f);
  Tap("PlayButton");
  EXPECT_FALSE(Get<Button>("PlayButton")->interactable);
  EXPECT_FALSE(Get<Button>("SettingButton")->interactable);
  // The departure is already under way here; an exit question now would pause the game in the
  // middle of it.
  PressBack();
  EXPECT_FALSE(Active("ExitPopBg"));

  // The title rises, the buttons fade, 0.8 s, then the fade covers the screen.
  float took = WaitForScene("LoadingScene");
  // The stages add up to 3.1 s. The frames spent on the tap and the Back key come before
  // WaitForScene starts counting, and the tolerance of 0.1 s takes them in.
  EXPECT_NEAR(took, 1.0f + 0.5f + 0.8f + 0.8f, 0.1f);
  EXPECT_EQ(LoadingScene::SceneNumber, 1);
  EXPECT_FALSE(store.HasKey("1. Main Menu Scene")) << "leaving the menu marks nothing as saved";
}

TEST_F(MainMenu, RateButtonOpensTheStorePageWithoutMarkingTheGameRated) {
  OpenAnswered();
  Wait(4.5f);
  Tap("RateButton");
  EXPECT_TRUE(opened.empty()) << "a grown-up answers first";
  PassGrownUpGate();
  // ASSERT stops the test when nothing was opened, as reading opened[0] from an empty vector would
  // be undefined.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "market://details?id=org.chalkboard.school");
  // Visiting the page from the menu is no proof of a rating, so the flag must still read 0
  // afterwards.
  EXPECT_EQ(Read("IsWeRated"), 0);
}

}  // namespace
