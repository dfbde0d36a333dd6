/*
 * Keeps a scene object's placement as local values and derives world values from them on demand. A
 * setter writes a local value and marks the subtree stale; the next world read goes up through the
 * parents and recomputes what is stale. One rule holds this together: everything below a stale
 * transform is stale too, so marking can stop early. Reparenting and sibling order work on one
 * list, the parent's children or the world's roots.
 */
#include "platform/scene/transform.h"

#include <algorithm>

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace cb {

namespace {
// A scale of 0 has no inverse. Giving 0 instead avoids the division, and a point on a flattened
// axis reads back as 0.
float SafeInverse(float s) { return s == 0 ? 0 : 1 / s; }
}  // namespace

void Transform::MarkStale() {
  if (stale) return;  // its subtree is stale already
  stale = true;
  if (TransformObserver* o = observer) {
    // Cleared before the call, so one registration gives one notice.
    observer = nullptr;
    o->TransformChanged(*this);
  }
  for (Transform* c : children) c->MarkStale();
}

void Transform::Refresh() const {
  if (!stale) return;
  if (parent) {
    // The parent comes first: its world values feed the lines below, and a fresh transform must
    // never sit under a stale one.
    parent->Refresh();
    worldRotation = parent->worldRotation * localRotation;
    worldScale = Vec3::Scale(parent->worldScale, localScale);
    worldPosition = parent->worldPosition +
                    parent->worldRotation * Vec3::Scale(parent->worldScale, localPosition);
  } else {
    worldRotation = localRotation;
    worldScale = localScale;
    worldPosition = localPosition;
  }
  stale = false;
}

void Transform::NotifyOnChange(TransformObserver* newObserver) {
  // Only a fresh transform goes stale again, so the next change is seen.
  Refresh();
  observer = newObserver;
}

Vec3 Transform::Position() const {
  Refresh();
  return worldPosition;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Refresh();
  Vec3 local = worldRotation.Inverse() * (world - worldPosition);
  return {local.x * SafeInverse(worldScale.x), local.y * SafeInverse(worldScale.y),
          local.z * SafeInverse(worldScale.z)};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Refresh();
  return worldPosition + worldRotation * Vec3::Scale(worldScale, local);
}

void Transform::SetPosition(Vec3 world) {
  SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

void Transform::SetLocalPosition(Vec3 local) {
  localPosition = local;
  stale = false;  // let MarkStale walk the subtree
  MarkStale();
}

Quat Transform::Rotation() const {
  Refresh();
  return worldRotation;
}

void Transform::SetRotation(Quat world) {
  SetLocalRotation(parent ? parent->Rotation().Inverse() * world : world);
}

void Transform::SetLocalRotation(Quat local) {
  localRotation = local.Normalized();
  stale = false;
  MarkStale();
}

void Transform::SetLocalScale(Vec3 scale) {
  localScale = scale;
  stale = false;
  MarkStale();
}

Vec3 Transform::LossyScale() const {
  Refresh();
  return worldScale;
}

std::vector<Transform*>& Transform::SiblingList() const {
  return parent ? parent->children : owner.GetWorld().roots;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == this || (newParent && newParent->IsChildOf(this))) return;  // no cycles
  // World values are read before the move, while they still derive from the old parent.
  Vec3 p = Position();
  Quat r = Rotation();
  Vec3 s = LossyScale();
  auto& from = SiblingList();
  from.erase(std::find(from.begin(), from.end(), this));
  parent = newParent;
  SiblingList().push_back(this);
  if (worldPositionStays) {
    Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
    // A world scale of 2 under a parent scaled by 4 becomes 0.5 locally.
    localScale = {s.x * SafeInverse(ps.x), s.y * SafeInverse(ps.y), s.z * SafeInverse(ps.z)};
    localRotation = parent ? (parent->Rotation().Inverse() * r).Normalized() : r;
    localPosition = parent ? parent->InverseTransformPoint(p) : p;
  }
  stale = false;
  MarkStale();
  // The new ancestors may be active where the old ones were not, or the reverse, so the lifecycle
  // state is worked out again.
  owner.GetWorld().RefreshSubtree(owner);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children[static_cast<std::size_t>(index)];
}

int Transform::SiblingIndex() const {
  auto& list = SiblingList();
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = SiblingList();
  list.erase(std::find(list.begin(), list.end(), this));
  // Clamped after the erase, when the list is one shorter: among three siblings, index 3 becomes
  // 2, which is the end.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

// Follows the first child that matches each name and never goes back to try a namesake: "a/b"
// gives null if the first "a" has no "b". An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children)
      if (c->owner.name == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent)
    if (t == ancestor) return true;
  return false;
}

}  // namespace cb
