#pragma once
// What a behaviour learns when its object's collider begins to touch another solid collider.

#include "platform/base/math.h"

namespace cb {

class Collider;

struct Collision {
  /// The other object's collider.
  Collider* collider = nullptr;
  /// This object's collider that was touched.
  Collider* ownCollider = nullptr;
  /// Where the two meet, in world units.
  Vec2 point;
};

}  // namespace cb
