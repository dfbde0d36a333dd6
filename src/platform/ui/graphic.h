#pragma once
// The base of what a canvas draws (images, texts): a colour, whether it catches the pointer,
// and the tint its button or scrollbar puts on it for the pressed and disabled looks.

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace cb {

class Painter;
class Transform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  /// Catches the pointer: "the pointer is over a UI element" while it is visible here.
  bool raycastTarget = true;

  /// The colour drawn: `color` times the tint.
  Color DrawnColor() const;
  /// Whether it draws anything at all (neither see-through nor emptied); what shows nothing
  /// does not catch the pointer either.
  virtual bool ShowsSomething() const { return DrawnColor().a > 0; }
  void SetTint(Color value) { tint = value; }
  Color Tint() const { return tint; }
  /// Draws into a target `targetHeight` pixels tall (screen y is flipped into it).
  virtual void Paint(Painter& painter, int targetHeight) const = 0;

  /// Target pixels (origin top left) of point (x, y) of `transform`'s space, for a target
  /// `targetHeight` pixels tall.
  static Vec2 ToTarget(const Transform& transform, float x, float y, int targetHeight);

  template <class R>
  static void ReflectBase(R& r) {
    r.Field("color", &Graphic::color);
    r.Field("raycastTarget", &Graphic::raycastTarget);
  }

 private:
  Color tint = Color::White();
};

}  // namespace cb
