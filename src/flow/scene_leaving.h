#pragma once
// What the ways out of a location do before the scene changes: mark the scene as saved, make
// the lockers ready to be saved, and save the scene through its state saver; and what closing
// the app keeps of the room. Leaving, once
// begun, finishes: it runs where nothing in the room can stop it.

#include <vector>

#include "platform/base/object.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace cb::SceneLeaving {

/// Starts `leaving`, the routine that takes the child out of the scene, on an object of its
/// own (a block of the room hides the buttons that start it, and would end it with them), and
/// blocks the room so that nothing else begins meanwhile. A scene is left once: while a leaving
/// runs, a later one is dropped and this answers false.
bool Begin(Routine leaving);
/// Whether leaving this scene has begun.
bool HasBegun();

/// Writes 1 to the active scene's scene-saved flag.
void MarkSceneSaved();
/// Each locker's locker behaviour is switched on and the colliders of its children 0 and 1
/// off, in list order.
void ReadyLockers(const std::vector<Ref<SceneObject>>& lockers);
/// Saves the scene through its state saver; a scene without one saves nothing.
void SaveSceneState();
/// What closing the app or sending it to the background keeps of the room, as the home and next
/// buttons do: the scene-saved flag, then the scene through its state saver. A scene without a
/// state saver, or whose saver has not started yet, has nothing to keep, and its flag is left
/// as it is.
void SaveRoom();

}  // namespace cb::SceneLeaving
