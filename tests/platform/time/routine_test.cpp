/*
 * Runs coroutines on a world ticked by hand in steps of a tenth of a second and checks when each
 * goes on. The routines note their progress in a list of steps or a counter, which the tests
 * compare after a known number of frames. Covered are scaled and real waits, routines awaiting
 * routines, and the ways a routine ends early: by a stop, by its object being deactivated or
 * destroyed, or from inside itself.
 */
#include "platform/time/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/time/time.h"
#include "support/probe.h"

using namespace cb;
using cb::testing::Probe;

namespace {

constexpr float kFrame = 0.1f;

class RoutineTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  World world;
  Probe* probe = world.CreateObject("owner")->AddComponent<Probe>();
  std::vector<std::string> steps;
};

// The list is taken by reference and used again after each wait, so it must outlive the routine;
// the fixture owns it.
Routine ScaledThenReal(std::vector<std::string>& steps) {
  steps.push_back("begin");
  co_await WaitSeconds(0.25f);
  steps.push_back("after scaled");
  co_await WaitRealSeconds(0.25f);
  steps.push_back("after real");
}

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenResumesOnTime) {
  probe->StartRoutine(ScaledThenReal(steps));
  EXPECT_THAT(steps, ::testing::ElementsAre("begin"));
  Frames(2);  // 0.2 s
  EXPECT_EQ(steps.size(), 1u);
  Frames(1);  // 0.3 s
  EXPECT_EQ(steps.back(), "after scaled");
  // The real wait began at 0.3 s and lasts 0.25 s, so it is over in the third frame, at 0.6 s.
  Frames(3);
  EXPECT_EQ(steps.back(), "after real");
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsButNotRealOnes) {
  Time::SetTimeScale(0);
  probe->StartRoutine(ScaledThenReal(steps));
  Frames(30);
  EXPECT_EQ(steps.size(), 1u) << "a scaled wait never ends while the game is paused";
  Time::SetTimeScale(1);
  // The scaled wait has used up nothing in the 30 paused frames and still needs its 0.25 s: three
  // frames at full speed.
  Frames(3);
  ASSERT_EQ(steps.size(), 2u);
  Time::SetTimeScale(0);
  Frames(3);
  EXPECT_EQ(steps.back(), "after real") << "the real wait goes on while paused";
}

// Has no end of its own, so the counter stops only when something stops the routine.
Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame();
  }
}

Routine Child(std::vector<std::string>& steps) {
  steps.push_back("child begins");
  co_await WaitSeconds(0.15f);
  steps.push_back("child ends");
}

Routine Parent(std::vector<std::string>& steps) {
  steps.push_back("parent begins");
  co_await Child(steps);
  steps.push_back("parent goes on");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
  probe->StartRoutine(Parent(steps));
  // The child's 0.15 s are over in the second frame, and the parent goes on after that.
  Frames(3);
  EXPECT_THAT(steps, ::testing::ElementsAre("parent begins", "child begins", "child ends",
                                            "parent goes on"));
}

Routine Instant(std::vector<std::string>& steps, const char* name) {
  steps.push_back(name);
  co_return;
}

// The middle of three levels: it awaits routines that end at once and, in Child, one that waits.
Routine WaitsBetween(std::vector<std::string>& steps) {
  co_await Instant(steps, "grandchild at once");
  co_await NextFrame();
  co_await Instant(steps, "grandchild after a frame");
  co_await Child(steps);
  steps.push_back("middle ends");
}

Routine Nested(std::vector<std::string>& steps) {
  co_await Instant(steps, "child at once");
  co_await WaitsBetween(steps);
  steps.push_back("top ends");
}

// Routines that end before their first wait and after it hand back to the one awaiting them,
// each once and in order, however deep.
TEST_F(RoutineTest, AwaitedRoutinesEndingAtOnceOrLaterHandBackInOrder) {
  probe->StartRoutine(Nested(steps));
  // Both come out of StartRoutine itself, before any tick, because a routine that ends without
  // waiting does not hold up the one awaiting it.
  EXPECT_THAT(steps, ::testing::ElementsAre("child at once", "grandchild at once"));
  // The first frame ends the NextFrame wait and starts Child, whose 0.15 s run out within the
  // remaining three.
  Frames(4);
  EXPECT_THAT(steps, ::testing::ElementsAre("child at once", "grandchild at once",
                                            "grandchild after a frame", "child begins",
                                            "child ends", "middle ends", "top ends"));
  EXPECT_EQ(world.Routines().Count(), 0u);
  // Stopped while its awaited routine waits: neither goes on.
  steps.clear();
  probe->StartRoutine(Parent(steps));
  probe->StopAllRoutines();
  Frames(3);
  EXPECT_THAT(steps, ::testing::ElementsAre("parent begins", "child begins"));
}

TEST_F(RoutineTest, EndsWithItsObjectDeactivatedOrDestroyedAndOnStopAll) {
  int ticks = 0;
  probe->StartRoutine(Forever(ticks));
  Frames(2);
  // Once when started, then once in each of the two frames.
  EXPECT_EQ(ticks, 3);
  probe->StopAllRoutines();
  Frames(2);
  EXPECT_EQ(ticks, 3);

  probe->StartRoutine(Forever(ticks));
  probe->Owner()->SetActive(false);
  Frames(2);
  // One more than before: the run inside StartRoutine, and none in the frames after.
  EXPECT_EQ(ticks, 4) << "deactivating the object ends its routines";
  probe->Owner()->SetActive(true);

  probe->StartRoutine(Forever(ticks));
  probe->StartRoutine(Parent(steps));
  world.Destroy(probe->Owner());
  Frames(3);
  // From 4, the start makes 5 and the first frame makes 6; the other two frames add nothing.
  EXPECT_EQ(ticks, 6) << "still ran in the frame of the destroy";
  EXPECT_EQ(world.Routines().Count(), 0u);
  EXPECT_THAT(steps, ::testing::Not(::testing::Contains("child ends")));
}

TEST_F(RoutineTest, DisablingTheBehaviourAloneKeepsItsRoutines) {
  int ticks = 0;
  probe->StartRoutine(Forever(ticks));
  probe->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(ticks, 3);
}

Routine StopsItself(Probe& p, int& after) {
  co_await NextFrame();
  // The call returns into the routine being stopped, which runs on to its next co_await and is not
  // resumed from there, so after stays 0.
  p.StopAllRoutines();
  co_await NextFrame();
  ++after;
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndTheOthers) {
  int ticks = 0, after = 0;
  probe->StartRoutine(Forever(ticks));
  probe->StartRoutine(StopsItself(*probe, after));
  Frames(4);
  EXPECT_EQ(after, 0);
  // One run at the start, and at most one more in the frame of the stop, depending on which
  // routine is resumed first.
  EXPECT_LE(ticks, 2);
  EXPECT_EQ(world.Routines().Count(), 0u);
}

}  // namespace
