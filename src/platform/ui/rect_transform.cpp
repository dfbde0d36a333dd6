/*
 * Works out a rectangle from its parent's rectangle, the anchors, sizeDelta and pivot, and places
 * the object's transform to match. Size and Rect are computed afresh on each call, up through the
 * parents, while the position is written when laying out or when an offset or anchors are set.
 * Until the first Layout the anchoredPosition field holds the offset; after it the offset is read
 * back from the transform, so moves made there count.
 */
#include "platform/ui/rect_transform.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"

namespace cb {

namespace {
bool SameRect(const Bounds& a, const Bounds& b) { return a.min == b.min && a.max == b.max; }
}  // namespace

Bounds RectTransform::ParentRect() const {
  SceneObject* parent = Owner()->Parent();
  if (!parent) return {};
  if (const auto* r = parent->GetComponent<RectTransform>()) return r->Rect();
  if (const auto* c = parent->GetComponent<Canvas>()) return c->Rect();
  return {};
}

Vec2 RectTransform::Size() const {
  Bounds parent = ParentRect();
  Vec2 span{parent.max.x - parent.min.x, parent.max.y - parent.min.y};
  // Anchors 0.25 and 0.75 in a parent 400 wide with a sizeDelta of 20 give 0.5 * 400 + 20 = 220.
  return {(anchorMax.x - anchorMin.x) * span.x + sizeDelta.x,
          (anchorMax.y - anchorMin.y) * span.y + sizeDelta.y};
}

void RectTransform::SetSize(Vec2 size) {
  Bounds parent = ParentRect();
  Vec2 span{parent.max.x - parent.min.x, parent.max.y - parent.min.y};
  sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * span.x,
               size.y - (anchorMax.y - anchorMin.y) * span.y};
}

Bounds RectTransform::Rect() const {
  Vec2 s = Size();
  // The pivot is the origin: a width of 200 with pivot 0.25 runs from -50 to 150.
  return {{-pivot.x * s.x, -pivot.y * s.y, 0}, {(1 - pivot.x) * s.x, (1 - pivot.y) * s.y, 0}};
}

Vec2 RectTransform::AnchorPoint(const Bounds& parent) const {
  Vec2 span{parent.max.x - parent.min.x, parent.max.y - parent.min.y};
  // Between anchors that lie apart the pivot picks the point: 0 and 1 with pivot 0.5 give the
  // parent's middle.
  Vec2 a{mathf::Lerp(anchorMin.x, anchorMax.x, pivot.x),
         mathf::Lerp(anchorMin.y, anchorMax.y, pivot.y)};
  return {parent.min.x + a.x * span.x, parent.min.y + a.y * span.y};
}

Vec2 RectTransform::AnchoredPosition() const {
  if (!laidOut) return anchoredPosition;
  return Owner()->transform.LocalPosition().xy() - AnchorPoint(laidOutIn);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  anchoredPosition = position;
  if (!laidOut) return;
  Transform& t = Owner()->transform;
  Vec2 p = AnchorPoint(laidOutIn) + position;
  t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  // Read before the anchors change, because once laid out the offset is measured from the anchors
  // in force.
  Vec2 offset = AnchoredPosition();
  anchorMin = min, anchorMax = max;
  SetAnchoredPosition(offset);
}

void RectTransform::Layout() {
  Bounds parent = ParentRect();
  if (laidOut && SameRect(parent, laidOutIn)) {
    // Kept current so that a copy of the object starts where the original is.
    anchoredPosition = AnchoredPosition();
    return;
  }
  // The offset must be taken against the old rectangle before laidOutIn is replaced; writing it
  // back then places the pivot in the new one.
  Vec2 offset = AnchoredPosition();
  laidOut = true;
  laidOutIn = parent;
  SetAnchoredPosition(offset);
}

void RectTransform::ScreenCorners(Vec2 out[4]) const {
  Bounds r = Rect();
  const Transform& t = Owner()->transform;
  out[0] = t.TransformPoint({r.min.x, r.min.y, 0}).xy();
  out[1] = t.TransformPoint({r.max.x, r.min.y, 0}).xy();
  out[2] = t.TransformPoint({r.min.x, r.max.y, 0}).xy();
  out[3] = t.TransformPoint({r.max.x, r.max.y, 0}).xy();
}

bool RectTransform::Contains(Vec2 screen) const {
  Vec3 scale = Owner()->transform.LossyScale();
  // A zero scale flattens the rectangle and cannot be inverted, so no point counts as inside.
  if (scale.x == 0 || scale.y == 0) return false;
  Vec3 local = Owner()->transform.InverseTransformPoint({screen.x, screen.y, 0});
  Bounds r = Rect();
  return local.x >= r.min.x && local.x <= r.max.x && local.y >= r.min.y && local.y <= r.max.y;
}

}  // namespace cb
