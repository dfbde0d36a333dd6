#pragma once
// A named node of the scene tree with a tag, a physics layer, an active flag, a transform and
// attached components. Scene objects are created and owned by the World.

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/base/object.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace cb {

class World;

class SceneObject : public Object {
 public:
  explicit SceneObject(World& world, std::string name = "New Object");
  ~SceneObject() override;

  std::string name;
  std::string tag = "Untagged";
  /// Physics layer number (see physics_layers.h for names); 0 is "Default".
  int layer = 0;
  Transform transform{*this};

  World& GetWorld() const { return world; }

  bool ActiveSelf() const { return activeSelf; }
  /// Active, and every ancestor active.
  bool ActiveInHierarchy() const;
  /// Activation takes effect at once: components receive their calls before this returns.
  void SetActive(bool value);
  bool IsDestroyed() const { return destroyRequested; }

  SceneObject* Parent() const;
  int ChildCount() const { return transform.ChildCount(); }
  SceneObject* GetChild(int index) const;
  /// A descendant by direct child name, or by a path of names separated by '/'.
  SceneObject* FindChild(std::string_view path) const;

  /// Adds a component of type T, which receives Awake and OnEnable at once if this is active.
  template <class T>
  T* AddComponent();
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  /// All components of type T on this object and its descendants, in hierarchy order.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  /// Runs a named operation on every component of this object that has it; false when none has.
  bool SendMessage(std::string_view method, const CallArgument& argument = {});
  /// Whether some component of this object has the named operation (SendMessage reaches it).
  bool HasOperation(std::string_view method) const;

 private:
  friend class World;
  friend class Component;
  void RefreshComponents();
  /// Visits components of type T depth-first until `visit` returns false; false when stopped.
  template <class T, class Visit>
  bool Walk(bool includeInactive, Visit& visit) const;

  World& world;
  bool activeSelf = true;
  bool destroyRequested = false;
  bool survivesSceneChange = false;
  bool freeing = false;
  std::vector<std::unique_ptr<Component>> components;
};

template <class T>
T* SceneObject::AddComponent() {
  return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

namespace detail {
/// `component` as a T, or null. Whether a type of component is a T is worked out once per
/// type and remembered: a failing dynamic_cast compares type names letter by letter, and
/// component lookups are everywhere in the game.
template <class T>
T* As(Component* component) {
  if constexpr (std::is_base_of_v<Component, T>) {
    static std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(*component);
    for (const auto& [t, is] : known)
      if (t == type) return is ? static_cast<T*>(component) : nullptr;
    T* t = dynamic_cast<T*>(component);
    known.emplace_back(type, t != nullptr);
    return t;
  } else {
    return dynamic_cast<T*>(component);
  }
}
}  // namespace detail

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components)
    if (auto* t = detail::As<T>(c.get()); t && !c->IsDestroyed()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components)
    if (auto* t = detail::As<T>(c.get()); t && !c->IsDestroyed()) found.push_back(t);
  return found;
}

template <class T, class Visit>
bool SceneObject::Walk(bool includeInactive, Visit& visit) const {
  for (const auto& c : components)
    if (auto* t = detail::As<T>(c.get()); t && !c->IsDestroyed())
      if (!visit(t)) return false;
  for (Transform* child : transform.Children()) {
    SceneObject& o = child->Owner();
    if ((includeInactive || o.ActiveSelf()) && !o.Walk<T>(includeInactive, visit)) return false;
  }
  return true;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  auto visit = [&](T* t) {
    found = t;
    return false;
  };
  if (includeInactive || ActiveInHierarchy()) Walk<T>(includeInactive, visit);
  return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  auto visit = [&](T* t) {
    found.push_back(t);
    return true;
  };
  if (includeInactive || ActiveInHierarchy()) Walk<T>(includeInactive, visit);
  return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->Parent())
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace cb
