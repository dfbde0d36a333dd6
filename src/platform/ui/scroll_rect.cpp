/*
 * Moves the content's transform for a drag or a scrollbar and keeps it against the viewport.
 * Extents brings both boxes into the space of the content's parent, and the normalized position is
 * read and written through them. Drag moves the content, clamps it and then updates the bars;
 * Refresh first takes over values the bars got from elsewhere, then sizes the handles and shows
 * the position again.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>

#include "platform/scene/scene_object.h"

namespace cb {

bool ScrollRect::Extents(Bounds* contentBox, Bounds* viewBox) const {
  RectTransform* c = content.Get();
  RectTransform* v = viewport ? viewport.Get() : Owner()->GetComponent<RectTransform>();
  if (!c || !v || !c->Owner()->Parent()) return false;
  const Transform& space = c->Owner()->Parent()->transform;
  Bounds cr = c->Rect(), vr = v->Rect();
  Vec3 p = c->Owner()->transform.LocalPosition();
  *contentBox = {cr.min + p, cr.max + p};
  // The two corners are sorted again below, since a negative scale between the spaces swaps them.
  Vec3 a = space.InverseTransformPoint(v->Owner()->transform.TransformPoint(vr.min));
  Vec3 b = space.InverseTransformPoint(v->Owner()->transform.TransformPoint(vr.max));
  *viewBox = {{std::min(a.x, b.x), std::min(a.y, b.y), 0},
              {std::max(a.x, b.x), std::max(a.y, b.y), 0}};
  return true;
}

Vec2 ScrollRect::NormalizedPosition() const {
  Bounds c, v;
  if (!Extents(&c, &v)) return {0, 0};
  auto along = [](float cMin, float cMax, float vMin, float vMax) {
    float room = (cMax - cMin) - (vMax - vMin);
    // Content 500 long in a view of 200 has room 300, and starting 150 before the view it answers
    // 0.5. Content no longer than the view answers 0.
    return room > 0 ? mathf::Clamp01((vMin - cMin) / room) : 0.0f;
  };
  return {along(c.min.x, c.max.x, v.min.x, v.max.x), along(c.min.y, c.max.y, v.min.y, v.max.y)};
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  Bounds c, v;
  if (!Extents(&c, &v)) return;
  Transform& t = content->Owner()->transform;
  Vec3 p = t.LocalPosition();
  auto place = [](float cMin, float cMax, float vMin, float vMax, float at) {
    float room = std::max(0.0f, (cMax - cMin) - (vMax - vMin));
    // The answer is a shift, not a position: with the view starting at 0, room 300 and `at` 0.5,
    // the content's start lands on -150. Without room the two starts are aligned.
    return vMin - mathf::Clamp01(at) * room - cMin;
  };
  if (horizontal) p.x += place(c.min.x, c.max.x, v.min.x, v.max.x, n.x);
  if (vertical) p.y += place(c.min.y, c.max.y, v.min.y, v.max.y, n.y);
  t.SetLocalPosition(p);
}

void ScrollRect::Drag(Vec2 delta) {
  RectTransform* c = content.Get();
  if (!c || !c->Owner()->Parent()) return;
  Transform& t = c->Owner()->transform;
  Vec3 scale = t.Parent()->LossyScale();
  Vec3 p = t.LocalPosition();
  // Screen pixels become units of the content's parent: at scale 2 a drag of 10 moves the content
  // by 5.
  if (horizontal && scale.x != 0) p.x += delta.x / scale.x;
  if (vertical && scale.y != 0) p.y += delta.y / scale.y;
  t.SetLocalPosition(p);
  Clamp();
  ShowOnScrollbars();
}

void ScrollRect::Clamp() {
  // Reading limits the position to 0..1, so writing it back pulls overshot content to the edge.
  Vec2 n = NormalizedPosition();
  SetNormalizedPosition(n);
}

void ScrollRect::ShowOnScrollbars() {
  Vec2 n = NormalizedPosition();
  if (Scrollbar* h = horizontalScrollbar.Get()) h->SetValue(n.x);
  if (Scrollbar* s = verticalScrollbar.Get()) s->SetValue(n.y);
  // Taken from the bars after they have clamped the value, so that the exact comparison in Refresh
  // sees a difference only when a bar was changed since.
  shownOnBars = {horizontalScrollbar ? horizontalScrollbar->value : -1,
                 verticalScrollbar ? verticalScrollbar->value : -1};
}

void ScrollRect::Refresh() {
  Scrollbar* h = horizontalScrollbar.Get();
  Scrollbar* s = verticalScrollbar.Get();
  Vec2 n = NormalizedPosition();
  bool moved = false;
  if (h && h->value != shownOnBars.x) n.x = h->value, moved = true;
  if (s && s->value != shownOnBars.y) n.y = s->value, moved = true;
  if (moved) SetNormalizedPosition(n);
  // The handle covers the part of the content that is in view.
  Bounds c, v;
  if (Extents(&c, &v)) {
    if (h && c.max.x > c.min.x) h->size = mathf::Clamp01((v.max.x - v.min.x) / (c.max.x - c.min.x));
    if (s && c.max.y > c.min.y) s->size = mathf::Clamp01((v.max.y - v.min.y) / (c.max.y - c.min.y));
  }
  ShowOnScrollbars();
}

}  // namespace cb
