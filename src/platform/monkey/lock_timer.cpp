/*
 * Adds up unexcused seconds per lock name. Watch gathers the held locks and the excuses, Frame
 * does the adding, and Stuck compares the sums with the allowance.
 */
#include "platform/monkey/lock_timer.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/monkey/tap_targets.h"

namespace cb {

void LockTimer::Frame(const std::vector<HeldLock>& held, Excuses excuses, double seconds) {
  // A lock missing from a single frame loses its entry here, so its next hold counts from zero.
  std::erase_if(heldFor, [&](const auto& entry) {
    return std::none_of(held.begin(), held.end(),
                        [&](const HeldLock& lock) { return lock.name == entry.first; });
  });
  for (const HeldLock& lock : held) {
    double& time = heldFor[lock.name];
    bool excused = excuses.fingerDown || excuses.longAnimation ||
                   (lock.waitsForChild && excuses.somethingToTap);
    // An excuse pauses the count without resetting it: 12 s held, 5 s with a finger down and 9 s
    // more make 21 s.
    if (!excused) time += seconds;
  }
}

void LockTimer::Watch(World& world, const MonkeyWatch& watch, double seconds) {
  std::vector<HeldLock> held = watch.HeldLocks();
  Excuses excuses{Input::GetMouseButton() || Input::TouchCount() > 0, watch.LongAnimationRunning()};
  // Looking for targets walks the whole scene: only when a lock would be excused by one.
  bool ask =
      !excuses.fingerDown && !excuses.longAnimation &&
      std::any_of(held.begin(), held.end(), [](const HeldLock& l) { return l.waitsForChild; });
  excuses.somethingToTap = ask && !FindTapTargets(world).empty();
  Frame(held, excuses, seconds);
}

std::string LockTimer::Stuck() const {
  for (const auto& [lock, time] : heldFor)
    if (time > allowance) return lock;
  return {};
}

}  // namespace cb
