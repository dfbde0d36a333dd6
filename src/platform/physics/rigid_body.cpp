/*
 * Joins and leaves the physics world with the component's enabled state, and answers for
 * velocities from the Box2D body while there is one, otherwise from the stored fields.
 */
#include "platform/physics/rigid_body.h"

#include <box2d/b2_body.h>

#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"

namespace cb {

Vec2 RigidBody::Velocity() const {
  if (!body) return velocity;
  b2Vec2 v = body->GetLinearVelocity();
  return {v.x, v.y};
}

void RigidBody::SetVelocity(Vec2 unitsPerSecond) {
  velocity = unitsPerSecond;
  if (body) body->SetLinearVelocity({unitsPerSecond.x, unitsPerSecond.y});
}

float RigidBody::AngularVelocity() const {
  return body ? body->GetAngularVelocity() * mathf::kRad2Deg : angularVelocity;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity = degreesPerSecond;
  // Box2D turns in radians: 180 degrees per second is passed on as about 3.14.
  if (body) body->SetAngularVelocity(degreesPerSecond * mathf::kDeg2Rad);
}

void RigidBody::OnEnable() {
  if (PhysicsWorld* p = PhysicsWorld::Of(Owner()->GetWorld())) p->Add(*this);
}

void RigidBody::OnDisable() {
  // Null when enabling found no physics world to join.
  if (physics) physics->Remove(*this);
}

}  // namespace cb
