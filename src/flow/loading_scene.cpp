#include "flow/loading_scene.h"

#include <cmath>
#include <string>

#include "core/game_manager.h"
#include "flow/mob_ads_network.h"
#include "flow/scene_catalogue.h"
#include "flow/screen_fader.h"
#include "platform/base/log.h"
#include "platform/time/time.h"

namespace cb {

void LoadingScene::LoadScene(int sceneNumber) {
  SceneNumber = sceneNumber;
  World::Current().LoadScene(std::string(SceneCatalogue::kLoading));
}

void LoadingScene::Start() {
  LoadingBar->SetFillAmount(0);
  barFilled = false;
  LoadingTime = 0.2f;
  // A banner hidden for the game comes back on the loading screen.
  if (GameManager::mobAdsInitialized && GameManager::isBannerHide) {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->showBanner();
    GameManager::isBannerHide = false;
  }
  // The text tells whether an ad is coming or the next scene is loading.
  loadingTextObject->SetActive(!GameManager::showAds);
  adsTextObject->SetActive(GameManager::showAds);
  interstitialLoaded = false;
}

void LoadingScene::Update() {
  if (LoadingBar->fillAmount < 1) {
    LoadingBar->SetFillAmount(LoadingBar->fillAmount + LoadingTime * Time::DeltaTime());
    // At most one interstitial per loading screen, at the half-way mark.
    if (LoadingBar->fillAmount * 100 >= 50 && GameManager::showAds) {
      GameManager::showAds = false;
      if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowInterstitial();
    }
  } else if (!barFilled) {
    barFilled = true;
    ScreenFader::CoverScreen();
    goToNextScene();
  }
  percentageText->text =
      "Loading: " + std::to_string(std::lround(LoadingBar->fillAmount * 100)) + "%";
}

void LoadingScene::goToNextScene() {
  Log(".....................Loading The Desired Scene.....................");
  std::string_view name = SceneCatalogue::SceneName(SceneNumber);
  if (!name.empty()) World::Current().LoadScene(std::string(name));
}

}  // namespace cb
