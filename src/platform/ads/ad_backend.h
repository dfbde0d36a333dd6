#pragma once
// What the game's advert wrapper needs of an advert SDK: start it, load and show a banner, load
// and show full-screen interstitials. The desktop build draws labelled placeholders
// (desktop_ad_backend.h); a phone build would put the mobile SDK behind the same calls.

#include <functional>
#include <string>
#include <vector>

namespace cb {

struct AdRequest {
  enum class Format { Banner, Interstitial };
  Format format = Format::Banner;
  std::string adUnitId;
  std::vector<std::string> keywords;
  /// Asks for adverts that are not personalised (the SDK's "npa" extra set to "1").
  bool nonPersonalized = true;
};

class AdBackend {
 public:
  virtual ~AdBackend() = default;

  /// The back end the game uses; null when the program runs without adverts.
  static AdBackend* Current() { return current; }
  static void SetCurrent(AdBackend* backend) { current = backend; }

  /// Starts the SDK; `ready` runs once it can serve adverts (never without a network).
  virtual void Initialize(std::function<void()> ready) = 0;
  /// Loads a banner, which shows as soon as it has loaded unless it is hidden.
  virtual void LoadBanner(const AdRequest& request) = 0;
  virtual void SetBannerVisible(bool visible) = 0;
  virtual void LoadInterstitial(const AdRequest& request) = 0;
  virtual bool IsInterstitialLoaded() const = 0;
  /// Shows the loaded interstitial over the game; it is used up.
  virtual void ShowInterstitial() = 0;

 private:
  static inline AdBackend* current = nullptr;
};

}  // namespace cb
