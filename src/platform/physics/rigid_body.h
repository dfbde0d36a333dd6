#pragma once
// Makes its object (and the colliders on it and on descendants without a body of their own) one
// body of the physics world:
//   Dynamic    moved by the simulation: falls by gravity, rests on and is pushed by colliders;
//              its simulated position and rotation are written to the transform after each step.
//   Kinematic  moved by its velocities or by code; never pushed by anything.
//   Static     never moves by itself; like colliders without a body.
// Setting the transform of any body moves it there at once (velocities are kept). Contact
// messages need at least one side on a dynamic or kinematic body.

#include <vector>

#include "platform/base/math.h"
#include "platform/scene/component.h"

class b2Body;

namespace cb {

class Collider;
class PhysicsWorld;

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };
constexpr int EnumCount(BodyType) { return 3; }

class RigidBody : public Component {
 public:
  /// May be changed at any time (a seed becomes dynamic when the bag tips); applies at the next
  /// physics step, like the other fields.
  BodyType bodyType = BodyType::Dynamic;
  /// How strongly gravity pulls a dynamic body (0: floats).
  float gravityScale = 1;
  /// Loss of speed, per second.
  float linearDrag = 0;
  /// Loss of turning speed, per second.
  float angularDrag = 0.05f;
  /// Collisions never turn the body.
  bool freezeRotation = false;

  /// World units per second.
  Vec2 Velocity() const;
  void SetVelocity(Vec2 unitsPerSecond);
  /// Degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  void OnEnable() override;
  void OnDisable() override;

  CB_REFLECT(RigidBody) {
    r.Field("bodyType", &RigidBody::bodyType);
    r.Field("gravityScale", &RigidBody::gravityScale);
    r.Field("linearDrag", &RigidBody::linearDrag);
    r.Field("angularDrag", &RigidBody::angularDrag);
    r.Field("freezeRotation", &RigidBody::freezeRotation);
  }

 private:
  friend class PhysicsWorld;
  // Velocities kept while the body is not in the simulation.
  Vec2 velocity;
  float angularVelocity = 0;
  // The physics world's bookkeeping.
  PhysicsWorld* physics = nullptr;
  int slot = -1;
  b2Body* body = nullptr;
  std::vector<Collider*> attached;
  /// The pose last exchanged with the transform: world position, and rotation in radians.
  Vec2 syncedPosition;
  float syncedAngle = 0;
};

}  // namespace cb
