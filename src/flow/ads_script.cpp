#include "flow/ads_script.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/progress_keys.h"
#include "flow/mob_ads_network.h"
#include "flow/scene_catalogue.h"
#include "flow/scene_sounds.h"
#include "platform/services/network_reachability.h"
#include "platform/services/url_opener.h"
#include "platform/storage/key_value_store.h"
#include "platform/time/time.h"

namespace cb {

namespace {
void SetActive(const Ref<SceneObject>& o, bool active) {
  if (o) o->SetActive(active);
}
void SetActive(const Ref<Button>& b, bool active) {
  if (b) b->Owner()->SetActive(active);
}
}  // namespace

void AdsScript::Start() {
  const bool reachable = NetworkReachability::IsReachable();
  // The consent question and the ad network belong to the main menu only.
  if (SceneCatalogue::IsActive(SceneCatalogue::kMainMenu)) StartMainMenu(reachable);
  // Ads are shown only when the network can be reached and the game wants them.
  GameManager::showAds = reachable && showConsoliAds;
  UpdateBanner();
}

void AdsScript::StartMainMenu(bool reachable) {
  KeyValueStore& store = KeyValueStore::Current();
  // With a network the ads start at once, not personalised.
  if (reachable) {
    store.SetInt(std::string(ProgressKeys::kConsentSet), 0);
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
    GameManager::mobAdsInitialized = true;
  }
  // The buttons wait hidden until consent is settled.
  HideUiButtons();
  // Any other value leaves the buttons hidden.
  const int consent = store.GetInt(std::string(ProgressKeys::kConsent));
  if (consent == 0) {
    if (GameManager::showPopUp)
      StartRoutine(StopAnimations());
    else
      ShowUiButtons();
  } else if (consent == 1) {
    ShowUiButtons();
  }
}

void AdsScript::UpdateBanner() {
  if (!GameManager::mobAdsInitialized || !MobAdsNetwork::instance) return;
  if (!showBannerAd) {
    MobAdsNetwork::instance->HideBanner();
    GameManager::isBannerHide = true;
  } else if (GameManager::isBannerHide) {
    MobAdsNetwork::instance->showBanner();
    GameManager::isBannerHide = false;
  }
}

void AdsScript::HideUiButtons() {
  for (std::size_t i = 0; i < UIButtons.size(); ++i) {
    if (!UIButtons[i]) continue;
    if (!UIButtons[i]->ActiveSelf()) buttonsWhichAreFalse.push_back(static_cast<int>(i));
    UIButtons[i]->SetActive(false);
  }
}

void AdsScript::ShowUiButtons() {
  for (std::size_t i = 0; i < UIButtons.size(); ++i)
    if (std::find(buttonsWhichAreFalse.begin(), buttonsWhichAreFalse.end(), static_cast<int>(i)) ==
        buttonsWhichAreFalse.end())
      SetActive(UIButtons[i], true);
}

Routine AdsScript::StopAnimations() {
  co_await WaitSeconds{1};
  audios = SceneSounds::Find();
  SceneSounds::SetVolume(audios, SceneSounds::Group::SceneSounds, 0);
  SetActive(personalizeObjectPopUp, true);
  SetActive(websiteButton, false);
  SetActive(exitPopUp, false);
  Time::SetTimeScale(0);
}

void AdsScript::PrivacyPolicyButtonPressed() {
  HideUiButtons();
  SetActive(personalizeObjectPopUp, true);
  SetActive(exitPopUp, false);
}

void AdsScript::PrivacyPolicyPopUpButtonPressed() {
  SetActive(personalizeObjectPopUp, false);
  SetActive(websiteButton, true);
  ShowUiButtons();
  SetActive(exitPopUp, true);
  KeyValueStore::Current().SetInt(std::string(ProgressKeys::kConsent), 1);
  Time::SetTimeScale(1);
  // Sound switched off in the settings stays off.
  if (GameManager::soundState) {
    audios = SceneSounds::Find();
    SceneSounds::SetVolume(audios, SceneSounds::Group::SceneSounds, 0.5f);
  }
}

void AdsScript::WebsiteButtonPressed() { UrlOpener::Open(websiteLink); }

}  // namespace cb
