#pragma once
// What the monkey cannot know about a game from the engine alone: which of the game's input
// locks are held right now, whether a long animation excuses them, and whether the child has a
// way back; which targets lead out of the scene and which are worth more taps; what the game's
// hints show the child (a tool and the dirt it cleans) and where things the child has not
// opened yet lie beyond the screen; how the child leaves the scene and comes back into it; and
// what the game checks about a scene it came back to. The game plugs its answers in; the
// engine's monkey times and plays them.

#include <optional>
#include <string>
#include <vector>

#include "platform/monkey/tap_targets.h"

namespace cb {

class World;

/// An input lock the game holds now.
struct HeldLock {
  std::string name;
  /// Held on purpose while the child has something in front to answer (a pop-up that pauses,
  /// a mini-game that blocks the room): stuck only when nothing on screen takes a tap.
  bool waitsForChild = false;
};

/// One way the child can leave the scene now.
struct WayOut {
  /// For the report: "the Back key", "Home", ...
  std::string name;
  /// What the child does, as script lines.
  std::string lines;
};

/// A carry the game's hints show the child: what lies at `from` taken to `to`, both in screen
/// pixels (origin bottom left). `to` may be beyond the screen: the child then carries the thing
/// to that side of the screen and holds it there.
struct HintedDrag {
  /// For the replay: "Broom onto Dust1", ...
  std::string name;
  Vec2 from, to;
  /// Rubbed back and forth at `to`, as dirt is, rather than let go there (into a bin).
  bool rub = false;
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

  /// After every frame the monkey, or a script it wrote, plays: where the game notes what its
  /// checks compare with later (a room as it was first started).
  virtual void Observe(World& world) { (void)world; }
  /// Sets `target`'s appeal and whether it leaves the scene.
  virtual void Judge(TapTarget& target) const { (void)target; }
  /// Places worth dropping a dragged thing on, in screen pixels: areas things go into, hands,
  /// what a tool cleans.
  virtual std::vector<TapTarget> DropSpots(World& world) const {
    (void)world;
    return {};
  }
  /// The carries the game's hints show that the child can start now (what is carried can be
  /// touched on screen); the monkey copies one now and then.
  virtual std::vector<HintedDrag> HintedDrags(World& world) const {
    (void)world;
    return {};
  }
  /// Where things worth going to lie, in screen pixels, on screen or beyond it (a mini-game
  /// not opened yet at the far end of a room that pans): the monkey now and then swipes
  /// towards one beyond the screen, as a child pans towards what it knows is there.
  virtual std::vector<Vec2> Sights(World& world) const {
    (void)world;
    return {};
  }
  /// The ways out of the scene the child has now.
  virtual std::vector<WayOut> WaysOut(World& world) const {
    (void)world;
    return {};
  }
  /// The child's next step from where the game is back towards the scene `home`, as script
  /// lines; empty while there is none to take this frame.
  virtual std::string WayIn(World& world, const std::string& home) const {
    (void)world, (void)home;
    return {};
  }
  /// Script lines the monkey plays once it is back in a scene it left: waits until the scene
  /// is settled, and the game's checks of it (`check game NAME`).
  virtual std::string ChecksOnReturn() const { return {}; }
  /// Judges `check game NAME`: nothing when it holds, else what was found.
  virtual std::optional<std::string> Check(World& world, const std::string& name) const {
    (void)world;
    return "no game check named \"" + name + "\"";
  }
  /// What is open inside the scene now (a mini-game's name); empty when nothing is.
  virtual std::string Activity(World& world) const {
    (void)world;
    return {};
  }
  /// Lines on the progress made in the run (the tasks finished), for its report.
  virtual std::string ProgressReport() const { return {}; }
};

}  // namespace cb
