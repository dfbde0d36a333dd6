/*
 * Drives the platform's advert backend for the game. Loading begins in the callback handed to the
 * backend's Initialize, which asks for the first banner and interstitial; after that, showing an
 * interstitial requests its successor. The backend is looked up again at each use, and without one
 * these calls do nothing.
 */
#include "flow/mob_ads_network.h"

#include "core/progress_keys.h"
#include "platform/storage/key_value_store.h"

namespace cb {

namespace {
constexpr const char* kKeyword = "game";
}  // namespace

void MobAdsNetwork::Awake() {
  // A later copy destroys its whole object and leaves `instance` on the first one.
  if (instance && instance != this) {
    World::Current().Destroy(Owner());
    return;
  }
  instance = this;
  World::Current().DontDestroyOnLoad(Owner());
}

void MobAdsNetwork::OnDestroy() {
  // A duplicate on its way out must not clear the pointer to the survivor.
  if (instance == this) instance = nullptr;
}

AdRequest MobAdsNetwork::RequestFor(AdRequest::Format format) const {
  AdRequest request;
  request.format = format;
  request.adUnitId = format == AdRequest::Format::Banner ? bannerAdUnitId : interstitialAdUnitId;
  request.keywords = {kKeyword};
  // Read for each request, so a changed choice applies from the next load; any stored value but 1
  // asks for non-personalised adverts.
  request.nonPersonalized =
      KeyValueStore::Current().GetInt(std::string(ProgressKeys::kConsentSet)) != 1;
  return request;
}

void MobAdsNetwork::InitializeAds() {
  AdBackend* backend = AdBackend::Current();
  // With no backend the flag stays false, so a later call can still start it.
  if (initializeRequested || !backend) return;
  initializeRequested = true;
  // The callback may come after this object is gone, so it holds a Ref and tests it.
  Ref<MobAdsNetwork> self(this);
  backend->Initialize([self] {
    if (self) self->AdsReady();
  });
}

void MobAdsNetwork::AdsReady() {
  AdBackend* backend = AdBackend::Current();
  if (!backend) return;
  if (useBanner) backend->LoadBanner(RequestFor(AdRequest::Format::Banner));
  if (useInterstitial) LoadInterstitial();
}

void MobAdsNetwork::LoadInterstitial() {
  if (AdBackend* backend = AdBackend::Current())
    backend->LoadInterstitial(RequestFor(AdRequest::Format::Interstitial));
}

void MobAdsNetwork::showBanner() {
  if (AdBackend* backend = AdBackend::Current()) backend->SetBannerVisible(true);
}

void MobAdsNetwork::HideBanner() {
  if (AdBackend* backend = AdBackend::Current()) backend->SetBannerVisible(false);
}

void MobAdsNetwork::ShowInterstitial() {
  AdBackend* backend = AdBackend::Current();
  if (!backend || !backend->IsInterstitialLoaded()) return;
  backend->ShowInterstitial();
  if (useInterstitial) LoadInterstitial();
}

}  // namespace cb
