/*
 * Times the loading screen from the number it is given to the scene it opens, and checks the
 * adverts around it. A test calls LoadingScene::LoadScene or leaves the menu through Play, then
 * steps frames and reads the caption, the active scene and what the advert backend recorded. The
 * bar takes five seconds of game time, so each expected percentage follows from the unpaused
 * seconds waited. Network and stored keys are set before the menu opens, because its start acts on
 * them.
 */
#include "flow/loading_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "flow_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace cb;

namespace {

class Loading : public cb::testing::FlowFixture {
 protected:
  std::string Percentage() { return Get<Text>("PercentageText")->text; }
  /// Leaves a main menu whose consent question was answered through Play.
  void PlayFromTheMenu() {
    // With an answer stored, the consent panel stays closed and the tap reaches PlayButton.
    store.SetInt("ConsentSet", 1);
    Open("1. Main Menu Scene");
    Wait(4.5f);
    Tap("PlayButton");
    WaitForScene("LoadingScene");
  }
};

TEST_F(Loading, BarRunsFrom0To100InFiveSecondsThenOpensTheScene) {
  // The numbers count from 0 and the scene names from 1, so 3 opens "4. LockerRoom Scene".
  const std::pair<int, const char*> targets[] = {{0, "1. Main Menu Scene"},
                                                 {1, "2. Selection Scene"},
                                                 {3, "4. LockerRoom Scene"},
                                                 {5, "6. Playground Scene"}};
  for (auto [number, scene] : targets) {
    SCOPED_TRACE(scene);
    LoadingScene::LoadScene(number);
    Frame();
    ASSERT_EQ(world.ActiveSceneName(), "LoadingScene");
    int last = -1, frames = 0;
    // The cap of 400 frames lies well above the 300 expected and ends the loop if the scene never
    // changes.
    while (world.ActiveSceneName() == "LoadingScene" && frames < 400) {
      std::string text = Percentage();
      ASSERT_TRUE(text.starts_with("Loading: ") && text.ends_with("%")) << text;
      std::size_t digits = 0;
      // The prefix is nine characters long. For "Loading: 50%" stoi reads two digits, and 9 + 2 +
      // 1 = 12 is the full length, so a decimal part would fail the check.
      int percent = std::stoi(text.substr(9), &digits);
      ASSERT_EQ(9 + digits + 1, text.size()) << text;
      // The bar may stand still between frames but not run back; `last` starts at -1 so that 0%
      // passes.
      EXPECT_GE(percent, last);
      last = percent;
      // Frame 150 is 2.5 s into the five.
      if (frames == 150) {
        EXPECT_EQ(text, "Loading: 50%");
      }
      Frame();
      ++frames;
    }
    EXPECT_EQ(last, 100);
    EXPECT_NEAR(frames, 300, 2) << "five seconds at 60 frames a second";
    EXPECT_EQ(world.ActiveSceneName(), scene);
  }
  EXPECT_TRUE(log.Contains(".....................Loading The Desired Scene....................."));
}

TEST_F(Loading, ANumberOutsideTheCatalogueLeavesTheFullBarShowing) {
  LoadingScene::LoadScene(6);
  // Two seconds longer than the bar needs, so a scene for number 6 would have opened by now.
  Wait(7);
  EXPECT_EQ(world.ActiveSceneName(), "LoadingScene");
  EXPECT_EQ(Percentage(), "Loading: 100%");
}

TEST_F(Loading, TheBarKeepsGameTimeAndStopsWhileTheGameIsPaused) {
  LoadingScene::LoadScene(1);
  Wait(1);
  Time::SetTimeScale(0);
  // One second of five gives 20%; if these three paused seconds counted, the caption would read
  // 80%.
  Wait(3);
  EXPECT_EQ(Percentage(), "Loading: 20%");
  Time::SetTimeScale(1);
}

TEST_F(Loading, WithNetworkOneInterstitialPlaysAtTheHalfWayMark) {
  NetworkReachability::Force(true);
  store.SetInt("IsWeRated", 1);  // no rate pop-up pausing the bar
  PlayFromTheMenu();
  EXPECT_TRUE(Active("AdsText"));
  EXPECT_FALSE(Active("LoadingText"));
  // This wait and the next put the checks at 2.45 s and 2.55 s, about three frames either side of
  // half way.
  Wait(2.45f);
  EXPECT_EQ(ads.InterstitialsShown(), 0);
  Wait(0.1f);
  EXPECT_EQ(ads.InterstitialsShown(), 1);
  EXPECT_FALSE(GameManager::showAds) << "the advert is used up";
  WaitForScene("2. Selection Scene");
  EXPECT_EQ(ads.InterstitialsShown(), 1);
}

TEST_F(Loading, WithoutNetworkNoAdvertIsRequestedAndTheUsualCaptionShows) {
  PlayFromTheMenu();
  EXPECT_TRUE(Active("LoadingText"));
  EXPECT_FALSE(Active("AdsText"));
  WaitForScene("2. Selection Scene");
  EXPECT_EQ(ads.InterstitialsShown(), 0);
  EXPECT_TRUE(ads.Requests().empty());
  EXPECT_FALSE(GameManager::mobAdsInitialized);
}

TEST_F(Loading, MenuStartWithNetworkAsksForNonPersonalisedAdvertsWithTheGameKeyword) {
  NetworkReachability::Force(true);
  store.SetInt("ConsentSet", 1);  // an earlier yes
  Open("1. Main Menu Scene");
  Frame();
  EXPECT_EQ(Read("ConsentSet"), 0);
  EXPECT_TRUE(GameManager::mobAdsInitialized);
  // Exactly one request of each kind, the banner first; asking twice would break the size check.
  ASSERT_EQ(ads.Requests().size(), 2u);
  EXPECT_EQ(ads.Requests()[0].format, AdRequest::Format::Banner);
  EXPECT_EQ(ads.Requests()[1].format, AdRequest::Format::Interstitial);
  for (const AdRequest& r : ads.Requests()) {
    EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
    EXPECT_TRUE(r.nonPersonalized);
  }
  EXPECT_TRUE(ads.IsBannerShowing());
}

TEST_F(Loading, ABannerHiddenByALocationShowsAgainOnTheLoadingScreen) {
  NetworkReachability::Force(true);
  store.SetInt("ConsentSet", 0);
  // The menu has to come first, as it puts up the banner that the classroom then hides.
  Open("1. Main Menu Scene");
  Open("3. Classroom Scene");
  EXPECT_FALSE(ads.IsBannerShowing());
  EXPECT_TRUE(GameManager::isBannerHide);
  LoadingScene::LoadScene(1);
  // The first frame brings up the loading screen and the second runs in it, before the banner is
  // read.
  Frame();
  Frame();
  EXPECT_TRUE(ads.IsBannerShowing());
  EXPECT_FALSE(GameManager::isBannerHide);
}

}  // namespace
