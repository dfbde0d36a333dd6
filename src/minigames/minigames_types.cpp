#include "minigames/minigames_types.h"

#include "platform/type_registry.h"

namespace cb {

void RegisterMinigameTypes() {}

}  // namespace cb
