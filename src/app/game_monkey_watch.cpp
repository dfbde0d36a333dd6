#include "app/game_monkey_watch.h"

#include "core/camera_controller.h"
#include "core/game_manager.h"
#include "core/item_mover.h"
#include "flow/back_button_script.h"
#include "flow/exit_pop_up.h"
#include "flow/item_enabler.h"
#include "flow/scene_catalogue.h"
#include "platform/time.h"
#include "platform/world.h"

namespace cb {

std::vector<HeldLock> GameMonkeyWatch::HeldLocks() const {
  std::vector<HeldLock> held;
  // A drag ends with its finger; the others are held while a pop-up or a mini-game is in front.
  if (ItemMover::selectedItem) held.push_back({"the dragged object (ItemMover::selectedItem)"});
  if (CameraController::stop) held.push_back({"the camera pause (CameraController::stop)", true});
  if (EnableDisableItems::instance && EnableDisableItems::instance->IsBlocked())
    held.push_back({"the item block (EnableDisableItems::IsBlocked)", true});
  if (Time::TimeScale() == 0) held.push_back({"the time scale 0", true});
  if (GameManager::gamePaused) held.push_back({"the game pause (GameManager::gamePaused)", true});
  return held;
}

bool GameMonkeyWatch::LongAnimationRunning() const {
  return SceneCatalogue::IsActive(SceneCatalogue::kLoading);
}

bool GameMonkeyWatch::WayBackReachable() const {
  // The Back key is the way back everywhere: the locations and the selection leave through it,
  // the main menu opens its exit question with it.
  const World& world = World::Current();
  auto listening = [](const auto& list) {
    for (const auto* b : list)
      if (b->IsActiveAndEnabled()) return true;
    return false;
  };
  return listening(world.FindObjectsOfType<BackButtonScript>()) ||
         listening(world.FindObjectsOfType<ExitPopUp>());
}

}  // namespace cb
