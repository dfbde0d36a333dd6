#pragma once
// What the ways out of a location do before the scene changes: mark the scene as saved, make
// the lockers ready to be saved, and save the scene through its state saver.

#include <vector>

#include "platform/object.h"
#include "platform/scene_object.h"

namespace cb::SceneLeaving {

/// Writes 1 to the active scene's scene-saved flag.
void MarkSceneSaved();
/// Each locker's locker behaviour is switched on and the colliders of its children 0 and 1
/// off, in list order.
void ReadyLockers(const std::vector<Ref<SceneObject>>& lockers);
/// Saves the scene through its state saver; a scene without one saves nothing.
void SaveSceneState();

}  // namespace cb::SceneLeaving
