// Registers every game behaviour type with the engine's type registry.
#include "app/game_registry.h"

#include "core/camera_controller.h"
#include "core/game_manager.h"
#include "core/main_script.h"
#include "platform/type_registry.h"

namespace cb {

void RegisterGameTypes() {
  TypeRegistry::Register<GameManager>();
  TypeRegistry::Register<MainScript>();
  TypeRegistry::Register<CameraController>();
}

}  // namespace cb
