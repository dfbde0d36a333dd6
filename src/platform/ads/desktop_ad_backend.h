#pragma once
// The advert back end of the desktop build: no SDK and no network traffic. It records every
// request (format, keywords, the non-personalised marker) and logs it, and draws clearly
// labelled placeholders: a banner at the bottom of the picture and a full-screen interstitial
// that closes by itself after `kInterstitialSeconds` of real time. The SDK only reports ready
// when the network is reachable, the way a real one fails to start without it.

#include <functional>
#include <vector>

#include "platform/ads/ad_backend.h"
#include "platform/scene/world.h"

namespace cb {

class DesktopAdBackend final : public AdBackend, public EngineSystem {
 public:
  /// Real seconds an interstitial stays on screen.
  static constexpr float kInterstitialSeconds = 2.5f;

  /// Becomes the current back end while it lives.
  DesktopAdBackend();
  ~DesktopAdBackend() override;
  DesktopAdBackend(const DesktopAdBackend&) = delete;
  DesktopAdBackend& operator=(const DesktopAdBackend&) = delete;

  void Initialize(std::function<void()> ready) override;
  void LoadBanner(const AdRequest& request) override;
  void SetBannerVisible(bool visible) override;
  void LoadInterstitial(const AdRequest& request) override;
  bool IsInterstitialLoaded() const override { return interstitialLoaded; }
  void ShowInterstitial() override;

  /// Every request made, oldest first.
  const std::vector<AdRequest>& Requests() const { return requests; }
  int InterstitialsShown() const { return interstitialsShown; }
  bool IsBannerShowing() const { return bannerLoaded && bannerVisible; }
  bool IsInterstitialShowing() const { return interstitialLeft > 0; }

  /// Reports the SDK ready (a frame after it was asked) and runs the interstitial's clock.
  void EndOfFrame() override;
  void Draw() override;

 private:
  void Record(const AdRequest& request);

  std::function<void()> pendingReady;
  std::vector<AdRequest> requests;
  bool bannerLoaded = false;
  bool bannerVisible = true;
  bool interstitialLoaded = false;
  float interstitialLeft = 0;
  int interstitialsShown = 0;
  AdBackend* previous = nullptr;
};

}  // namespace cb
