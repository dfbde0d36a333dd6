#pragma once
// The 2D physics of one world, on Box2D. It keeps a Box2D fixture for every collider that is on,
// steps the rigid bodies, answers queries and sends contact messages. Create it after its World
// and destroy it before; it joins the World's frame as an engine system.
//
// Keeping up with the scene, cheaply:
// - Colliders and bodies join and leave as they are enabled and disabled (with their objects).
// - An assigned shape field queues its collider for a rebuild (ColliderField).
// - The transform of every object with a collider or body is watched (Transform::NotifyOnChange):
//   a change, a parent's included, queues it. Before the next query or step only what is queued
//   is looked at: a body is moved to its transform, a collider on a body is rebuilt only when it
//   moved relative to the body, and a static collider that moves gets a static Box2D body of its
//   own, which then follows it without a rebuild. Static colliders that never move share one
//   Box2D body, so a step costs the same with ten or ten thousand of them.
//
// Queries see every enabled collider, triggers included, on active objects. Results of the
// overlap queries come in the order the colliders were created (scene-file order for a loaded
// scene, clones after), the same for the same scene every time.
//
// Contacts, once per physics step after the bodies moved: a pair of touching colliders is
// reported when at least one of them moves with a dynamic or kinematic body (two colliders that
// are static, with or without a static body, never are; colliders of one body never touch each
// other). A pair with a trigger gets OnTriggerEnter, then OnTriggerStay on every step it still
// touches, then OnTriggerExit; a pair of solid colliders gets OnCollisionEnter when it begins to
// touch. Each message goes to every enabled component of each collider's object. Within a step
// exits come first, then enters, then stays, each in creation order of the pairs' colliders.
// A collider switched off (or its object deactivated) while touching gets its exits at the next
// step (switched on again before it, it keeps its contacts); one destroyed gets them as it is
// freed.

#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/base/math.h"
#include "platform/physics/layers.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Shape;

namespace cb {

class Collider;
class RigidBody;
struct ColliderGeometry;
struct Affine2;

/// One collider met by a ray.
struct RaycastHit {
  Collider* collider = nullptr;
  /// Where the ray enters the collider (the origin when it starts inside), world units.
  Vec2 point;
  /// The surface normal there (against the ray when it starts inside).
  Vec2 normal;
  /// From the ray's origin to `point`, world units.
  float distance = 0;
};

class PhysicsWorld : public EngineSystem, private TransformObserver {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// How far from the world's origin, along either axis, the physics holds anything (world
  /// units). Box2D works in floats: out to here a float still steps by 1/1024 of a unit, a fifth
  /// of the gap Box2D leaves between touching shapes, while a room is a few tens of units wide.
  /// A collider reaching beyond it gets no shape, a ray is followed only inside it, and scene
  /// files are refused for a position or collider beyond it.
  static constexpr float kReach = 10000;
  /// Whether `point` lies within kReach of the origin on both axes (false when not finite).
  static bool WithinReach(Vec2 point) {
    return std::fabs(point.x) <= kReach && std::fabs(point.y) <= kReach;
  }
  /// Whether the whole shape of `collider`, where its object now is, lies within kReach.
  static bool WithinReach(const Collider& collider);

  /// Acceleration of dynamic bodies, world units per second squared.
  Vec2 gravity{0, -9.81f};

  /// The physics of `world`; null when it has none.
  static PhysicsWorld* Of(const World& world);

  /// Colliders overlapping the circle (touching counts), on the layers of `layerMask`.
  std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius,
                                          unsigned layerMask = Layers::kAll);
  /// Colliders containing `point` (an edge collider contains none).
  std::vector<Collider*> OverlapPointAll(Vec2 point, unsigned layerMask = Layers::kAll);
  /// The first of OverlapPointAll; null when none.
  Collider* OverlapPoint(Vec2 point, unsigned layerMask = Layers::kAll);
  /// Every collider on a ray of unlimited length from `origin` along `direction`, one hit per
  /// collider, nearest first (equal distances in creation order). Colliders that contain the
  /// origin are hit at distance 0. A zero direction hits nothing; the ray meets nothing beyond
  /// kReach, wherever it starts.
  std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction,
                                     unsigned layerMask = Layers::kAll);

  /// One physics step of Time::FixedDeltaTime(): bodies move, transforms follow, contacts are
  /// reported.
  void FixedStep() override;

 private:
  friend class Collider;
  friend class RigidBody;

  /// Takes `item` out of `list` by moving the last entry into its slot.
  template <class T>
  static void SwapRemove(std::vector<T*>& list, T& item);

  /// Two touching colliders, `a` created before `b`. The fixtures are the first pair found
  /// touching; they are only used during the step that found them.
  struct Contact {
    Collider* a;
    Collider* b;
    bool trigger;
    b2Fixture* fixtureA;
    b2Fixture* fixtureB;
  };
  /// The order of `touching`.
  static bool Before(const Contact& x, const Contact& y);

  // Membership (from the components' OnEnable, OnDisable and OnDestroy).
  void Add(Collider& collider);
  void Remove(Collider& collider);
  /// Reports the exits of a collider that is being freed and forgets its contacts.
  void Forget(Collider& collider);
  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  /// A shape field of `collider` was assigned.
  void Edited(Collider& collider);

  // Keeping Box2D in step with the scene.
  void TransformChanged(Transform& transform) override;
  void Watch(Transform& transform);
  void Unwatch(Transform& transform);
  void Sync();
  void Follow(Transform& transform);
  void Build(Collider& collider);
  void Unbuild(Collider& collider);
  template <class Emit>
  void MakeShapes(Collider& collider, const ColliderGeometry& geometry, const Affine2& frame,
                  Emit&& emit);
  RigidBody* BodyFor(const Collider& collider) const;
  /// The map from `collider`'s local space to the frame of the Box2D body it is built on.
  static Affine2 FrameFor(const Collider& collider, const RigidBody* body);
  void Place(b2Body& body, Vec2 position, float angle);
  void ApplySettings(RigidBody& body);
  void WriteBack(RigidBody& body);
  /// Widens the extent to hold `fixture`, or every fixture of a body that moved.
  void GrowExtent(const b2Fixture& fixture);
  void GrowExtent(const b2Body& body);

  // Contacts.
  std::vector<Contact> TouchingPairs();
  void Report(const std::vector<Contact>& now);

  World& world;
  std::unique_ptr<b2World> box2d;
  b2Body* ground;
  std::vector<Collider*> colliders;
  std::vector<RigidBody*> bodies;
  /// Colliders whose shape fields were assigned since the last sync.
  std::vector<Collider*> edited;
  /// How many of our colliders and bodies sit on each watched transform.
  std::unordered_map<const Transform*, int> watchers;
  /// Watched transforms that changed since the last sync.
  std::vector<Transform*> moved;
  /// The transform being written from its body (its own notice is not news).
  const Transform* writingBack = nullptr;
  /// Pairs touching after the last step, sorted by the creation order of `a`, then `b`.
  std::vector<Contact> touching;
  /// A box holding every fixture there has been (rays are cast across it).
  Vec2 extentMin, extentMax;
  bool hasExtent = false;
};

}  // namespace cb
