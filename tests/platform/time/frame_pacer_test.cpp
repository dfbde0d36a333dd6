#include "platform/time/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace cb;
using namespace std::chrono_literals;

namespace {

/// A game loop on a pretend clock: each frame works `work`, presents, and is paced.
struct PacedLoop {
  explicit PacedLoop(int rate)
      : pacer(rate, [this](FramePacer::Clock::time_point t) {
          EXPECT_GE(t, now) << "asked to sleep into the past";
          slept += t - now;
          now = t;
        }) {}
  void Frame(FramePacer::Clock::duration work) {
    starts.push_back(now);
    now += work;
    pacer.EndFrame(now);
  }
  FramePacer::Clock::time_point now{};
  FramePacer::Clock::duration slept{};
  std::vector<FramePacer::Clock::time_point> starts;
  FramePacer pacer;
};

TEST(FramePacerTest, QuickFramesAreSleptOutToTheDisplaysRate) {
  PacedLoop loop(60);
  for (int i = 0; i < 62; ++i) loop.Frame(2ms);
  // The pace starts at the first frame's end: sixty periods later, one second has passed.
  EXPECT_NEAR(std::chrono::duration<double>(loop.starts.back() - loop.starts[1]).count(), 1.0,
              1e-6);
  EXPECT_GT(loop.slept, 800ms);
}

TEST(FramePacerTest, ALateFrameIsNotMadeUpByHurryingTheNext) {
  PacedLoop loop(60);
  loop.Frame(2ms);
  loop.Frame(2ms);
  const auto sleptBefore = loop.slept;
  loop.Frame(50ms);  // a slow frame: nothing to sleep
  EXPECT_EQ(loop.slept, sleptBefore);
  loop.Frame(2ms);  // the next one is paced from the slow one's end, a whole period
  loop.Frame(2ms);
  EXPECT_EQ(loop.starts[4] - loop.starts[3], loop.pacer.Period());
}

TEST(FramePacerTest, FramesThatTakeTheirPeriodAreNotSlept) {
  // Presenting that waits for the display's vertical sync takes each frame's period itself.
  PacedLoop loop(60);
  for (int i = 0; i < 30; ++i) loop.Frame(loop.pacer.Period() + 100us);
  EXPECT_EQ(loop.slept, FramePacer::Clock::duration::zero());
}

TEST(FramePacerTest, RatesTheDisplayCannotHaveMeanSixty) {
  for (int rate : {0, -5, 5, 100000}) {
    SCOPED_TRACE(rate);
    EXPECT_EQ(FramePacer(rate).Period(), FramePacer(60).Period());
  }
  EXPECT_LT(FramePacer(144).Period(), FramePacer(60).Period());
}

}  // namespace
