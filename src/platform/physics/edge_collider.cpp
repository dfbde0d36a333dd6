/*
 * Describes an open line by its points, each shifted by the offset.
 */
#include "platform/physics/edge_collider.h"

namespace cb {

void EdgeCollider::Outline(ColliderGeometry& out) const {
  out.kind = ColliderGeometry::Kind::Path;
  out.points.clear();
  for (Vec2 p : points.Get()) out.points.push_back(offset.Get() + p);
  out.radius = 0;
}

}  // namespace cb
