// Every test starts, and leaves the process, as a fresh launch of the game would: the values the
// game keeps for the whole run (what crosses scenes, the finger, the time scale, the screen) are
// put back before each test and after it. Linked into every test program, so no fixture resets
// them by hand and a test run alone sees what it sees in a full run.

#include "support/fresh_launch.h"

#include <gtest/gtest.h>

#include "core/camera_controller.h"
#include "core/game_manager.h"
#include "core/item_mover.h"
#include "flow/loading_scene.h"
#include "flow/main_menu_script.h"
#include "flow/rate_us_script.h"
#include "locations/cleaning_handler.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/services/application.h"
#include "platform/services/network_reachability.h"
#include "platform/time/time.h"

namespace cb::testing {
namespace {

void ResetGameManager() {
  GameManager::instance = nullptr;
  GameManager::showAds = GameManager::rateUsActive = GameManager::animationComplete = false;
  GameManager::mobAdsInitialized = GameManager::showBanner = GameManager::gamePaused = false;
  GameManager::showPopUp = GameManager::isBannerHide = GameManager::doOnce = false;
  GameManager::skip = true;
  GameManager::cameraAspect = 85.0f / 48.0f;
  GameManager::defaultCameraAspect = 0;
  GameManager::gameSpeed = 0.5f;
  GameManager::bgMusicVolume = 0.5f;
  GameManager::musicState = GameManager::soundState = true;
  GameManager::lockerNumber = GameManager::moldCount = GameManager::slideNumber = 0;
  GameManager::sortingOrder = 2;
  GameManager::minigameName.clear();
  GameManager::cameraPreviousPosition = {};
}

class FreshLaunch : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetToFreshLaunch(); }
  void OnTestEnd(const ::testing::TestInfo&) override { ResetToFreshLaunch(); }
};

// gtest owns the listener from here on.
[[maybe_unused]] const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshLaunch);
  return true;
}();

}  // namespace

void ResetToFreshLaunch() {
  Input::Reset();
  Time::SetTimeScale(1);
  Screen::SetSize(1280, 720);
  Application::Reset();
  NetworkReachability::Force(std::nullopt);
  ResetGameManager();
  CameraController::stop = false;
  ItemMover::selectedItem = nullptr;
  ItemMover::previousPosition = {};
  CleaningHandler::numberOfTrash = CleaningHandler::binnedAtLastJob = 0;
  LoadingScene::SceneNumber = 0;
  RateUsScript::iterationCounter = 0;
  MainMenuScript::bgMusic.Reset();
}

}  // namespace cb::testing
