#pragma once
// A polygon outline: any simple polygon, convex or not, in either winding (the physics world
// splits it into convex pieces). A polygon collider that has no points when it wakes up fits
// itself to the sprite drawn by its object, as one added to a photo or a clothing item does.

#include <vector>

#include "platform/physics/collider.h"

namespace cb {

class PolygonCollider : public Collider {
 public:
  /// The outline's corners in the object's local units, in order, relative to the offset.
  ColliderField<std::vector<Vec2>> points{*this};

  /// Sets the outline to the box of the sprite renderer on this object (its drawn size, centred
  /// like the sprite); a 1 x 1 box when the object draws no sprite of known size.
  void FitToSprite();
  void Outline(ColliderGeometry& out) const override;
  void Awake() override;

  CB_REFLECT(PolygonCollider) {
    Collider::ReflectBase(r);
    r.Field("points", &PolygonCollider::points);
  }
};

}  // namespace cb
