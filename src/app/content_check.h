#pragma once
// What `chalkboard --check-scenes` reports, and what keeps the game from starting: every problem
// of the scene and prefab files, of the sprite definitions and of the animation files, and what
// the game needs of its content as a whole: every scene of the scene catalogue, and task keys of
// its own for each location's checklist.

#include <string>
#include <string_view>
#include <vector>

namespace cb {

class SceneLoader;

/// Every problem of the content that `loader` reads, one line each, naming the file (and the
/// object and field where there is one). The asset libraries must point at the same content.
std::vector<std::string> ContentProblems(const SceneLoader& loader);

/// What keeps the game from starting at `scene`: the problems of that scene's file and of the
/// prefabs it builds, of `fallback`'s (the scene a scene that can't be built later leads back
/// to), of the scenes the game opens by name, and of the sprite and animation definitions.
/// Every other scene is checked by the loader when it is opened.
std::vector<std::string> LaunchProblems(const SceneLoader& loader, std::string_view scene,
                                        std::string_view fallback);

/// A location needs at least this many things to drag to be worth playing in.
inline constexpr int kFewestThingsToDrag = 20;

/// What `--check-scenes` tells of content that has no problems.
struct ContentReport {
  /// For each location of the catalogue, in catalogue order, how much a child finds to play
  /// with there: "<scene>: <n> things to drag, <m> characters". A thing to drag is one the
  /// room keeps in its save file (characters and dirt aside).
  std::vector<std::string> locations;
  /// What the content gets away with but a child would not, one line each starting with
  /// "warning: ": a touch area smaller than a small finger; a location with fewer than
  /// kFewestThingsToDrag things to drag; a prefab or a component type that only scenes no
  /// child reaches use (the scenes of the catalogue are reached, and those their buttons and
  /// Back keys name).
  std::vector<std::string> warnings;
};
ContentReport ReportContent(const SceneLoader& loader);

}  // namespace cb
