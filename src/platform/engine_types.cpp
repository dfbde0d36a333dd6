/*
 * Registers the camera and sprite renderer types with the type registry.
 */
#include "platform/camera.h"
#include "platform/sprite_renderer.h"
#include "platform/type_registry.h"

namespace cb {

void RegisterEngineTypes() {
  TypeRegistry::Register<Camera>();
  TypeRegistry::Register<SpriteRenderer>();
}

}  // namespace cb
