#pragma once
// The game's advert wrapper: the only way the game reaches the advert SDK. One lives for the
// whole run (the first one created survives scene changes; later copies remove themselves).
// Every request carries the keyword "game" and asks for non-personalised adverts unless the
// personalised-ads flag "ConsentSet" is 1.

#include <string>

#include "platform/ads/ad_backend.h"
#include "platform/scene/behaviour.h"

namespace cb {

class MobAdsNetwork : public Behaviour {
 public:
  static inline MobAdsNetwork* instance = nullptr;

  /// Advert unit identifiers, settings of the build.
  std::string bannerAdUnitId;
  std::string interstitialAdUnitId;
  /// Whether the wrapper loads a banner and interstitials at all.
  bool useBanner = true;
  bool useInterstitial = true;

  void Awake() override;
  void OnDestroy() override;

  /// Starts the SDK once; later calls do nothing. When it is ready, a banner and an
  /// interstitial are loaded (each when the wrapper uses it).
  void InitializeAds();
  void showBanner();
  void HideBanner();
  /// Shows the loaded interstitial, then loads the next; nothing is shown when none is loaded.
  void ShowInterstitial();

  /// The request the wrapper makes for `format` now.
  AdRequest RequestFor(AdRequest::Format format) const;

  CB_REFLECT(MobAdsNetwork) {
    r.Field("bannerAdUnitId", &MobAdsNetwork::bannerAdUnitId);
    r.Field("interstitialAdUnitId", &MobAdsNetwork::interstitialAdUnitId);
    r.Field("useBanner", &MobAdsNetwork::useBanner);
    r.Field("useInterstitial", &MobAdsNetwork::useInterstitial);
  }

 private:
  void AdsReady();
  void LoadInterstitial();

  bool initializeRequested = false;
};

}  // namespace cb
