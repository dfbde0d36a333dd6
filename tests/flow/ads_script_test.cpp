/*
 * These tests open the game's scenes and check the consent question, the privacy pop-up and the
 * adverts each scene asks for. They act through taps on named buttons and judge by which objects
 * are active, by the keys in the fixture's store and by the fixture's advert backend. An answer is
 * kept under ConsentSet, 1 for yes and 0 for no, and a stored 0 already counts as answered, so
 * tests that want the plain menu write it before opening the scene.
 */
#include "flow/ads_script.h"

#include <gtest/gtest.h>

#include "flow_fixture.h"

using namespace cb;

namespace {

class Consent : public cb::testing::FlowFixture {
 protected:
  // One digit for each button in the order of the list, 1 when active: "1011" means that
  // RateButton alone is hidden.
  std::string MenuButtons() {
    std::string s;
    for (const char* b : {"PlayButton", "RateButton", "PrivacyButton", "SettingButton"})
      s += Active(b) ? '1' : '0';
    return s;
  }
};

TEST_F(Consent, TheFirstLaunchAsksOnceAndRemembersTheAnswer) {
  for (const char* answer : {"AcceptButton", "DeclineButton"}) {
    SCOPED_TRACE(answer);
    // Assigning into the member keeps its address, which the fixture has registered as the current
    // store; the second answer then starts without the first one's keys.
    store = KeyValueStore();
    Open("1. Main Menu Scene");
    EXPECT_TRUE(Active("ConsentPanel"));
    Tap("ConsentPrivacyButton");
    EXPECT_FALSE(Active("PrivacyPanel")) << "a grown-up answers first";
    PassGrownUpGate();
    EXPECT_TRUE(Active("PrivacyPanel"));
    Tap("ConsentPrivacyOkButton");
    EXPECT_FALSE(Active("PrivacyPanel"));
    // Yes and no part here: declining closes the panel at once, while accepting leaves it open
    // until the gate is passed.
    const bool yes = std::string(answer) == "AcceptButton";
    Tap(answer);
    if (yes) {
      // A child's tap on the inviting yes consents to nothing: a grown-up answers it.
      EXPECT_TRUE(Active("ConsentPanel"));
      EXPECT_TRUE(Active("GatePopUp"));
      EXPECT_EQ(Read("ConsentSet"), 0);
      PassGrownUpGate();
    }
    EXPECT_FALSE(Active("ConsentPanel"));
    EXPECT_EQ(Read("ConsentSet"), yes ? 1 : 0);

    // Opening the menu again on the same store stands for a later launch, where the saved answer
    // keeps the panel away, whether it was 1 or 0.
    Open("1. Main Menu Scene");
    EXPECT_FALSE(Active("ConsentPanel")) << "asked once";
  }
}

TEST_F(Consent, WithNetworkEveryMenuStartTakesAnEarlierYesBack) {
  NetworkReachability::Force(true);
  Open("1. Main Menu Scene");
  EXPECT_TRUE(Active("ConsentPanel")) << "the first launch still asks";
  Tap("AcceptButton");
  PassGrownUpGate();
  EXPECT_EQ(Read("ConsentSet"), 1);
  // The earlier yes is written back to 0, not erased, so the question does not come up again.
  Open("1. Main Menu Scene");
  EXPECT_EQ(Read("ConsentSet"), 0);
  EXPECT_FALSE(Active("ConsentPanel"));
}

TEST_F(Consent, ThePrivacyPopUpHidesTheMenuAndItsOkRestoresIt) {
  store.SetInt("ConsentSet", 0);
  Open("1. Main Menu Scene");
  EXPECT_EQ(MenuButtons(), "1111");
  Wait(4.5f);
  Tap("PrivacyButton");
  EXPECT_TRUE(Active("PrivacyPopUp"));
  EXPECT_FALSE(Active("Exit"));
  EXPECT_EQ(MenuButtons(), "0000");
  Tap("WebsiteButton");
  EXPECT_TRUE(opened.empty()) << "a grown-up answers first";
  PassGrownUpGate();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://chalkboard.example/");

  Tap("PrivacyOkButton");
  EXPECT_FALSE(Active("PrivacyPopUp"));
  EXPECT_TRUE(Active("Exit"));
  EXPECT_EQ(MenuButtons(), "1111");
  EXPECT_EQ(Read("Consent"), 1);
  EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(Consent, ButtonsHiddenBeforeStayHiddenAndAnUnknownConsentLeavesThemHidden) {
  store.SetInt("ConsentSet", 0);
  Open("1. Main Menu Scene");
  Object("RateButton")->SetActive(false);
  Tap("PrivacyButton");
  Tap("PrivacyOkButton");
  EXPECT_EQ(MenuButtons(), "1011");

  // Consent has just been left at 1 by the OK tap; with 2 there instead, a newly opened menu shows
  // none of the four buttons.
  store.SetInt("Consent", 2);
  Open("1. Main Menu Scene");
  EXPECT_EQ(MenuButtons(), "0000");
}

TEST_F(Consent, EachSceneDecidesTheBannerAndTheNextInterstitial) {
  NetworkReachability::Force(true);
  // Scene, banner expected, interstitial expected. The classroom stands between two scenes that
  // want adverts, so the values must switch off and on again, and one left over from the scene
  // before would fail.
  const std::tuple<const char*, bool, bool> scenes[] = {{"1. Main Menu Scene", true, true},
                                                        {"3. Classroom Scene", false, false},
                                                        {"2. Selection Scene", true, true}};
  for (auto [scene, banner, interstitial] : scenes) {
    SCOPED_TRACE(scene);
    Open(scene);
    Frame();
    EXPECT_EQ(ads.IsBannerShowing(), banner);
    EXPECT_EQ(GameManager::showAds, interstitial);
  }
}

}  // namespace
