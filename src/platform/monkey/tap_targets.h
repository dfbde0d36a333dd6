#pragma once
// What a tap could reach on screen right now, found without knowing the game: the usable
// user-interface controls that are on top at their centre, and the colliders whose centre is on
// screen and not covered by the user interface. The monkey aims at these, and its probe asks
// whether any is left for the child.

#include <string>
#include <vector>

#include "platform/base/math.h"

namespace cb {

class World;

class SceneObject;

struct TapTarget {
  enum class Kind { Control, Collider };
  Kind kind = Kind::Control;
  /// Screen pixels, origin bottom left.
  Vec2 screen;
  /// The object's name, for messages.
  std::string name;
  /// The object of the control or collider, for the game to judge; valid for this frame.
  const SceneObject* object = nullptr;
  /// How often the monkey aims at it compared with a plain target (1).
  float appeal = 1;
  /// A tap on it leaves the scene: taps anywhere keep clear of it.
  bool leaves = false;
};

/// Every target of `world` in scene order, controls first.
std::vector<TapTarget> FindTapTargets(World& world);

}  // namespace cb
