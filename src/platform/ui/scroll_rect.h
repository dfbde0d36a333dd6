#pragma once
// A scroll list: the child `content` moves inside `viewport` (this object's rectangle when not
// set) when the pointer drags it, kept from leaving the viewport's edges, and follows its
// scrollbars. The normalized position is 0 at the left (bottom) end and 1 at the right (top).

#include "platform/base/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"

namespace cb {

class ScrollRect : public Component {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = false;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;

  /// 0..1 along each axis.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  /// Moves the content with a drag of `delta` screen pixels.
  void Drag(Vec2 delta);
  /// Follows scrollbars moved since the last call and keeps them showing the position (the
  /// user-interface layer calls it each frame).
  void Refresh();

  CB_REFLECT(ScrollRect) {
    r.Field("content", &ScrollRect::content);
    r.Field("viewport", &ScrollRect::viewport);
    r.Field("horizontal", &ScrollRect::horizontal);
    r.Field("vertical", &ScrollRect::vertical);
    r.Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
    r.Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
  }

 private:
  /// The content's and the viewport's rectangles in the content parent's space.
  bool Extents(Bounds* contentBox, Bounds* viewBox) const;
  void Clamp();
  void ShowOnScrollbars();
  Vec2 shownOnBars{-1, -1};
};

}  // namespace cb
