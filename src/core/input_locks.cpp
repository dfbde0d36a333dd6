/*
 * Puts four statics owned by other classes back to their idle values and the time scale to 1.
 */
#include "core/input_locks.h"

#include "core/camera_controller.h"
#include "core/game_manager.h"
#include "core/item_mover.h"
#include "platform/time/time.h"

namespace cb {

void InputLocks::ReleaseAll() {
  CameraController::stop = false;
  ItemMover::selectedItem = nullptr;
  GameManager::doOnce = false;
  GameManager::gamePaused = false;
  Time::SetTimeScale(1);
}

}  // namespace cb
