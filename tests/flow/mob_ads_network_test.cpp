/*
 * Drives the advert wrapper against a desktop backend that records requests, in a world stepped
 * frame by frame. InitializeAds only begins the start; the banner and interstitial requests appear
 * once Frames has run the world. Tests that need loaded adverts therefore force the network on,
 * initialize and step one frame before reading the backend. Consent reaches the requests through
 * the current KeyValueStore, which is static state, as is the forced network answer.
 */
#include "flow/mob_ads_network.h"

#include <gtest/gtest.h>

#include "platform/ads/desktop_ad_backend.h"
#include "platform/base/log.h"
#include "platform/scene/world.h"
#include "platform/services/network_reachability.h"
#include "platform/storage/key_value_store.h"
#include "platform/time/time.h"
#include "support/finger.h"

using namespace cb;
using cb::testing::Finger;
using cb::testing::kFrame;

namespace {

class Adverts : public ::testing::Test, protected Finger {
 protected:
  Adverts() : Finger(world) { drawFrames = false; }

  void SetUp() override {
    KeyValueStore::SetCurrent(&store);
    world.AddSystem(&backend);
    wrapper = world.CreateObject("MobAdsNetwork")->AddComponent<MobAdsNetwork>();
  }
  // The current store is a static pointer to a fixture member, so it is cleared before the fixture
  // is destroyed.
  void TearDown() override { KeyValueStore::SetCurrent(nullptr); }

  LogCapture log;
  KeyValueStore store;
  World world;
  DesktopAdBackend backend;
  MobAdsNetwork* wrapper = nullptr;
};

TEST_F(Adverts, TheSdkStartsOnceAndOnlyWithANetwork) {
  NetworkReachability::Force(false);
  wrapper->InitializeAds();
  Frames(3);
  EXPECT_TRUE(backend.Requests().empty());

  // The call made without a network has already used up the single start, so the network coming
  // back changes nothing.
  NetworkReachability::Force(true);
  wrapper->InitializeAds();
  Frames(3);
  EXPECT_TRUE(backend.Requests().empty()) << "later calls do nothing";
}

TEST_F(Adverts, WhenReadyABannerAndAnInterstitialAreLoaded) {
  NetworkReachability::Force(true);
  wrapper->InitializeAds();
  wrapper->InitializeAds();
  EXPECT_TRUE(backend.Requests().empty()) << "the SDK answers on a later frame";
  Frames(1);
  // One banner and one interstitial request; had the second InitializeAds call counted too, there
  // would be four.
  ASSERT_EQ(backend.Requests().size(), 2u);
  EXPECT_TRUE(backend.IsBannerShowing());
  EXPECT_TRUE(backend.IsInterstitialLoaded());
  wrapper->HideBanner();
  EXPECT_FALSE(backend.IsBannerShowing());
  wrapper->showBanner();
  EXPECT_TRUE(backend.IsBannerShowing());
}

TEST_F(Adverts, RequestsArePersonalisedOnlyAfterAYes) {
  struct Case {
    const char* what;
    std::optional<int> consentSet;
    bool nonPersonalized;
  } cases[] = {{"never asked", std::nullopt, true},
               {"declined", 0, true},
               {"accepted", 1, false},
               {"a value never written", 2, true}};
  // Only a stored 1 gives personalised requests: a missing key, 0 and 2 all give nonPersonalized.
  // Each case gets its own store, so one case's ConsentSet can't leak into "never asked".
  for (const Case& c : cases) {
    KeyValueStore fresh;
    KeyValueStore::SetCurrent(&fresh);
    if (c.consentSet) fresh.SetInt("ConsentSet", *c.consentSet);
    for (auto format : {AdRequest::Format::Banner, AdRequest::Format::Interstitial}) {
      AdRequest r = wrapper->RequestFor(format);
      EXPECT_EQ(r.nonPersonalized, c.nonPersonalized) << c.what;
      EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
    }
  }
  // The last `fresh` store is gone once the loop ends, so the current pointer must go back to the
  // fixture's store.
  KeyValueStore::SetCurrent(&store);
}

TEST_F(Adverts, AnInterstitialShowsOnlyWhenLoadedAndTheNextIsLoadedAtOnce) {
  wrapper->ShowInterstitial();
  EXPECT_EQ(backend.InterstitialsShown(), 0) << "nothing loaded yet";

  NetworkReachability::Force(true);
  wrapper->InitializeAds();
  Frames(1);
  wrapper->ShowInterstitial();
  EXPECT_EQ(backend.InterstitialsShown(), 1);
  EXPECT_TRUE(backend.IsInterstitialShowing());
  // Two requests from the start plus the replacement interstitial, requested during
  // ShowInterstitial itself, since no frame runs in between.
  EXPECT_EQ(backend.Requests().size(), 3u);
  EXPECT_TRUE(log.Contains("Advert shown: placeholder interstitial"));
}

TEST_F(Adverts, ThePlaceholderInterstitialClosesByItselfOnRealTime) {
  NetworkReachability::Force(true);
  wrapper->InitializeAds();
  Frames(1);
  // With scaled time stopped, the advert can close only if its countdown uses real time.
  Time::SetTimeScale(0);
  wrapper->ShowInterstitial();
  // The division truncates to whole frames. For a length of N frames the checks fall at N - 2,
  // still showing, and N + 2, closed, which leaves room for rounding.
  Frames(static_cast<int>(DesktopAdBackend::kInterstitialSeconds / kFrame) - 2);
  EXPECT_TRUE(backend.IsInterstitialShowing());
  Frames(4);
  EXPECT_FALSE(backend.IsInterstitialShowing());
}

TEST_F(Adverts, TheFirstWrapperOutlivesScenesAndLaterCopiesGoAway) {
  EXPECT_EQ(MobAdsNetwork::instance, wrapper);
  SceneObject* copy = world.CreateObject("MobAdsNetwork");
  copy->AddComponent<MobAdsNetwork>();
  world.LoadScene("Next");
  Frames(1);
  EXPECT_EQ(MobAdsNetwork::instance, wrapper);
  EXPECT_FALSE(wrapper->IsDestroyed());
  // Looking up the shared name finds the first wrapper's object, after both the scene change and
  // the arrival of the copy.
  EXPECT_EQ(world.Find("MobAdsNetwork"), wrapper->Owner());
}

}  // namespace
