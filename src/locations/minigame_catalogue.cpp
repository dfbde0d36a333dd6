/*
 * Looks mini-games up in a constant table by template name and finds their controllers by type
 * name, so a caller can start one through CallMethod without knowing its class. OpenController
 * chains the other two lookups, using the same name for the table row and for the scene object.
 */
#include "locations/minigame_catalogue.h"

#include <array>

#include "platform/scene/world.h"

namespace cb {

namespace {
// The array size is written out, so it must grow with each added row. A size larger than the rows
// would leave an entry with an empty name, which Find would return for an empty string.
constexpr std::array<MinigameCatalogue::Entry, 8> kMinigames = {{
    {"PuzzleObject", "PuzzleScript", "InitializeSelection", true},
    {"AlphabetObject", "AlphabetScript", "InitializeGame", true},
    {"PaintObject", "PaintScript", "InitializeSelection", true},
    {"VolcanoExperiment", "VolcanoExperimentScript", "InitializeGame", true},
    {"SlimExperiment", "SlimeMakingScript", "InitializeGame", true},
    {"BalloonExperiment", "BalloonInflationExperiment", "InitializeGame", true},
    {"RollerCoasterObject", "RollercoasterScript", "InitializeGame", false},
    {"PlantingPopUp", "CultivationScript", "InitializeGame", true},
}};
}  // namespace

std::span<const MinigameCatalogue::Entry> MinigameCatalogue::All() { return kMinigames; }

const MinigameCatalogue::Entry* MinigameCatalogue::Find(std::string_view minigameName) {
  for (const Entry& entry : kMinigames)
    if (entry.name == minigameName) return &entry;
  return nullptr;
}

Component* MinigameCatalogue::ControllerOn(const SceneObject& object, std::string_view controller) {
  for (Component* c : object.GetComponents<Component>())
    if (c->GetType().name == controller) return c;
  return nullptr;
}

Component* MinigameCatalogue::OpenController(std::string_view minigameName) {
  const Entry* entry = Find(minigameName);
  if (!entry) return nullptr;
  SceneObject* open = World::Current().Find(minigameName);
  return open ? ControllerOn(*open, entry->controller) : nullptr;
}

}  // namespace cb
