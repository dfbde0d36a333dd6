// Registers every game behaviour type with the engine's type registry, subsystem by subsystem.
#include "app/game_registry.h"

#include "core/core_types.h"
#include "flow/flow_types.h"
#include "locations/locations_types.h"
#include "minigames/minigames_types.h"

namespace cb {

void RegisterGameTypes() {
  RegisterCoreTypes();
  RegisterFlowTypes();
  RegisterLocationTypes();
  RegisterMinigameTypes();
}

}  // namespace cb
