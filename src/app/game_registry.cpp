// Registers every game behaviour type with the engine's type registry.
#include "app/game_registry.h"

#include "platform/type_registry.h"

namespace cb {

void RegisterGameTypes() {}

}  // namespace cb
