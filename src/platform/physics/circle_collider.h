#pragma once
// A circle around the collider's offset. Under a non-uniform scale it grows with the larger axis.

#include "platform/physics/collider.h"

namespace cb {

class CircleCollider : public Collider {
 public:
  /// Radius in the object's local units.
  ColliderField<float> radius{*this, 0.5f};

  void Outline(ColliderGeometry& out) const override;

  CB_REFLECT(CircleCollider) {
    Collider::ReflectBase(r);
    r.Field("radius", &CircleCollider::radius);
  }
};

}  // namespace cb
