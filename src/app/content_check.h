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

/// What the content gets away with but a child would not: in each scene of the catalogue, a
/// touch area smaller than a small finger. One line each, naming the scene and the object.
std::vector<std::string> ContentWarnings(const SceneLoader& loader);

}  // namespace cb
