/*
 * Switches components on and off and calls their operations by name through the type's reflection
 * data.
 */
#include "platform/scene/component.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace cb {

Transform& Component::GetTransform() const { return owner->transform; }

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  // The flag is stored first, so Refresh sees the new value.
  owner->GetWorld().Refresh(*this);
}

bool Component::CallMethod(std::string_view method, const CallArgument& argument) {
  const TypeInfo& info = GetType();
  const MethodInfo* m = info.FindMethod(method);
  if (!m) return false;
  m->call(info.self(this), argument);
  return true;
}

}  // namespace cb
