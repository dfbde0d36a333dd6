/*
 * Ties a collider's life to the physics world and works out its world box. Enabling adds it to the
 * physics world of its scene, if there is one, disabling removes it and destroying drops its
 * recorded contacts. A shape edit is passed on only while the collider is in a physics world,
 * since Build reads the current fields anyway.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"

namespace cb {

namespace {
unsigned long long nextCreationIndex = 0;
}

Collider::Collider() : creationIndex(nextCreationIndex++) {}

Bounds Collider::WorldBounds() const {
  const Transform& t = Owner()->transform;
  const Affine2 frame = Affine2::Of(t);
  const float z = t.Position().z;
  ColliderGeometry g;
  Outline(g);
  // Without points there is nothing to measure, so the box shrinks to the object's origin.
  if (g.points.empty()) return {{frame.origin.x, frame.origin.y, z}, {frame.origin.x, frame.origin.y, z}};
  // A radius of 0.5 under scale (2, 3) reaches 1.5 both ways.
  const float reach = g.kind == ColliderGeometry::Kind::Circle ? g.radius * frame.MaxScale() : 0;
  Vec2 lo = frame.Apply(g.points[0]), hi = lo;
  for (Vec2 p : g.points) {
    Vec2 w = frame.Apply(p);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
  }
  return {{lo.x - reach, lo.y - reach, z}, {hi.x + reach, hi.y + reach, z}};
}

bool Collider::BoundsContain(Vec2 point) const {
  return IsActiveAndEnabled() && WorldBounds().Contains(point);
}

bool Collider::BoundsIntersect(const Collider& other) const {
  return IsActiveAndEnabled() && other.IsActiveAndEnabled() &&
         WorldBounds().Intersects(other.WorldBounds());
}

void Collider::ShapeEdited() {
  if (physics) physics->Edited(*this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* p = PhysicsWorld::Of(Owner()->GetWorld())) p->Add(*this);
}

void Collider::OnDisable() {
  if (physics) physics->Remove(*this);
}

void Collider::OnDestroy() {
  if (PhysicsWorld* p = PhysicsWorld::Of(Owner()->GetWorld())) p->Forget(*this);
}

}  // namespace cb
