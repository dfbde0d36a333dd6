/*
 * Multiplies a graphic's colour by its tint and turns points of a transform's space into target
 * pixels counted from the top.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/transform.h"

namespace cb {

Color Graphic::DrawnColor() const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

Vec2 Graphic::ToTarget(const Transform& transform, float x, float y, int targetHeight) {
  Vec3 p = transform.TransformPoint({x, y, 0});
  return {p.x, static_cast<float>(targetHeight) - p.y};
}

}  // namespace cb
