#pragma once
// Times the game's input locks: how long each has stayed held while no finger was down, no long
// animation excused it and, for a lock that waits for the child, nothing on screen took a tap.
// A lock released in between starts from zero again, so a lock that every press takes and every
// release gives back never adds up.

#include <map>
#include <string>
#include <vector>

#include "platform/monkey/monkey_watch.h"

namespace cb {

class World;

class LockTimer {
 public:
  /// Seconds a lock may stay held with no finger down before it counts as stuck.
  explicit LockTimer(double seconds) : allowance(seconds) {}

  /// What excuses a frame: a finger down, a long animation, something the child can tap.
  struct Excuses {
    bool fingerDown = false;
    bool longAnimation = false;
    bool somethingToTap = false;
  };
  /// One frame of `seconds` (real seconds) with `held` locks.
  void Frame(const std::vector<HeldLock>& held, Excuses excuses, double seconds);
  /// One frame of `world` as `watch` sees it, with the input and the screen as they are now.
  void Watch(World& world, const MonkeyWatch& watch, double seconds);
  /// The first lock (by name) held longer than the allowance; empty while none is.
  std::string Stuck() const;
  double Allowance() const { return allowance; }

 private:
  double allowance;
  std::map<std::string, double> heldFor;
};

}  // namespace cb
