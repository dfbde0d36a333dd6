/*
 * Sizes and draws a picture over the RectTransform of its own object. Paint fits the rectangle to
 * the sprite's shape if asked, carries the corners through the transform into target pixels, and
 * hands the painter a flat fill without a sprite or a sprite draw with one. Neither method does
 * anything without a RectTransform.
 */
#include "platform/ui/image.h"

#include <cmath>

#include "platform/render/painter.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace cb {

namespace {
constexpr float kReferencePixelsPerUnit = 100;
}

void Image::SetNativeSize() {
  const Sprite* s = sprite.IsSet() ? SpriteLibrary::Get(sprite.name) : nullptr;
  auto* r = Owner()->GetComponent<RectTransform>();
  if (!s || !r) return;
  // A sprite 200 pixels wide at 50 pixels per unit becomes 200 * 100 / 50 = 400 reference pixels
  // wide.
  float k = kReferencePixelsPerUnit / s->pixelsPerUnit;
  r->SetSize({static_cast<float>(s->Width()) * k, static_cast<float>(s->Height()) * k});
}

void Image::Paint(Painter& painter, int targetHeight) const {
  const auto* rect = Owner()->GetComponent<RectTransform>();
  if (!rect) return;
  Bounds b = rect->Rect();
  const Sprite* s = sprite.IsSet() ? SpriteLibrary::Get(sprite.name) : nullptr;
  if (s && preserveAspect && s->Width() > 0 && s->Height() > 0) {
    float aspect = static_cast<float>(s->Width()) / static_cast<float>(s->Height());
    Vec3 c = b.Center(), size = b.Size();
    // The side that is too long shrinks: a 2:1 sprite in a 300 by 100 rectangle draws 200 by 100
    // about the same centre.
    if (size.x / size.y > aspect)
      size.x = size.y * aspect;
    else
      size.y = size.x / aspect;
    b = {c - size * 0.5f, c + size * 0.5f};
  }
  const Transform& t = Owner()->transform;
  auto target = [&](float x, float y) { return ToTarget(t, x, y, targetHeight); };

  Vec2 topLeft = target(b.min.x, b.max.y), topRight = target(b.max.x, b.max.y);
  Vec2 bottomLeft = target(b.min.x, b.min.y), bottomRight = target(b.max.x, b.min.y);
  if (!s) {
    // Corners level to a hundredth of a pixel allow a plain rectangle; a turned one needs the
    // four-cornered fill. The minimums and absolute values keep the size positive when a negative
    // scale mirrors it.
    if (std::fabs(topLeft.y - topRight.y) < 0.01f && std::fabs(topLeft.x - bottomLeft.x) < 0.01f) {
      float x0 = std::min(topLeft.x, topRight.x), y0 = std::min(topLeft.y, bottomLeft.y);
      return painter.FillRect(
          {x0, y0, std::fabs(topRight.x - topLeft.x), std::fabs(bottomLeft.y - topLeft.y)},
          DrawnColor());
    }
    Vec2 quad[4] = {topLeft, topRight, bottomRight, bottomLeft};
    return painter.FillConvex(quad, 4, DrawnColor());
  }
  float width = b.max.x - b.min.x;
  float slicedScale = 0;
  // Screen pixels per sprite pixel: the on-screen width over the reference width, times 100 over
  // the sprite's pixels per unit.
  if (type == Type::Sliced && width > 0)
    slicedScale =
        (topRight - topLeft).Length() / width * kReferencePixelsPerUnit / s->pixelsPerUnit;
  PictureFill fill;
  if (type == Type::Filled) {
    fill.method = fillMethod == FillMethod::Horizontal ? PictureFill::Method::Horizontal
                  : fillMethod == FillMethod::Vertical ? PictureFill::Method::Vertical
                                                       : PictureFill::Method::Radial;
    fill.amount = mathf::Clamp01(fillAmount);
    fill.origin = fillOrigin;
    fill.clockwise = fillClockwise;
  }
  painter.DrawSprite(*s, topLeft, topRight, bottomLeft, DrawnColor(), slicedScale, fill);
}

}  // namespace cb
