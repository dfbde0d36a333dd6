#pragma once
// What the monkey cannot know about a game from the engine alone: which of the game's input
// locks are held right now, whether a long animation excuses them, and whether the child has a
// way back. The game plugs its answers in; the engine's monkey times them.

#include <string>
#include <vector>

namespace cb {

/// An input lock the game holds now.
struct HeldLock {
  std::string name;
  /// Held on purpose while the child has something in front to answer (a pop-up that pauses,
  /// a mini-game that blocks the room): stuck only when nothing on screen takes a tap.
  bool waitsForChild = false;
};

class MonkeyWatch {
 public:
  virtual ~MonkeyWatch() = default;
  /// The locks held now; empty when every one is released.
  virtual std::vector<HeldLock> HeldLocks() const = 0;
  /// Whether a known long animation (a loading screen) runs and may hold locks longer.
  virtual bool LongAnimationRunning() const = 0;
  /// Whether the Back key leads somewhere now. Without it, a usable control on screen (a
  /// pop-up's close button) is the way back the monkey asks for.
  virtual bool WayBackReachable() const = 0;
};

}  // namespace cb
