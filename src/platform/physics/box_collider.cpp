/*
 * Describes the box as a four-corner polygon, counter-clockwise from the bottom left.
 */
#include "platform/physics/box_collider.h"

#include <cmath>

namespace cb {

void BoxCollider::Outline(ColliderGeometry& out) const {
  const Vec2 o = offset;
  // Absolute values keep that winding for negative sizes: {2, -1} gives 1 and 0.5.
  const float hx = std::fabs(size->x) / 2, hy = std::fabs(size->y) / 2;
  out.kind = ColliderGeometry::Kind::Polygon;
  out.points = {o + Vec2{-hx, -hy}, o + Vec2{hx, -hy}, o + Vec2{hx, hy}, o + Vec2{-hx, hy}};
  out.radius = 0;
}

}  // namespace cb
