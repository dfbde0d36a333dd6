/*
 * Each accepted tap shows the look at touchCount and then advances the count. Pressing also sets
 * the shared CameraController::stop flag, which the release clears, so a press needs its matching
 * release.
 */
#include "core/state_changer_object.h"

#include "core/camera_controller.h"
#include "core/sound_manager.h"
#include "core/tap_filter.h"

namespace cb {

void StateChangerObject::Start() {
  mySpriteRenderer = Owner()->GetComponent<SpriteRenderer>();
  myAnimator = Owner()->GetComponent<Animator>();
}

void StateChangerObject::OnPointerDown() { OnMouseDown(); }

void StateChangerObject::OnPointerUp() { CameraController::stop = false; }

void StateChangerObject::OnMouseDown() {
  // A refused tap changes nothing, and this holds for replayed steps too.
  if (IsTapBlockedByUi() || !Enabled()) return;
  CameraController::stop = true;
  if (tappingSound.IsSet() && SoundManager::instance)
    SoundManager::instance->PlayEffect(tappingSound);
  int looks = static_cast<int>(isSpriteBased ? arrayOfSpritesToChangeWith.size()
                                             : arrayOfAnimatioinClips.size());
  // A prop without looks has nothing to show (and no step to count).
  if (looks == 0) return;
  int i = touchCount;
  // Wrapping waits for the next tap: with 3 looks, the third tap leaves 3, and the fourth resets
  // to 0, shows look 0 and leaves 1.
  if (i >= looks) touchCount = i = 0;
  auto index = static_cast<std::size_t>(i);
  if (isSpriteBased) {
    if (mySpriteRenderer) mySpriteRenderer->sprite = arrayOfSpritesToChangeWith[index];
  } else if (myAnimator) {
    myAnimator->Play(arrayOfAnimatioinClips[index].name);
  }
  ++touchCount;
}

}  // namespace cb
