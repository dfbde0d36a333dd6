#pragma once
// A scrollbar: `value` 0..1 places the handle along the bar (the handle covers `size` of it);
// dragging the bar moves the value, and setting the value (also straight into the field) moves
// the handle and tells the listeners, such as a scroll list, once per frame.

#include "platform/base/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace cb {

class Scrollbar : public Selectable {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  friend constexpr int EnumCount(Direction) { return 4; }

  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float value = 0;
  /// 0..1 of the bar the handle covers.
  float size = 0.2f;
  UiEvent<float> onValueChanged;

  /// Sets the value (clamped to 0..1), moves the handle and tells the listeners if it changed.
  void SetValue(float v);
  /// Applies a value set straight into the field (the user-interface layer calls it each frame).
  void Refresh();
  /// The pointer holding the bar moved by `delta` screen pixels.
  void OnDrag(Vec2 delta);

  CB_REFLECT(Scrollbar) {
    Selectable::ReflectBase(r);
    r.Field("handleRect", &Scrollbar::handleRect);
    r.Field("direction", &Scrollbar::direction);
    r.Field("value", &Scrollbar::value);
    r.Field("size", &Scrollbar::size);
  }

 private:
  void PlaceHandle();
  float applied = -1, appliedSize = -1;
};

}  // namespace cb
