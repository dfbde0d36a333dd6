#pragma once
// A prop that steps through a list of looks (sprites) or animations, one per tap, and wraps
// around. How many steps it has taken since the last wrap is saved with the location.

#include <vector>

#include "platform/animation/animator.h"
#include "platform/content/assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/behaviour.h"

namespace cb {

class StateChangerObject : public Behaviour {
 public:
  /// Step through sprites instead of animations.
  bool isSpriteBased = false;
  std::vector<SpriteRef> arrayOfSpritesToChangeWith;
  std::vector<AnimationRef> arrayOfAnimatioinClips;
  AudioClipRef tappingSound;
  /// Steps taken since the last wrap; the saved value.
  int touchCount = 0;

  void Start() override;
  void OnPointerDown() override;
  void OnPointerUp() override;

  /// The tap: shows the next look. The state loader calls it to replay saved steps.
  void OnMouseDown();

  CB_REFLECT(StateChangerObject) {
    r.Field("isSpriteBased", &StateChangerObject::isSpriteBased);
    r.Field("arrayOfSpritesToChangeWith", &StateChangerObject::arrayOfSpritesToChangeWith);
    r.Field("arrayOfAnimatioinClips", &StateChangerObject::arrayOfAnimatioinClips);
    r.Field("tappingSound", &StateChangerObject::tappingSound);
    r.Field("touchCount", &StateChangerObject::touchCount);
    r.Method("OnMouseDown", &StateChangerObject::OnMouseDown);
  }

 private:
  Ref<SpriteRenderer> mySpriteRenderer;
  Ref<Animator> myAnimator;
};

}  // namespace cb
