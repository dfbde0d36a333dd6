#pragma once
// What a child touches must be big enough for a small finger: every draggable object, every
// character and every prop or entry that answers a tap has a touch area at least
// kSmallestTarget world units across (about 58 pixels at 1280x720).

#include <string>
#include <vector>

namespace cb {

class SceneObject;
class World;

namespace TouchTargets {

/// World units; the smallest width and height of a touch area.
inline constexpr float kSmallestTarget = 0.8f;

struct Small {
  /// The object, as a path of names from its root.
  std::string path;
  float width = 0, height = 0;
};

/// Whether `object` is dirt (dust, a cobweb, a stain): the save file keeps it like a draggable,
/// but only the cleaning tools touch it.
bool IsDirt(const SceneObject& object);

/// The touch areas of the built scene in `world` that are smaller than kSmallestTarget.
std::vector<Small> TooSmall(World& world);

}  // namespace TouchTargets
}  // namespace cb
