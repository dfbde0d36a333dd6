#pragma once
// The mini-games that open from entry objects in the rooms, by the name of their template (the
// name the clone keeps, and the key of the mini-game's flag): which controller runs each one,
// what the entry calls on it once the clone exists, and whether the camera is forced to the
// mini-game's aspect. Controllers are reached by their type name, so a location only needs its
// mini-games to exist.

#include <span>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace cb::MinigameCatalogue {

struct Entry {
  std::string_view name;
  std::string_view controller;
  std::string_view initialisation;
  bool forcesCameraAspect;
};

/// Every mini-game that opens from an entry object.
std::span<const Entry> All();
/// The entry of the mini-game named `minigameName`, or null for any other name.
const Entry* Find(std::string_view minigameName);
/// The controller of type `controller` on `object` (the mini-game object), or null.
Component* ControllerOn(const SceneObject& object, std::string_view controller);
/// The live controller of the mini-game named `minigameName`: the one on the active object of
/// that name (its clone), or null when none is open.
Component* OpenController(std::string_view minigameName);

}  // namespace cb::MinigameCatalogue
