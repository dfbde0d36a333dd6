/*
 * Keeps a Box2D world in step with the scene: enabled colliders become fixtures, rigid bodies
 * become Box2D bodies, and contacts and query results come back as colliders. Shape edits and
 * moved transforms are merely queued; Sync works the queues off before a step or a query asks
 * Box2D anything. FixedStep then applies settings, simulates, writes poses back, syncs again and
 * sends contact messages, in that order. Fixtures are placed relative to their body, so moving a
 * whole body needs no rebuild. The touching pairs are kept between steps, and comparing old with
 * new tells what began, lasted or ended.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include <box2d/box2d.h>

#include "platform/base/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/component_messages.h"
#include "platform/physics/convex_pieces.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace cb {

namespace {

// Box2D's own step settings for a game of a few dozen moving bodies.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kFriction = 0.4f;
// Box2D takes mass as density times area, so a 2 by 1 box adds a mass of 2 to a dynamic body.
constexpr float kDensity = 1;
/// A collider that moved less than this relative to its body (world units) is not rebuilt.
constexpr float kFrameTolerance = 1e-4f;
/// Box2D merges corners closer than this and refuses shapes without area.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
constexpr float kMinArea = b2_linearSlop * b2_linearSlop;

// Maps each scene world to its physics world for Of. The constructor adds the entry and the
// destructor erases it, so the plain pointers here last no longer than the physics world itself.
std::vector<std::pair<const World*, PhysicsWorld*>>& Registry() {
  static std::vector<std::pair<const World*, PhysicsWorld*>> registry;
  return registry;
}

Collider* ColliderOf(b2Fixture* f) {
  // Build stores the collider's address in every fixture it creates, and this reads it back. A
  // fixture made elsewhere would need the same user data before a query could meet it.
  return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

bool OnLayer(const Collider& c, unsigned mask) {
  const int layer = c.Owner()->layer;
  // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so a layer outside
  // 0 to 31 simply matches no mask. Layer 8 matches a mask with bit 0x100.
  return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

bool Earlier(const Collider* a, const Collider* b) { return a->CreationIndex() < b->CreationIndex(); }

void SortByCreation(std::vector<Collider*>& found) {
  std::sort(found.begin(), found.end(), Earlier);
  // A collider made of several fixtures is found once for each. Creation indices are unique, so
  // sorting puts the repeats side by side, where unique can drop them.
  found.erase(std::unique(found.begin(), found.end()), found.end());
}

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2Transform Identity() {
  b2Transform xf;
  xf.SetIdentity();
  return xf;
}

template <class F>
class QueryCallback final : public b2QueryCallback {
 public:
  explicit QueryCallback(F f_) : f(std::move(f_)) {}
  bool ReportFixture(b2Fixture* fixture) override {
    f(fixture);
    // True asks Box2D to go on with the next fixture; false would end the query at the first one.
    return true;
  }

 private:
  F f;
};

template <class F>
void Query(const b2World& world, Vec2 lo, Vec2 hi, F f) {
  QueryCallback<F> callback(std::move(f));
  b2AABB box;
  box.lowerBound = ToB2(lo);
  box.upperBound = ToB2(hi);
  world.QueryAABB(&callback, box);
}

template <class F>
class RayCallback final : public b2RayCastCallback {
 public:
  explicit RayCallback(F f_) : f(std::move(f_)) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    f(fixture, point, normal, fraction);
    return 1;  // keep the whole ray: we want every hit, not the nearest
  }

 private:
  F f;
};

/// The pose a body takes from its object: world position, and the turn about z in radians.
struct Pose {
  Vec2 position;
  float angle;
};

Pose PoseOf(const Transform& t) { return {t.Position().xy(), t.EulerAngles().z * mathf::kDeg2Rad}; }

bool SamePose(Pose a, Vec2 position, float angle) {
  // The tolerance grows with the coordinates because floats get coarser away from the origin: up
  // to 1 unit out it is 0.00001, at 1000 units it is 0.01.
  const float reach = std::max({1.0f, std::fabs(position.x), std::fabs(position.y)});
  // The remainder brings the difference into half a turn either way, so 359 and -1 degrees count
  // as the same angle.
  const float turn = std::remainder(a.angle - angle, 2 * mathf::kPi);
  return std::fabs(a.position.x - position.x) <= 1e-5f * reach &&
         std::fabs(a.position.y - position.y) <= 1e-5f * reach && std::fabs(turn) <= 1e-5f;
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// Where a ray crosses a box: its distance from the ray's origin where it enters, and the
/// points where it enters and leaves.
struct Crossing {
  double enter;
  Vec2 from, to;
};

/// Where the ray from `origin` along the unit vector `along` crosses the box from `lo` to `hi`;
/// none when it misses. Worked in doubles, each point set on the face it crosses: from far away
/// the distances dwarf the box, and the points would be lost in their rounding.
std::optional<Crossing> CrossBox(Vec2 origin, Vec2 along, Vec2 lo, Vec2 hi) {
  const double o[2] = {origin.x, origin.y}, d[2] = {along.x, along.y};
  const double low[2] = {lo.x, lo.y}, high[2] = {hi.x, hi.y};
  // Starting at 0 clips away what lies behind the origin. From (-10, 0) along (1, 0), the box from
  // (-1, -1) to (1, 1) is entered at 9 and left at 11, giving the points (-1, 0) and (1, 0). From
  // inside the box, enter stays 0 and no face is set, so the first point is the origin itself.
  double enter = 0, leave = std::numeric_limits<double>::infinity();
  int enterAxis = -1, leaveAxis = -1;
  double enterFace = 0, leaveFace = 0;
  for (int axis = 0; axis < 2; ++axis) {
    // A ray parallel to this pair of faces cannot cross them, and dividing by its zero component
    // must be avoided. It misses unless it already runs between them.
    if (d[axis] == 0) {
      if (o[axis] < low[axis] || o[axis] > high[axis]) return std::nullopt;
      continue;
    }
    const double nearFace = d[axis] > 0 ? low[axis] : high[axis];
    const double farFace = d[axis] > 0 ? high[axis] : low[axis];
    if (const double t = (nearFace - o[axis]) / d[axis]; t > enter) {
      enter = t;
      enterAxis = axis;
      enterFace = nearFace;
    }
    if (const double t = (farFace - o[axis]) / d[axis]; t < leave) {
      leave = t;
      leaveAxis = axis;
      leaveFace = farFace;
    }
  }
  // From far off the two distances may round to one: the points still tell the stretch.
  if (enter > leave) return std::nullopt;
  // The crossed axis takes the face's exact coordinate. The other axis is computed and clamped
  // into the box, so rounding cannot push the point outside.
  auto at = [&](double t, int faceAxis, double face) {
    double p[2];
    for (int axis = 0; axis < 2; ++axis)
      p[axis] = axis == faceAxis ? face : std::clamp(o[axis] + d[axis] * t, low[axis], high[axis]);
    return Vec2{static_cast<float>(p[0]), static_cast<float>(p[1])};
  };
  return Crossing{enter, at(enter, enterAxis, enterFace), at(leave, leaveAxis, leaveFace)};
}

/// Corners that Box2D accepts as a convex polygon (welded, hull, with area); empty otherwise.
std::vector<Vec2> Weldable(const std::vector<Vec2>& corners) {
  std::vector<Vec2> kept;
  for (Vec2 p : corners) {
    // One corner that is not finite rejects the whole polygon, since neither the distance test nor
    // the hull means anything with it.
    if (!Finite(p)) return {};
    bool near = std::any_of(kept.begin(), kept.end(), [p](Vec2 q) {
      return (p - q).Length() < kWeldDistance;
    });
    if (!near) kept.push_back(p);
  }
  if (kept.size() < 3) return {};
  std::vector<Vec2> hull = ConvexHull(kept);
  // Welding and the hull can leave fewer corners than came in, so the count is checked again
  // against what b2PolygonShape::Set takes.
  if (hull.size() < 3 || hull.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return {};
  float twice = 0;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
    // The shoelace sum gives twice the area, positive because the hull runs counter-clockwise. A
    // unit square sums to 2, hence an area of 1.
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2 >= kMinArea ? hull : std::vector<Vec2>{};
}

/// Where two touching fixtures meet: Box2D's contact points, else the middle of their boxes'
/// overlap (for pairs Box2D has no contact routine for, such as two edges).
Vec2 MeetingPoint(const b2Fixture& a, const b2Fixture& b) {
  const b2Shape* sa = a.GetShape();
  const b2Shape* sb = b.GetShape();
  const b2Transform& xa = a.GetBody()->GetTransform();
  const b2Transform& xb = b.GetBody()->GetTransform();
  b2Manifold m;
  m.pointCount = 0;
  using T = b2Shape::Type;
  auto circle = [](const b2Shape* s) { return static_cast<const b2CircleShape*>(s); };
  auto polygon = [](const b2Shape* s) { return static_cast<const b2PolygonShape*>(s); };
  auto edge = [](const b2Shape* s) { return static_cast<const b2EdgeShape*>(s); };
  const T ta = sa->GetType(), tb = sb->GetType();
  // Box2D's routines for mixed shapes take them in a fixed order: polygon before circle, edge
  // before either. When that order is the reverse of a and b, the manifold is expressed with b
  // first, and the transforms and radii given to Initialize below must be swapped as well.
  bool swapped = false;
  if (ta == T::e_circle && tb == T::e_circle) {
    b2CollideCircles(&m, circle(sa), xa, circle(sb), xb);
  } else if (ta == T::e_polygon && tb == T::e_polygon) {
    b2CollidePolygons(&m, polygon(sa), xa, polygon(sb), xb);
  } else if (ta == T::e_polygon && tb == T::e_circle) {
    b2CollidePolygonAndCircle(&m, polygon(sa), xa, circle(sb), xb);
  } else if (ta == T::e_circle && tb == T::e_polygon) {
    b2CollidePolygonAndCircle(&m, polygon(sb), xb, circle(sa), xa);
    swapped = true;
  } else if (ta == T::e_edge && tb == T::e_circle) {
    b2CollideEdgeAndCircle(&m, edge(sa), xa, circle(sb), xb);
  } else if (ta == T::e_circle && tb == T::e_edge) {
    b2CollideEdgeAndCircle(&m, edge(sb), xb, circle(sa), xa);
    swapped = true;
  } else if (ta == T::e_edge && tb == T::e_polygon) {
    b2CollideEdgeAndPolygon(&m, edge(sa), xa, polygon(sb), xb);
  } else if (ta == T::e_polygon && tb == T::e_edge) {
    b2CollideEdgeAndPolygon(&m, edge(sb), xb, polygon(sa), xa);
    swapped = true;
  }
  if (m.pointCount > 0) {
    b2WorldManifold wm;
    if (swapped) wm.Initialize(&m, xb, sb->m_radius, xa, sa->m_radius);
    else wm.Initialize(&m, xa, sa->m_radius, xb, sb->m_radius);
    // A manifold holds one or two points. Two of them, as when a box lies flat on a floor, give
    // the middle of the touching stretch.
    b2Vec2 sum(0, 0);
    for (int i = 0; i < m.pointCount; ++i) sum += wm.points[i];
    return FromB2(sum) / static_cast<float>(m.pointCount);
  }
  // Also reached when a routine ran but produced no points. The larger lower bounds and the
  // smaller upper bounds frame the overlap: boxes spanning 0 to 2 and 1 to 4 on an axis meet at
  // 1.5.
  b2AABB ba, bb;
  sa->ComputeAABB(&ba, xa, 0);
  sb->ComputeAABB(&bb, xb, 0);
  Vec2 lo{std::max(ba.lowerBound.x, bb.lowerBound.x), std::max(ba.lowerBound.y, bb.lowerBound.y)};
  Vec2 hi{std::min(ba.upperBound.x, bb.upperBound.x), std::min(ba.upperBound.y, bb.upperBound.y)};
  return (lo + hi) / 2;
}

/// Tells the components of `own`'s object about `other`, while both still exist.
template <class Call>
void Tell(const Ref<Collider>& own, const Ref<Collider>& other, Call&& call) {
  if (!own || !other) return;
  SendToComponents(*own->Owner(), [&](Component& x) {
    // Checked again for each component, because an earlier one may have destroyed either collider
    // in its handler.
    if (own && other) call(x, *own.Get(), *other.Get());
  });
}

}  // namespace

// ---- life --------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world_)
    : world(world_), box2d(std::make_unique<b2World>(b2Vec2(0, 0))) {
  // Bodies never sleep: a game has few of them, and a sleeping one would hang in the air when
  // the collider under it is switched off.
  box2d->SetAllowSleeping(false);
  b2BodyDef def;
  // A default definition makes a static body at the origin without rotation. Its frame therefore
  // equals the world's, and static colliders that have not moved put their fixtures straight onto
  // it.
  ground = box2d->CreateBody(&def);
  Registry().emplace_back(&world, this);
  world.AddSystem(this);
  // Bodies go in before colliders, so that Build finds each collider's carrier at once and nothing
  // has to be rebuilt.
  for (RigidBody* b : world.FindObjectsOfType<RigidBody>())
    if (b->IsActiveAndEnabled()) Add(*b);
  for (Collider* c : world.FindObjectsOfType<Collider>())
    if (c->IsActiveAndEnabled()) Add(*c);
}

PhysicsWorld::~PhysicsWorld() {
  // Colliders may outlive this object. Clearing their links turns a later OnDisable or shape edit
  // into a no-op and leaves no pointers into the Box2D world, which is freed with its owner.
  // Fixtures and bodies need no destroying one by one for the same reason.
  for (Collider* c : colliders) {
    c->physics = nullptr;
    c->slot = -1;
    c->body = nullptr;
    c->ownBody = nullptr;
    c->editQueued = false;
    c->fixtures.clear();
    c->GetTransform().NotifyOnChange(nullptr);
  }
  for (RigidBody* b : bodies) {
    // Saves the motion while the component still has its Box2D body. Add starts a new body from
    // these two fields.
    b->velocity = b->Velocity();
    b->angularVelocity = b->AngularVelocity();
    b->physics = nullptr;
    b->slot = -1;
    b->body = nullptr;
    b->attached.clear();
    b->GetTransform().NotifyOnChange(nullptr);
  }
  world.RemoveSystem(this);
  std::erase_if(Registry(), [this](const auto& entry) { return entry.second == this; });
}

PhysicsWorld* PhysicsWorld::Of(const World& w) {
  for (const auto& [key, physics] : Registry())
    if (key == &w) return physics;
  return nullptr;
}

// ---- membership --------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
  // The collider must not be in the list yet: slot records its one position there, and SwapRemove
  // relies on it.
  c.physics = this;
  c.slot = static_cast<int>(colliders.size());
  colliders.push_back(&c);
  Watch(c.GetTransform());
  Build(c);
}

template <class T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, T& item) {
  // Removes in constant time by moving the last item into the gap, so the list keeps no order.
  // Taking slot 1 out of four items puts the fourth into slot 1. The item's own slot is reset at
  // the end, because the item may itself be the last one.
  T* last = list.back();
  list[static_cast<std::size_t>(item.slot)] = last;
  last->slot = item.slot;
  list.pop_back();
  item.slot = -1;
}

void PhysicsWorld::Remove(Collider& c) {
  // Fixtures go before their body: DestroyBody frees whatever is still attached, which would leave
  // c.fixtures pointing at freed memory. Recorded contacts stay, so the next Report finds them
  // ended and sends the trigger exits.
  Unbuild(c);
  if (c.ownBody) box2d->DestroyBody(c.ownBody);
  c.ownBody = nullptr;
  if (c.editQueued) std::erase(edited, &c);
  c.editQueued = false;
  SwapRemove(colliders, c);
  c.physics = nullptr;
  Unwatch(c.GetTransform());
}

// Needed before a collider is destroyed: touching holds plain pointers, and Before follows them at
// the next Report. Trigger pairs get their exit message now, as no later step can send it; solid
// pairs go silently. The entries are erased before any handler runs, so a nested Forget does not
// report them twice.
void PhysicsWorld::Forget(Collider& c) {
  std::vector<Contact> ended;
  std::erase_if(touching, [&](const Contact& t) {
    if (t.a != &c && t.b != &c) return false;
    if (t.trigger) ended.push_back(t);
    return true;
  });
  auto exit = [](Component& x, Collider&, Collider& other) { x.OnTriggerExit(&other); };
  for (const Contact& t : ended) {
    const Ref<Collider> a = t.a, b = t.b;
    Tell(a, b, exit);
    Tell(b, a, exit);
  }
}

void PhysicsWorld::Edited(Collider& c) {
  // The flag keeps a collider in the queue once, so changing offset and size together costs a
  // single rebuild at the next Sync.
  if (c.editQueued) return;
  c.editQueued = true;
  edited.push_back(&c);
}

void PhysicsWorld::Add(RigidBody& b) {
  Transform& t = b.GetTransform();
  const Pose pose = PoseOf(t);
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = ToB2(pose.position);
  def.angle = pose.angle;
  def.linearVelocity = ToB2(b.velocity);
  def.angularVelocity = b.angularVelocity * mathf::kDeg2Rad;
  b.body = box2d->CreateBody(&def);
  // The synced pose is the last one on which object and body agreed. Follow measures outside moves
  // against it, and WriteBack the body's own.
  b.syncedPosition = pose.position;
  b.syncedAngle = pose.angle;
  ApplySettings(b);
  // Must be set before the search for riders below, because BodyFor passes over a body that does
  // not belong to this physics world.
  b.physics = this;
  b.slot = static_cast<int>(bodies.size());
  bodies.push_back(&b);
  Watch(t);
  // Colliders already on below it now ride on it, unless a nearer body carries them.
  for (Collider* c : b.Owner()->GetComponentsInChildren<Collider>())
    if (c->physics == this && BodyFor(*c) != c->body) {
      Unbuild(*c);
      Build(*c);
    }
}

void PhysicsWorld::Remove(RigidBody& b) {
  b.velocity = b.Velocity();
  b.angularVelocity = b.AngularVelocity();
  // A copy, since Unbuild erases each collider from b.attached and would pull the list away under
  // the loop.
  std::vector<Collider*> riders = b.attached;
  for (Collider* c : riders) Unbuild(*c);
  box2d->DestroyBody(b.body);
  b.body = nullptr;
  SwapRemove(bodies, b);
  // Cleared before the riders are built again; otherwise BodyFor would still choose this body,
  // whose Box2D counterpart is gone.
  b.physics = nullptr;
  Unwatch(b.GetTransform());
  for (Collider* c : riders) Build(*c);  // static now, or on a body further up
}

// ---- following the scene -----------------------------------------------------------------------

void PhysicsWorld::Watch(Transform& t) {
  // Several components can share a transform, so watchers are counted. A body with two colliders
  // on one object counts 3, and the notification is set up only for the first.
  if (++watchers[&t] == 1) t.NotifyOnChange(this);
}

void PhysicsWorld::Unwatch(Transform& t) {
  auto it = watchers.find(&t);
  if (it == watchers.end() || --it->second > 0) return;
  watchers.erase(it);
  t.NotifyOnChange(nullptr);
  // Nobody keeps this transform's address up to date from here on, so a move still waiting in the
  // queue is dropped with it.
  std::erase(moved, &t);
}

void PhysicsWorld::TransformChanged(Transform& t) {
  // WriteBack sets writingBack while it writes a simulated pose, which keeps the simulation's own
  // result from being queued as a move by the game. Other transforms notified meanwhile are still
  // queued.
  if (&t != writingBack) moved.push_back(&t);
}

void PhysicsWorld::Sync() {
  std::vector<Collider*> reshaped;
  // Both queues are swapped into locals before use: the loops run over fixed lists, and anything
  // queued meanwhile waits for the next Sync.
  reshaped.swap(edited);
  for (Collider* c : reshaped) {
    c->editQueued = false;
    Unbuild(*c);
    Build(*c);
  }
  std::vector<Transform*> batch;
  batch.swap(moved);
  for (Transform* t : batch) Follow(*t);
}

void PhysicsWorld::Follow(Transform& t) {
  // Until it is known to be watched, the transform is used just as a key and not followed as a
  // pointer.
  if (!watchers.contains(&t)) return;
  t.NotifyOnChange(this);
  const Pose pose = PoseOf(t);
  for (const auto& component : t.Owner().Components()) {
    auto* b = dynamic_cast<RigidBody*>(component.get());
    // A pose that matches the last synced one needs no Place, for instance when only the scale
    // changed.
    if (!b || b->physics != this || SamePose(pose, b->syncedPosition, b->syncedAngle)) continue;
    Place(*b->body, pose.position, pose.angle);
    b->syncedPosition = pose.position;
    b->syncedAngle = pose.angle;
  }
  for (const auto& component : t.Owner().Components()) {
    auto* c = dynamic_cast<Collider*>(component.get());
    if (!c || c->physics != this) continue;
    // Reparenting can change the carrier even though the world pose stays the same, so it is
    // looked up afresh.
    RigidBody* wanted = BodyFor(*c);
    bool rebuild = wanted != c->body;
    if (!rebuild && !wanted && c->ownBody) {
      const b2Transform& at = c->ownBody->GetTransform();
      if (!SamePose(pose, FromB2(at.p), at.q.GetAngle())) Place(*c->ownBody, pose.position, pose.angle);
    }
    // A collider that travels with its body keeps the same frame relative to it and is left alone.
    // A new scale, or a move against the body, changes the frame and forces new fixtures.
    rebuild = rebuild || !FrameFor(*c, wanted).NearlyEquals(c->builtFrame, kFrameTolerance);
    if (!rebuild) continue;
    // The first move of a static collider. Moved from x = 0 to 3, its frame on the ground body
    // changes, so it gets a body at 3 and is rebuilt there with a frame at 0. A further move to 5
    // just places that body. It has to exist before Build, which picks the target and computes the
    // frame by it.
    if (!wanted && !c->ownBody) {
      b2BodyDef def;
      def.position = ToB2(pose.position);
      def.angle = pose.angle;
      c->ownBody = box2d->CreateBody(&def);
    }
    Unbuild(*c);
    Build(*c);
  }
}

void PhysicsWorld::Place(b2Body& body, Vec2 position, float angle) {
  body.SetTransform(ToB2(position), angle);
  GrowExtent(body);
}

Affine2 PhysicsWorld::FrameFor(const Collider& c, const RigidBody* body) {
  const Affine2 placed = Affine2::Of(c.Owner()->transform);
  if (!body && !c.ownBody) return placed;
  const Pose pose = PoseOf(body ? body->Owner()->transform : c.Owner()->transform);
  // Maps local space to the world and then into the body's frame. With the body at (3, 0) turned
  // by 90 degrees, a collider at (3, 2) gets its origin at (2, 0). The body's scale is not undone,
  // as a Box2D body has none; it stays in the shape.
  return Affine2::InverseRigid(pose.position, pose.angle) * placed;
}

RigidBody* PhysicsWorld::BodyFor(const Collider& c) const {
  // The search starts at the collider's own object and climbs, so the nearest body wins. Bodies
  // outside this physics world, such as disabled ones, are passed over.
  for (const SceneObject* o = c.Owner(); o; o = o->Parent())
    if (auto* b = o->GetComponent<RigidBody>(); b && b->physics == this) return b;
  return nullptr;
}

void PhysicsWorld::Build(Collider& c) {
  // Expects a collider without fixtures, so callers that rebuild run Unbuild first. A collider
  // that now rides on a rigid body gives up its own static body.
  RigidBody* b = BodyFor(c);
  if (b && c.ownBody) {
    box2d->DestroyBody(c.ownBody);
    c.ownBody = nullptr;
  }
  // Shapes go to the rigid body if there is one, else to the collider's own static body, else to
  // the shared ground. FrameFor makes the same choice, and the two must agree or the shape lands
  // in the wrong place.
  b2Body* target = b ? b->body : c.ownBody ? c.ownBody : ground;
  const Affine2 frame = FrameFor(c, b);
  ColliderGeometry geometry;
  c.Outline(geometry);
  MakeShapes(c, geometry, frame, [&](const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = kDensity;
    def.friction = kFriction;
    // Box2D detects overlaps of a sensor but gives it no collision response, which is what lets
    // bodies pass through triggers.
    def.isSensor = c.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixtures.push_back(target->CreateFixture(&def));
    GrowExtent(*c.fixtures.back());
  });
  c.body = b;
  if (b) b->attached.push_back(&c);
  // Recorded even when MakeShapes produced no fixture, so that Follow has a frame to compare the
  // next move with.
  c.builtFrame = frame;
}

void PhysicsWorld::Unbuild(Collider& c) {
  // The body is taken from the fixture, since it may be a rigid body, the collider's own body or
  // the ground. The own body itself is kept for the next Build.
  for (b2Fixture* f : c.fixtures) f->GetBody()->DestroyFixture(f);
  c.fixtures.clear();
  if (c.body) std::erase(c.body->attached, &c);
  c.body = nullptr;
}

template <class Emit>
void PhysicsWorld::MakeShapes(Collider& c, const ColliderGeometry& g, const Affine2& frame,
                              Emit&& emit) {
  auto warn = [&c](const std::string& problem) {
    // One message per collider: the first problem sets the flag and later ones stay quiet, even if
    // they differ. Otherwise a shape rebuilt on each move would flood the log.
    if (c.outlineWarned) return;
    c.outlineWarned = true;
    Log(c.GetType().name + " on '" + c.Owner()->name + "': " + problem);
  };
  if (!WithinReach(c)) {
    warn("the shape reaches beyond " + std::to_string(static_cast<int>(kReach)) +
         " units from the origin, farther than the physics holds; it collides with nothing");
    return;
  }
  switch (g.kind) {
    case ColliderGeometry::Kind::Circle: {
      const Vec2 centre = frame.Apply(g.points.at(0));
      const float radius = g.radius * frame.MaxScale();
      // A radius of zero, a negative one or one below the weld distance gives no fixture and no
      // message.
      if (!Finite(centre) || !std::isfinite(radius) || radius < kWeldDistance) return;
      b2CircleShape shape;
      shape.m_p = ToB2(centre);
      shape.m_radius = radius;
      emit(shape);
      return;
    }
    case ColliderGeometry::Kind::Polygon: {
      // The outline is split in local units, before the frame is applied, so how it is divided
      // does not depend on scale or rotation.
      auto pieces = ConvexPieces(g.points, b2_maxPolygonVertices);
      if (pieces.empty()) {
        // No pieces can mean no area or a crossing outline, and the hull tells which. Points on
        // one line leave fewer than three hull corners, while a bow tie leaves the four corners of
        // its surrounding shape.
        std::vector<Vec2> hull = ConvexHull(g.points);
        if (hull.size() < 3) {
          warn("the outline encloses no area; it collides with nothing");
          return;
        }
        warn("the outline crosses itself; its convex hull is used instead");
        pieces = ConvexPieces(hull, b2_maxPolygonVertices);
      }
      for (const auto& piece : pieces) {
        std::vector<Vec2> corners;
        for (Vec2 p : piece) corners.push_back(frame.Apply(p));
        // Mirroring, as under scale (-1, 1), turns a counter-clockwise piece clockwise. The hull
        // taken in Weldable restores the order, and corners that the scale has pushed together are
        // merged there.
        corners = Weldable(corners);
        if (corners.empty()) continue;  // too small at this scale
        std::vector<b2Vec2> v;
        for (Vec2 p : corners) v.push_back(ToB2(p));
        b2PolygonShape shape;
        shape.Set(v.data(), static_cast<int32>(v.size()));
        // No skin: queries and resting contacts use the outline as drawn.
        shape.m_radius = 0;
        emit(shape);
      }
      return;
    }
    case ColliderGeometry::Kind::Path: {
      if (g.points.size() < 2) {
        warn("an edge needs at least two points");
        return;
      }
      // Each neighbouring pair of points makes one fixture, so three points give two edges. The
      // last point is not joined to the first.
      for (std::size_t i = 0; i + 1 < g.points.size(); ++i) {
        const Vec2 a = frame.Apply(g.points[i]), b = frame.Apply(g.points[i + 1]);
        // Box2D cannot work with an edge of nearly no length, so a repeated point costs just that
        // segment and its neighbours remain.
        if (!Finite(a) || !Finite(b) || (b - a).Length() < b2_linearSlop) continue;
        b2EdgeShape shape;
        shape.SetTwoSided(ToB2(a), ToB2(b));
        shape.m_radius = 0;
        emit(shape);
      }
      return;
    }
  }
}

void PhysicsWorld::GrowExtent(const b2Fixture& f) {
  const b2AABB& box = f.GetAABB(0);
  const Vec2 lo = FromB2(box.lowerBound), hi = FromB2(box.upperBound);
  // The first box is taken as it is, and later ones widen it. Nothing shrinks the extent when
  // fixtures move away or go, so it may be larger than needed. RaycastAll loses no hits by that,
  // only some precision.
  extentMin = hasExtent ? Vec2{std::min(extentMin.x, lo.x), std::min(extentMin.y, lo.y)} : lo;
  extentMax = hasExtent ? Vec2{std::max(extentMax.x, hi.x), std::max(extentMax.y, hi.y)} : hi;
  hasExtent = true;
}

void PhysicsWorld::GrowExtent(const b2Body& body) {
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) GrowExtent(*f);
}

// ---- bodies ------------------------------------------------------------------------------------

void PhysicsWorld::ApplySettings(RigidBody& b) {
  b2Body& body = *b.body;
  const b2BodyType type = b.bodyType == BodyType::Kinematic ? b2_kinematicBody
                          : b.bodyType == BodyType::Static  ? b2_staticBody
                                                            : b2_dynamicBody;
  // FixedStep runs this for each body before simulating, so a setting assigned on the component
  // counts from the next step. Comparing first leaves unchanged bodies untouched.
  if (body.GetType() != type) body.SetType(type);
  if (body.GetGravityScale() != b.gravityScale) body.SetGravityScale(b.gravityScale);
  if (body.GetLinearDamping() != b.linearDrag) body.SetLinearDamping(b.linearDrag);
  if (body.GetAngularDamping() != b.angularDrag) body.SetAngularDamping(b.angularDrag);
  if (body.IsFixedRotation() != b.freezeRotation) body.SetFixedRotation(b.freezeRotation);
}

void PhysicsWorld::WriteBack(RigidBody& b) {
  if (b.body->GetType() == b2_staticBody) return;
  const Vec2 p = FromB2(b.body->GetPosition());
  const float angle = b.body->GetAngle();
  // A body that has not moved leaves its transform alone, which spares notifications and rounding
  // from repeated conversion.
  if (p == b.syncedPosition && angle == b.syncedAngle) return;
  Transform& t = b.GetTransform();
  writingBack = &t;
  // The simulation knows nothing of depth or of turns about x and y, so z and the other two angles
  // are carried over from the transform.
  t.SetPosition({p.x, p.y, t.Position().z});
  if (angle != b.syncedAngle) {
    Vec3 e = t.EulerAngles();
    e.z = angle * mathf::kRad2Deg;
    t.SetEulerAngles(e);
  }
  writingBack = nullptr;
  t.NotifyOnChange(this);
  // With the written pose recorded as synced, Follow does not take the body's own motion for a
  // move by the game. SamePose's tolerance absorbs the rounding between radians and degrees.
  b.syncedPosition = p;
  b.syncedAngle = angle;
}

void PhysicsWorld::FixedStep() {
  // Edits and moves made since the last step have to reach Box2D before it simulates, or it would
  // work with old shapes and poses.
  Sync();
  for (RigidBody* b : bodies) ApplySettings(*b);
  box2d->SetGravity(ToB2(gravity));
  box2d->Step(Time::FixedDeltaTime(), kVelocityIterations, kPositionIterations);
  for (RigidBody* b : bodies) {
    WriteBack(*b);
    if (b->body->GetType() != b2_staticBody) GrowExtent(*b->body);
  }
  // Objects below the bodies that moved: their own bodies follow before contacts are taken.
  Sync();
  // Messages go out last, once the loops over bodies are done and all poses are settled, because a
  // handler may add, remove or move bodies and colliders.
  Report(TouchingPairs());
}

// ---- contacts ----------------------------------------------------------------------------------

std::vector<PhysicsWorld::Contact> PhysicsWorld::TouchingPairs() {
  std::vector<Contact> found;
  for (RigidBody* b : bodies) {
    // Static bodies start no search, but a moving body still finds them. Pairs are searched here
    // rather than read from Box2D's contacts, which leave out pairs without a dynamic body, such
    // as a kinematic one against a wall.
    if (b->body->GetType() == b2_staticBody) continue;
    for (Collider* c : b->attached)
      for (b2Fixture* f : c->fixtures) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, b->body->GetTransform(), 0);
        Query(*box2d, FromB2(box.lowerBound), FromB2(box.upperBound), [&](b2Fixture* g) {
          Collider* o = ColliderOf(g);
          // Colliders riding on the same rigid body do not touch each other in the sense of
          // messages. A static collider has a null body and passes this test.
          if (o == c || o->body == b) return;
          // The box query gives candidates whose boxes meet; this tests the shapes themselves.
          if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                             g->GetBody()->GetTransform()))
            return;
          const bool trigger = c->isTrigger || o->isTrigger;
          // The earlier created collider comes first whichever side found the pair, so both
          // findings compare equal. The fixtures are swapped along with it, keeping fixtureA on a.
          if (Earlier(c, o)) found.push_back({c, o, trigger, f, g});
          else found.push_back({o, c, trigger, g, f});
        });
      }
  }
  std::sort(found.begin(), found.end(), Before);
  // A pair is found once per fixture pair and once from each side when both sides move.
  found.erase(std::unique(found.begin(), found.end(),
                          [](const Contact& x, const Contact& y) {
                            return !Before(x, y) && !Before(y, x);
                          }),
              found.end());
  return found;
}

bool PhysicsWorld::Before(const Contact& x, const Contact& y) {
  if (x.a != y.a) return Earlier(x.a, y.a);
  if (x.b != y.b) return Earlier(x.b, y.b);
  // Being a trigger is part of a pair's identity. If a touching pair changes from trigger to
  // solid, the old entry ends with a trigger exit and a new one begins with a collision enter.
  return x.trigger < y.trigger;
}

void PhysicsWorld::Report(const std::vector<Contact>& now) {
  struct Message {
    // Messages hold Refs rather than plain pointers, since a handler run for one message may
    // destroy a collider named in a later one.
    Ref<Collider> a, b;
    bool trigger;
    Vec2 point;
  };
  std::vector<Message> exits, enters, stays;
  // Both lists are sorted: walk them side by side.
  std::size_t i = 0, j = 0;
  while (i < touching.size() || j < now.size()) {
    // The smaller entry of the two lists is handled first. With P and Q touching before and Q and
    // R now, P has ended, Q lasts and R is new. Solid pairs send a message only when they begin.
    if (j == now.size() || (i < touching.size() && Before(touching[i], now[j]))) {
      const Contact& t = touching[i++];
      if (t.trigger) exits.push_back({t.a, t.b, true, {}});
    } else if (i == touching.size() || Before(now[j], touching[i])) {
      const Contact& n = now[j++];
      // The point is worked out now, before any handler runs, because a handler could destroy the
      // fixtures it is taken from.
      enters.push_back({n.a, n.b, n.trigger,
                        n.trigger ? Vec2{} : MeetingPoint(*n.fixtureA, *n.fixtureB)});
    } else {
      const Contact& n = now[j++];
      ++i;
      if (n.trigger) stays.push_back({n.a, n.b, true, {}});
    }
  }
  // Replaced before the messages are sent: a handler that destroys a collider leads to Forget,
  // which must clean the current list. Assigned afterwards, now would bring the dead pointer back.
  touching = now;

  auto both = [](const Message& m, auto&& call) {
    Tell(m.a, m.b, call);
    Tell(m.b, m.a, call);
  };
  for (const Message& m : exits)
    both(m, [](Component& x, Collider&, Collider& other) { x.OnTriggerExit(&other); });
  for (const Message& m : enters) {
    if (m.trigger) {
      both(m, [](Component& x, Collider&, Collider& other) { x.OnTriggerEnter(&other); });
    } else {
      both(m, [&m](Component& x, Collider& own, Collider& other) {
        x.OnCollisionEnter(Collision{&other, &own, m.point});
      });
    }
  }
  for (const Message& m : stays)
    both(m, [](Component& x, Collider&, Collider& other) { x.OnTriggerStay(&other); });
}

// ---- queries -----------------------------------------------------------------------------------

bool PhysicsWorld::WithinReach(const Collider& collider) {
  const Bounds covered = collider.WorldBounds();
  // Both opposite corners of the world box have to be within reach, so a large shape centred near
  // the origin can still fail.
  return WithinReach(covered.min.xy()) && WithinReach(covered.max.xy());
}

std::vector<Collider*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius,
                                                      unsigned layerMask) {
  Sync();
  std::vector<Collider*> found;
  if (!Finite(center) || !std::isfinite(radius)) return found;
  b2CircleShape probe;
  probe.m_p = ToB2(center);
  // A negative radius is treated as zero, which makes the probe a single point.
  probe.m_radius = std::max(radius, 0.0f);
  const Vec2 reach{probe.m_radius, probe.m_radius};
  const b2Transform identity = Identity();
  Query(*box2d, center - reach, center + reach, [&](b2Fixture* f) {
    Collider* c = ColliderOf(f);
    // The box query can return fixtures that are merely near, so the exact overlap test decides.
    // The probe already stands at its world position, hence the identity transform.
    if (OnLayer(*c, layerMask) &&
        b2TestOverlap(&probe, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
      found.push_back(c);
  });
  SortByCreation(found);
  return found;
}

std::vector<Collider*> PhysicsWorld::OverlapPointAll(Vec2 point, unsigned layerMask) {
  Sync();
  std::vector<Collider*> found;
  if (!Finite(point)) return found;
  Query(*box2d, point, point, [&](b2Fixture* f) {
    Collider* c = ColliderOf(f);
    // Box2D's TestPoint is false for edge shapes, so an edge collider is not found here even by a
    // point on its line.
    if (OnLayer(*c, layerMask) && f->TestPoint(ToB2(point))) found.push_back(c);
  });
  SortByCreation(found);
  return found;
}

Collider* PhysicsWorld::OverlapPoint(Vec2 point, unsigned layerMask) {
  std::vector<Collider*> found = OverlapPointAll(point, layerMask);
  // Among several colliders at the point, the earliest created one is returned.
  return found.empty() ? nullptr : found.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction,
                                                 unsigned layerMask) {
  const float length = direction.Length();
  // Written as a negated comparison so that a NaN length is rejected along with zero.
  if (!(length > 0) || !std::isfinite(length) || !Finite(origin)) return {};
  const Vec2 along = direction / length;
  std::vector<RaycastHit> hits;
  // Box2D reports no hit for a circle or polygon that contains the start of the ray, so those are
  // added here at distance 0, with a normal facing back along the ray. The call also runs Sync,
  // which must happen before the extent is read below.
  for (Collider* c : OverlapPointAll(origin, layerMask)) hits.push_back({c, origin, along * -1.0f, 0});
  if (hasExtent) {
    // Only the stretch of the ray across the fixtures' box goes to Box2D: it reports hits as a
    // fraction of the segment, so a needlessly long one loses precision, and one from beyond the
    // floats' reach would have no length left at all.
    constexpr float kMargin = 1;
    const Vec2 lo{std::max(extentMin.x, -kReach) - kMargin,
                  std::max(extentMin.y, -kReach) - kMargin};
    const Vec2 hi{std::min(extentMax.x, kReach) + kMargin, std::min(extentMax.y, kReach) + kMargin};
    // Box2D's own test of a segment it can follow.
    if (const std::optional<Crossing> across = CrossBox(origin, along, lo, hi);
        across && (ToB2(across->to) - ToB2(across->from)).LengthSquared() > 0) {
      // Box2D's fraction counts along the clipped stretch, not from the ray's origin. Entering at
      // 9 with a span of 2, a fraction of 0.25 means a distance of 9 + 0.5 = 9.5.
      const double span = (across->to - across->from).Length();
      RayCallback callback(
          [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
            Collider* c = ColliderOf(f);
            // From the far end of the floats the distance may be more than a float holds.
            const double distance = std::min(across->enter + fraction * span,
                                             double{std::numeric_limits<float>::max()});
            if (OnLayer(*c, layerMask))
              hits.push_back({c, FromB2(point), FromB2(normal), static_cast<float>(distance)});
          });
      box2d->RayCast(&callback, ToB2(across->from), ToB2(across->to));
    }
  }
  // One hit per collider, its nearest; then nearest first.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
    if (x.collider != y.collider) return Earlier(x.collider, y.collider);
    return x.distance < y.distance;
  });
  // Sorted by collider and then by distance, the first hit in each group is the nearest, and
  // unique keeps the first.
  hits.erase(std::unique(hits.begin(), hits.end(),
                         [](const RaycastHit& x, const RaycastHit& y) {
                           return x.collider == y.collider;
                         }),
             hits.end());
  // The stable sort leaves hits at equal distance in creation order, so the result does not depend
  // on the order in which Box2D reported them.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
    return x.distance < y.distance;
  });
  return hits;
}

}  // namespace cb
