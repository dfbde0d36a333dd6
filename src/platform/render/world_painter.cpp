/*
 * Maps world units to target pixels for one camera view and hands the painter sprite corners
 * already in pixels.
 */
#include "platform/render/world_painter.h"

#include "platform/render/sprite.h"
#include "platform/scene/transform.h"

namespace cb {

WorldPainter::WorldPainter(Painter& p, Vec2 c, float hh, SDL_Rect v)
    : painter(p), centre(c), halfHeight(hh), viewport(v) {
  // The height sets the scale, which the half width then needs: an 800 by 600 viewport with half
  // height 5 gives 60 pixels per unit and a half width of about 6.67.
  pixelsPerUnit = static_cast<float>(v.h) / (2 * halfHeight);
  halfWidth = static_cast<float>(v.w) / pixelsPerUnit / 2;
}

Vec2 WorldPainter::ToTarget(Vec3 world) const {
  // World y grows upwards and target y downwards, so y is measured from the top of the view.
  return {static_cast<float>(viewport.x) + (world.x - (centre.x - halfWidth)) * pixelsPerUnit,
          static_cast<float>(viewport.y) + ((centre.y + halfHeight) - world.y) * pixelsPerUnit};
}

Bounds WorldPainter::Seen() const {
  return {{centre.x - halfWidth, centre.y - halfHeight, 0},
          {centre.x + halfWidth, centre.y + halfHeight, 0}};
}

void WorldPainter::DrawSprite(const Sprite& sprite, const Transform& transform, const Bounds& r,
                              bool flipX, bool flipY, Color color, bool sliced) const {
  float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
  // Under a flip the corners keep their names, so topLeft can land right of topRight.
  Vec2 topLeft = ToTarget(transform.TransformPoint({r.min.x * sx, r.max.y * sy, 0}));
  Vec2 topRight = ToTarget(transform.TransformPoint({r.max.x * sx, r.max.y * sy, 0}));
  Vec2 bottomLeft = ToTarget(transform.TransformPoint({r.min.x * sx, r.min.y * sy, 0}));
  float localWidth = r.max.x - r.min.x;
  float slicedScale = 0;
  // Target pixels per sprite pixel: 2 units at 100 pixels per unit, drawn 100 pixels wide, give
  // 0.5.
  if (sliced && localWidth > 0)
    slicedScale = (topRight - topLeft).Length() / (localWidth * sprite.pixelsPerUnit);
  painter.DrawSprite(sprite, topLeft, topRight, bottomLeft, color, slicedScale);
}

}  // namespace cb
