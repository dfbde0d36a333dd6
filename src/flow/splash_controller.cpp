/*
 * Publishes the current splash in a static pointer and plays its clips, doing nothing without an
 * animator.
 */
#include "flow/splash_controller.h"

namespace cb {

void SplashController::Awake() {
  instance = this;
  anim = Owner()->GetComponent<Animator>();
  OpenSplash();
}

void SplashController::OnDestroy() {
  // A newer splash may already hold the pointer.
  if (instance == this) instance = nullptr;
}

void SplashController::OpenSplash() {
  if (anim) anim->Play(openingAnimation.name);
}

void SplashController::CloseSplash() {
  if (anim) anim->Play(closingAnimation.name);
}

}  // namespace cb
