/*
 * Asks the world for the active scene at every call.
 */
#include "flow/scene_catalogue.h"

#include "platform/world.h"

namespace cb {

bool SceneCatalogue::IsActive(std::string_view sceneName) {
  return World::Current().ActiveSceneName() == sceneName;
}

}  // namespace cb
