#pragma once
// A rectangle centred on the collider's offset.

#include "platform/physics/collider.h"

namespace cb {

class BoxCollider : public Collider {
 public:
  /// Width and height in the object's local units.
  ColliderField<Vec2> size{*this, {1, 1}};

  void Outline(ColliderGeometry& out) const override;

  CB_REFLECT(BoxCollider) {
    Collider::ReflectBase(r);
    r.Field("size", &BoxCollider::size);
  }
};

}  // namespace cb
