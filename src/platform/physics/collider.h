#pragma once
// The base of the 2D collider shapes (box, circle, polygon, edge). A collider exists for the
// physics world (queries, contacts, rigid bodies) while it is enabled and its object is active
// in the hierarchy. It follows its object's world transform, scale and parents included, and it
// moves with the rigid body on its object or on the nearest ancestor that has one; without one
// it is static.
//
// The shape fields (offset, size, radius, points, isTrigger) are ColliderFields: assigning one
// tells the physics world, which rebuilds the shape before its next query or step. Read them
// like the value (`Vec2 s = box->size;`, `box->size->x`); change them by assigning a whole new
// value (`box->size = {2, 1};`).

#include <utility>
#include <vector>

#include "platform/base/math.h"
#include "platform/physics/affine2.h"
#include "platform/render/renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/reflection.h"

class b2Body;
class b2Fixture;

namespace cb {

class Collider;
class PhysicsWorld;
class RigidBody;

/// A shape field of a collider: a value whose assignment reaches the physics world.
template <class T>
class ColliderField {
 public:
  ColliderField(Collider& owner_, T initial = T{}) : owner(owner_), value(std::move(initial)) {}
  ColliderField(const ColliderField&) = delete;
  ColliderField& operator=(const ColliderField& other) { return *this = other.value; }
  ColliderField& operator=(const T& newValue);

  const T& Get() const { return value; }
  operator const T&() const { return value; }
  const T* operator->() const { return &value; }

 private:
  Collider& owner;
  T value;
};

/// A collider's shape in its object's local space, in local units.
struct ColliderGeometry {
  enum class Kind { Circle, Polygon, Path };
  Kind kind = Kind::Polygon;
  /// Circle: its centre. Polygon: the outline, either winding, convex or not. Path: the line.
  std::vector<Vec2> points;
  float radius = 0;
};

class Collider : public Component {
 public:
  /// How scene-file messages name a collider of any shape.
  static constexpr const char* kTypeName = "Collider";

  /// Where the shape sits in the object's local space, local units.
  ColliderField<Vec2> offset{*this};
  /// Overlaps are reported as trigger messages and never block rigid bodies.
  ColliderField<bool> isTrigger{*this, false};

  /// The world box the shape covers, whether the collider is on or off.
  Bounds WorldBounds() const;
  /// Whether WorldBounds contains `point` (x and y); false while the collider is off.
  bool BoundsContain(Vec2 point) const;
  /// Whether the world boxes of both colliders meet; false while either is off.
  bool BoundsIntersect(const Collider& other) const;
  /// The rigid body this collider moves with; null while it is static or off.
  RigidBody* AttachedRigidBody() const { return body; }
  /// Colliders created later come later in query results.
  unsigned long long CreationIndex() const { return creationIndex; }
  /// Writes the shape in the object's local space into `out`.
  virtual void Outline(ColliderGeometry& out) const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  template <class R>
  static void ReflectBase(R& r) {
    r.Field("offset", &Collider::offset);
    r.Field("isTrigger", &Collider::isTrigger);
  }

 protected:
  Collider();

 private:
  template <class T>
  friend class ColliderField;
  friend class PhysicsWorld;
  void ShapeEdited();

  unsigned long long creationIndex;
  // The physics world's bookkeeping.
  PhysicsWorld* physics = nullptr;
  int slot = -1;
  RigidBody* body = nullptr;
  /// A static collider that has moved gets a static body of its own, which follows it.
  b2Body* ownBody = nullptr;
  std::vector<b2Fixture*> fixtures;
  /// The map from the outline's local space to the frame of the body it was built on.
  Affine2 builtFrame;
  bool editQueued = false;
  bool outlineWarned = false;
};

template <class T>
ColliderField<T>& ColliderField<T>::operator=(const T& newValue) {
  if (!(value == newValue)) {
    value = newValue;
    owner.ShapeEdited();
  }
  return *this;
}

/// Scene files and clones read and copy a shape field as its value.
template <class T>
struct FieldTraits<ColliderField<T>> {
  static void Read(ColliderField<T>& field, const nlohmann::json& j, LoadContext& c) {
    T v = field.Get();
    FieldTraits<T>::Read(v, j, c);
    field = v;
  }
  static void Copy(const ColliderField<T>& from, ColliderField<T>& to, CloneContext& c) {
    T v;
    FieldTraits<T>::Copy(from.Get(), v, c);
    to = v;
  }
};

}  // namespace cb
