#pragma once
// Delivery of an engine message (pointer, trigger, collision) to the components of one object.

#include <vector>

#include "platform/base/object.h"
#include "platform/scene/scene_object.h"

namespace cb {

/// Calls `call` on every enabled component of `object` that is not being destroyed. The list is
/// taken first: components added by a call wait for the next message, and one disabled by an
/// earlier call is skipped.
template <class Call>
void SendToComponents(const SceneObject& object, Call&& call) {
  std::vector<Ref<Component>> receivers;
  receivers.reserve(object.Components().size());
  for (const auto& c : object.Components()) receivers.emplace_back(c.get());
  for (const Ref<Component>& r : receivers)
    if (Component* c = r.Get(); c && c->IsActiveAndEnabled() && !c->IsDestroyed()) call(*c);
}

}  // namespace cb
