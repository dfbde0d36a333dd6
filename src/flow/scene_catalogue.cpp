/*
 * Compares the whole name with the active scene's, case included.
 */
#include "flow/scene_catalogue.h"

#include "platform/scene/world.h"

namespace cb {

bool SceneCatalogue::IsActive(std::string_view sceneName) {
  return World::Current().ActiveSceneName() == sceneName;
}

}  // namespace cb
