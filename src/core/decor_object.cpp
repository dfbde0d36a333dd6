/*
 * Answers a tap with a sound and a bounce; a press that moved too far, a selected item or a bounce
 * still running makes the release do nothing.
 */
#include "core/decor_object.h"

#include "core/item_mover.h"
#include "core/sound_manager.h"
#include "platform/input/input.h"
#include "platform/scene/tween.h"

namespace cb {

void DecorObject::Start() { restingScale = GetTransform().LocalScale(); }

void DecorObject::OnPointerDown() { pressedAt = Input::MousePosition(); }

void DecorObject::OnPointerUp() {
  const bool moved = (Input::MousePosition() - pressedAt).Length() > kTapSlop;
  if (moved || ItemMover::selectedItem || bouncing) return;
  SoundManager::Play(tapSound);
  Bounce();
}

void DecorObject::Bounce() {
  bouncing = true;
  Transform& t = GetTransform();
  // Both sizes come from the scale taken at start, so repeated bounces cannot add up.
  const Vec3 up = restingScale * bounceScale;
  const Vec3 rest = restingScale;
  Tweens::Scale(t, up, kBounceSeconds / 2)
      .Then([&t, rest] { return Tweens::Scale(t, rest, kBounceSeconds / 2); })
      .OnComplete([this] { bouncing = false; });
}

}  // namespace cb
