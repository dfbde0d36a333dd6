#pragma once
// A curtain over a scene that opens when the scene starts and closes before a direct jump to
// another scene (GoToNextSceneDirect). The two clips name animator states on the same object.

#include "platform/animation/animator.h"
#include "platform/content/assets.h"
#include "platform/scene/behaviour.h"

namespace cb {

class SplashController : public Behaviour {
 public:
  static inline SplashController* instance = nullptr;

  AnimationRef openingAnimation;
  AnimationRef closingAnimation;

  void Awake() override;
  void OnDestroy() override;

  void OpenSplash();
  void CloseSplash();

  CB_REFLECT(SplashController) {
    r.Field("openingAnimation", &SplashController::openingAnimation);
    r.Field("closingAnimation", &SplashController::closingAnimation);
    r.Method("OpenSplash", &SplashController::OpenSplash);
    r.Method("CloseSplash", &SplashController::CloseSplash);
  }

 private:
  Ref<Animator> anim;
};

}  // namespace cb
