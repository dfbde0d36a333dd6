/*
 * Opens the loading screen again and again and checks when the rate pop-up offers itself, what it
 * pauses and how each answer silences it. Every test goes through Offered, so the number of
 * earlier calls is what moves the counter held in RateUsScript. The network has to be forced on
 * before the first opening, since no offer comes without it.
 */
#include "flow/rate_us_script.h"

#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "platform/ui/image.h"

using namespace cb;

namespace {

// The loading screen carries the counter-based rate pop-up: it asks while the child waits.
class RateUs : public cb::testing::FlowFixture {
 protected:
  /// Opens a loading screen and says whether the pop-up offered itself.
  bool Offered() {
    LoadingScene::LoadScene(1);
    Frame();
    Wait(0.6f);
    return Active("RateUsPopUp");
  }
  Image* Veil() { return Get<Image>("BlackTexture"); }
};

TEST_F(RateUs, LaterSkipsFourStartsAndTheFifthOffersAgain) {
  NetworkReachability::Force(true);
  ASSERT_TRUE(Offered());
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_TRUE(Veil()->raycastTarget) << "the veil swallows touches";
  EXPECT_NEAR(Veil()->color.a, 0.5f, 1e-4f);

  // The fill reached when the pop-up appears depends on timing, so it is compared with itself a
  // second later.
  const float bar = Get<Image>("LoadingBar")->fillAmount;
  Wait(1);
  EXPECT_EQ(Get<Image>("LoadingBar")->fillAmount, bar) << "the bar waits for the answer";
  Tap("LaterButton");
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_FALSE(Active("RateUsPopUp"));
  EXPECT_FALSE(Veil()->raycastTarget);
  EXPECT_EQ(RateUsScript::iterationCounter, 4);
  for (int start = 1; start <= 4; ++start) EXPECT_FALSE(Offered()) << "start " << start;
  EXPECT_TRUE(Offered());
}

TEST_F(RateUs, RatingOpensTheStoreAndThePopUpNeverComesBack) {
  NetworkReachability::Force(true);
  ASSERT_TRUE(Offered());
  Tap("RateNowButton");
  EXPECT_TRUE(opened.empty()) << "a grown-up answers first";
  PassGrownUpGate();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "market://details?id=org.chalkboard.school");
  EXPECT_EQ(Read("IsWeRated"), 1);
  EXPECT_EQ(Time::TimeScale(), 1);
  // Six starts reach past the fifth, at which a "later" answer would have asked again.
  for (int start = 1; start <= 6; ++start) EXPECT_FALSE(Offered());
}

TEST_F(RateUs, WithoutNetworkItNeverShowsAndTheCounterStaysAtZero) {
  for (int start = 1; start <= 3; ++start) EXPECT_FALSE(Offered());
  EXPECT_EQ(RateUsScript::iterationCounter, 0);
  EXPECT_EQ(Veil()->color.a, 0);
  EXPECT_EQ(Time::TimeScale(), 1);
}

}  // namespace
