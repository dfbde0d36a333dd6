#pragma once
// Decor that answers a tap: a poster, the plant, the window or a chair gives a small bounce and
// a sound, so that no tap in the room goes unanswered. A press that turned into a drag or a
// swipe of the room is not a tap.

#include "platform/base/math.h"
#include "platform/content/assets.h"
#include "platform/scene/behaviour.h"

namespace cb {

class DecorObject : public Behaviour {
 public:
  AudioClipRef tapSound;
  /// How much larger the decor grows at the top of its bounce.
  float bounceScale = 1.08f;

  void Start() override;
  void OnPointerDown() override;
  void OnPointerUp() override;

  /// Screen pixels the finger may move between down and up for a press to be a tap.
  static constexpr float kTapSlop = 12;
  /// Seconds of the bounce, up and back.
  static constexpr float kBounceSeconds = 0.22f;

  CB_REFLECT(DecorObject) {
    r.Field("tapSound", &DecorObject::tapSound);
    r.Field("bounceScale", &DecorObject::bounceScale);
  }

 private:
  void Bounce();

  Vec3 restingScale{1, 1, 1};
  Vec2 pressedAt;
  bool bouncing = false;
};

}  // namespace cb
