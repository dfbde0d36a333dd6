/*
 * Describes the circle as one point, its centre, with a non-negative radius, both unscaled.
 */
#include "platform/physics/circle_collider.h"

#include <cmath>

namespace cb {

void CircleCollider::Outline(ColliderGeometry& out) const {
  out.kind = ColliderGeometry::Kind::Circle;
  out.points = {offset.Get()};
  out.radius = std::fabs(radius.Get());
}

}  // namespace cb
