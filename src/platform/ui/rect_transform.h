#pragma once
// Layout data of a user-interface object, in reference pixels of its canvas. The rectangle is
// placed against the parent's rectangle (its canvas's, or its parent's RectTransform): the
// anchors are fractions of the parent's rectangle (equal anchors pin a point, apart ones
// stretch), the pivot is the point of the own rectangle that the transform's position is, and
// `anchoredPosition` is the pivot's offset from the anchor point. The object's Transform stays
// the truth for position, rotation and scale (tweens move it); anchors matter when the parent
// changes size (a new window shape), where the offset from the anchors is kept.

#include "platform/base/math.h"
#include "platform/render/renderer.h"
#include "platform/scene/component.h"

namespace cb {

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  /// Reference pixels from the anchor point to the pivot.
  Vec2 anchoredPosition{0, 0};
  /// Reference pixels added to the anchors' span (the size, with equal anchors).
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  /// The rectangle in the object's own space (reference pixels around the pivot).
  Bounds Rect() const;
  /// Width and height in reference pixels.
  Vec2 Size() const;
  /// Sets sizeDelta so that the rectangle is `size` reference pixels.
  void SetSize(Vec2 size);
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  /// Moves the anchors, keeping the pivot's offset from them.
  void SetAnchors(Vec2 min, Vec2 max);
  /// Places the object against its parent's rectangle: the first time, and whenever that
  /// rectangle has changed since. Parents are laid out before their children.
  void Layout();
  /// Whether screen point `screen` (pixels, origin bottom left) is inside the rectangle.
  bool Contains(Vec2 screen) const;
  /// The rectangle's corners on screen (pixels, origin bottom left): bottom left, bottom
  /// right, top left, top right.
  void ScreenCorners(Vec2 out[4]) const;

  CB_REFLECT(RectTransform) {
    r.Field("anchorMin", &RectTransform::anchorMin);
    r.Field("anchorMax", &RectTransform::anchorMax);
    r.Field("anchoredPosition", &RectTransform::anchoredPosition);
    r.Field("sizeDelta", &RectTransform::sizeDelta);
    r.Field("pivot", &RectTransform::pivot);
  }

 private:
  /// The parent's rectangle in the parent's own space.
  Bounds ParentRect() const;
  /// Where the anchors put the pivot in the parent's space, for the parent rectangle `parent`.
  Vec2 AnchorPoint(const Bounds& parent) const;
  bool laidOut = false;
  Bounds laidOutIn;
};

}  // namespace cb
