#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// World values are derived lazily and cached; changing a local value or the parent marks the
// whole subtree stale.

#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace cb {

class SceneObject;
class Transform;

/// Told when a watched transform's world position, rotation or scale changes (see
/// Transform::NotifyOnChange). It must not read or change transforms while being told.
class TransformObserver {
 public:
  virtual void TransformChanged(Transform& transform) = 0;

 protected:
  ~TransformObserver() = default;
};

class Transform {
 public:
  explicit Transform(SceneObject& owner_) : owner(owner_) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Owner() const { return owner; }

  /// World position in world units.
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Vec3 LocalPosition() const { return localPosition; }
  void SetLocalPosition(Vec3 local);

  /// World rotation.
  Quat Rotation() const;
  void SetRotation(Quat world);
  Quat LocalRotation() const { return localRotation; }
  void SetLocalRotation(Quat local);
  /// World rotation as Euler degrees (z, then x, then y), each in [0, 360).
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  Vec3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

  Vec3 LocalScale() const { return localScale; }
  void SetLocalScale(Vec3 scale);
  /// The product of the scales from the root down to this transform.
  Vec3 LossyScale() const;

  /// A point in this transform's local space, in world space; and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  Transform* Parent() const { return parent; }
  /// Moves this transform under `newParent` (or to the root when null), keeping its world
  /// position, rotation and scale when `worldPositionStays`. It becomes the last child.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children; }
  /// The position among the parent's children (or among the scene's roots).
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// The direct child named `name`, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;

  /// Tells `observer` once, at the next change of this transform's world values (an ancestor's
  /// change included); call again after each notice to keep watching. Null stops the watch.
  void NotifyOnChange(TransformObserver* observer);

 private:
  friend class SceneObject;
  friend class World;
  void MarkStale();
  void Refresh() const;
  std::vector<Transform*>& SiblingList() const;

  SceneObject& owner;
  Transform* parent = nullptr;
  std::vector<Transform*> children;
  Vec3 localPosition;
  Quat localRotation;
  Vec3 localScale{1, 1, 1};
  TransformObserver* observer = nullptr;

  mutable bool stale = true;
  mutable Vec3 worldPosition;
  mutable Quat worldRotation;
  mutable Vec3 worldScale{1, 1, 1};
};

}  // namespace cb
