#pragma once
// The scenes of the game and their numbers. LoadingScene.LoadScene takes a number; the loading
// screen maps it to a name here. The names are compared exactly and double as store keys (the
// scene-saved flag), so they are written only here.

#include <array>
#include <string_view>

namespace cb::SceneCatalogue {

inline constexpr std::string_view kMainMenu = "1. Main Menu Scene";
inline constexpr std::string_view kSelection = "2. Selection Scene";
inline constexpr std::string_view kClassroom = "3. Classroom Scene";
inline constexpr std::string_view kLockerRoom = "4. LockerRoom Scene";
inline constexpr std::string_view kLaboratory = "5. Laboratory Scene";
inline constexpr std::string_view kPlayground = "6. Playground Scene";
/// The loading screen has no number.
inline constexpr std::string_view kLoading = "LoadingScene";

/// Scene numbers 0 to 5, in order.
inline constexpr std::array<std::string_view, 6> kNumbered = {
    kMainMenu, kSelection, kClassroom, kLockerRoom, kLaboratory, kPlayground};
/// Every scene of the game: the numbered ones, then the loading screen.
inline constexpr std::array<std::string_view, 7> kAll = {
    kMainMenu, kSelection, kClassroom, kLockerRoom, kLaboratory, kPlayground, kLoading};

/// The name of scene `sceneNumber`; empty outside 0..5.
constexpr std::string_view SceneName(int sceneNumber) {
  if (sceneNumber < 0 || sceneNumber >= static_cast<int>(kNumbered.size())) return {};
  return kNumbered[static_cast<std::size_t>(sceneNumber)];
}

/// Whether the active scene is `sceneName`.
bool IsActive(std::string_view sceneName);

}  // namespace cb::SceneCatalogue
