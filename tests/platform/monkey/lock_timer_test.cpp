/*
 * Feeds LockTimer frames of 1/60 s with an allowance of 20 s and checks when Stuck() names the
 * lock. Held time adds up over unexcused frames, stands still in excused ones and falls to zero
 * once the lock is missing from a frame.
 */
#include "platform/monkey/lock_timer.h"

#include <gtest/gtest.h>

using namespace cb;

namespace {
using Excuses = LockTimer::Excuses;
const HeldLock kDrag{"drag"};
// The flag makes buttons on screen an excuse: in the cases below somethingToTap excuses the pause
// but not the drag.
const HeldLock kPause{"pause", true};
}  // namespace

TEST(LockTimer, ALockHeldPastTheAllowanceWithNothingExcusingItIsStuck) {
  struct Case {
    const char* what;
    HeldLock lock;
    Excuses excuses;
    bool stuck;
  };
  for (const Case& c : std::vector<Case>{
           {"a drag with no finger", kDrag, {}, true},
           {"a drag while the finger holds it", kDrag, {.fingerDown = true}, false},
           {"a drag during the loading screen", kDrag, {.longAnimation = true}, false},
           {"a drag with buttons on screen", kDrag, {.somethingToTap = true}, true},
           {"a pause with nothing to tap", kPause, {}, true},
           {"a pause with a pop-up's buttons", kPause, {.somethingToTap = true}, false},
       }) {
    LockTimer timer(20);
    // 1260 frames are 21 s, one second past the allowance.
    for (int frame = 0; frame < 21 * 60; ++frame) timer.Frame({c.lock}, c.excuses, 1 / 60.0);
    EXPECT_EQ(timer.Stuck(), c.stuck ? c.lock.name : "") << c.what;
  }
}

TEST(LockTimer, ALockReleasedInBetweenStartsFromZero) {
  LockTimer timer(20);
  // 150 s held in all, but no stretch is longer than 15 s.
  for (int round = 0; round < 10; ++round) {
    for (int frame = 0; frame < 15 * 60; ++frame) timer.Frame({kDrag}, {}, 1 / 60.0);
    timer.Frame({}, {}, 1 / 60.0);
  }
  EXPECT_EQ(timer.Stuck(), "");
  // 6 s since the last release, then 15 more make 21.
  for (int frame = 0; frame < 6 * 60; ++frame) timer.Frame({kDrag}, {}, 1 / 60.0);
  EXPECT_EQ(timer.Stuck(), "");
  for (int frame = 0; frame < 15 * 60; ++frame) timer.Frame({kDrag}, {}, 1 / 60.0);
  EXPECT_EQ(timer.Stuck(), "drag");
}

TEST(LockTimer, FramesWithAFingerDownPauseTheCountWithoutResettingIt) {
  LockTimer timer(20);
  for (int frame = 0; frame < 12 * 60; ++frame) timer.Frame({kDrag}, {}, 1 / 60.0);
  for (int frame = 0; frame < 60 * 60; ++frame)
    timer.Frame({kDrag}, {.fingerDown = true}, 1 / 60.0);
  EXPECT_EQ(timer.Stuck(), "");
  // 12 s before the finger and 9 s after it make 21; a reset would leave only 9 and no stuck lock.
  for (int frame = 0; frame < 9 * 60; ++frame) timer.Frame({kDrag}, {}, 1 / 60.0);
  EXPECT_EQ(timer.Stuck(), "drag");
}
