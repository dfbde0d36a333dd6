// Registers every game behaviour type with the engine's type registry, subsystem by subsystem,
// and the game's hook into every scene change.
#include "app/game_registry.h"

#include "core/core_types.h"
#include "core/input_locks.h"
#include "experiments/experiments_types.h"
#include "flow/flow_types.h"
#include "locations/locations_types.h"
#include "minigames/minigames_types.h"
#include "platform/scene/world.h"
#include "sandbox/sandbox_types.h"

namespace cb {

void RegisterGameTypes() {
  RegisterCoreTypes();
  RegisterFlowTypes();
  RegisterLocationTypes();
  RegisterExperimentTypes();
  RegisterMinigameTypes();
  RegisterSandboxTypes();
  World::sceneStarting = &InputLocks::ReleaseAll;
}

}  // namespace cb
