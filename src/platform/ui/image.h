#pragma once
// A user-interface picture: a sprite (or a plain rectangle without one) over its RectTransform,
// stretched, sliced (border kept) or partly filled (a loading bar, a tick that draws itself).
// Sprite pixels count as reference pixels at 100 pixels per unit.

#include "platform/content/assets.h"
#include "platform/ui/graphic.h"

namespace cb {

class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Filled = 2 };
  friend constexpr int EnumCount(Type) { return 3; }
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
  friend constexpr int EnumCount(FillMethod) { return 3; }

  SpriteRef sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// 0..1 of the picture shown when filled.
  float fillAmount = 1;
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 left, 2 top,
  /// 3 right.
  int fillOrigin = 0;
  bool fillClockwise = true;
  /// Draws the sprite at its own shape, centred in the rectangle.
  bool preserveAspect = false;

  /// Sizes the RectTransform to the sprite's own size.
  void SetNativeSize();
  /// An image filled to nothing shows nothing.
  bool ShowsSomething() const override {
    return Graphic::ShowsSomething() && (type != Type::Filled || fillAmount > 0);
  }
  void SetFillAmount(float amount) { fillAmount = mathf::Clamp01(amount); }
  void Paint(Painter& painter, int targetHeight) const override;

  CB_REFLECT(Image) {
    r.Field("sprite", &Image::sprite);
    Graphic::ReflectBase(r);
    r.Field("imageType", &Image::type);  // "type" names the component in scene files
    r.Field("fillMethod", &Image::fillMethod);
    r.Field("fillAmount", &Image::fillAmount);
    r.Field("fillOrigin", &Image::fillOrigin);
    r.Field("fillClockwise", &Image::fillClockwise);
    r.Field("preserveAspect", &Image::preserveAspect);
  }
};

}  // namespace cb
