/*
 * Keeps the value within 0..1, places the handle through its anchors and tells the listeners of a
 * change. Setting and dragging both end in Refresh, which compares the fields with what was last
 * applied and so also catches direct writes.
 */
#include "platform/ui/scrollbar.h"

#include "platform/scene/scene_object.h"

namespace cb {

void Scrollbar::SetValue(float v) {
  value = mathf::Clamp01(v);
  Refresh();
}

void Scrollbar::Refresh() {
  value = mathf::Clamp01(value);
  if (value == applied && size == appliedSize) return;
  // `applied` starts at -1, so the first pass places the handle without telling the listeners.
  bool changed = applied >= 0 && value != applied;
  // Recorded before the listeners run, so one that sets the same value again returns early.
  applied = value, appliedSize = size;
  PlaceHandle();
  if (changed) onValueChanged.Invoke(value);
}

void Scrollbar::PlaceHandle() {
  RectTransform* handle = handleRect.Get();
  if (!handle) return;
  float s = mathf::Clamp01(size);
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  // Size 0.2 and value 0.5 put the handle from 0.4 to 0.6.
  float start = (reversed ? 1 - value : value) * (1 - s);
  if (direction == Direction::LeftToRight || direction == Direction::RightToLeft)
    handle->SetAnchors({start, 0}, {start + s, 1});
  else
    handle->SetAnchors({0, start}, {1, start + s});
}

void Scrollbar::OnDrag(Vec2 delta) {
  auto* bar = Owner()->GetComponent<RectTransform>();
  if (!bar) return;
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  Vec3 scale = Owner()->transform.LossyScale();
  Vec2 length = bar->Size();
  float travel =
      (horizontal ? length.x * scale.x : length.y * scale.y) * (1 - mathf::Clamp01(size));
  if (travel <= 0) return;
  float moved = (horizontal ? delta.x : delta.y) / travel;
  SetValue(value + (reversed ? -moved : moved));
}

}  // namespace cb
