#pragma once
// An open line through a list of points (a floor, a slope, the rim of a tray). Each segment is
// solid from both sides; the line encloses nothing, so a point is never inside it.

#include <vector>

#include "platform/physics/collider.h"

namespace cb {

class EdgeCollider : public Collider {
 public:
  /// The line's points in the object's local units, in order, relative to the offset.
  ColliderField<std::vector<Vec2>> points{*this, {{-0.5f, 0}, {0.5f, 0}}};

  void Outline(ColliderGeometry& out) const override;

  CB_REFLECT(EdgeCollider) {
    Collider::ReflectBase(r);
    r.Field("points", &EdgeCollider::points);
  }
};

}  // namespace cb
