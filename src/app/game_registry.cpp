// Registers every game behaviour type with the engine's type registry, subsystem by subsystem.
#include "app/game_registry.h"

#include "core/core_types.h"

namespace cb {

void RegisterGameTypes() { RegisterCoreTypes(); }

}  // namespace cb
