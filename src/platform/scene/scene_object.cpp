/*
 * Keeps an object's active flag and component list, and has the World refresh the components
 * affected when either changes. Parent and child lookups go through the transform, which holds the
 * hierarchy, and give back the owning object or null.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>

#include "platform/scene/world.h"

namespace cb {

SceneObject::SceneObject(World& world_, std::string name_) : name(std::move(name_)), world(world_) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->Parent())
    if (!o->activeSelf) return false;
  return true;
}

void SceneObject::SetActive(bool value) {
  if (activeSelf == value) return;
  // Set before the refresh, so that the World works from the new state.
  activeSelf = value;
  world.RefreshSubtree(*this);
}

SceneObject* SceneObject::Parent() const {
  return transform.Parent() ? &transform.Parent()->Owner() : nullptr;
}

SceneObject* SceneObject::GetChild(int index) const {
  Transform* t = transform.GetChild(index);
  return t ? &t->Owner() : nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  Transform* t = transform.Find(path);
  return t ? &t->Owner() : nullptr;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Owner and list entry are in place before Refresh, because Awake and OnEnable may run inside it
  // and use them.
  c->owner = this;
  components.push_back(std::move(component));
  world.Refresh(*c);
  return c;
}

bool SceneObject::SendMessage(std::string_view method, const CallArgument& argument) {
  bool received = false;
  // Index loop: an operation may add components.
  for (std::size_t i = 0; i < components.size(); ++i) {
    // Stays valid if the vector grows, since only the owning pointers move. The size is read again
    // each pass, so components added meanwhile get the message too.
    Component* c = components[i].get();
    if (!c->IsDestroyed() && c->CallMethod(method, argument)) received = true;
  }
  return received;
}

bool SceneObject::HasOperation(std::string_view method) const {
  return std::any_of(components.begin(), components.end(), [method](const auto& c) {
    return !c->IsDestroyed() && c->GetType().FindMethod(method);
  });
}

void SceneObject::RefreshComponents() {
  for (std::size_t i = 0; i < components.size(); ++i) world.Refresh(*components[i]);
}

}  // namespace cb
