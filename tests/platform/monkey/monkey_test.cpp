/*
 * Runs a Monkey in a World with one empty object and checks that it fails on a lock that stays
 * held and on a screen with nothing to tap. Play() repeats the order of a game frame: input
 * begins, the monkey acts, the world ticks, the monkey judges. Input is static state, so each test
 * resets it first.
 */
#include "platform/monkey/monkey.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/input.h"
#include "platform/world.h"

using namespace cb;
using ::testing::HasSubstr;

namespace {

struct FakeWatch final : MonkeyWatch {
  std::vector<HeldLock> held;
  bool wayBack = true;
  std::vector<HeldLock> HeldLocks() const override { return held; }
  bool LongAnimationRunning() const override { return false; }
  bool WayBackReachable() const override { return wayBack; }
};

/// Plays frames of 1/60 s until the monkey stops or `limit` seconds are over.
MonkeyStatus Play(World& world, Monkey& monkey, double limit) {
  MonkeyStatus status = MonkeyStatus::Running;
  for (int frame = 0; frame < limit * 60 && status == MonkeyStatus::Running; ++frame) {
    Input::BeginFrame();
    monkey.BeforeFrame(world);
    world.Tick(1 / 60.0f, false);
    status = monkey.AfterFrame(world);
  }
  // Still Running when the limit ran out, so a monkey that noticed nothing does not pass for a
  // failed run.
  return status;
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(Monkey, AStuckLockFailsTheRunAndEndsItsReplay) {
  Input::Reset();
  World world;
  world.CreateObject("Empty");
  FakeWatch watch;
  watch.held = {{"the dragged object"}};
  const auto replay = std::filesystem::path(::testing::TempDir()) / "monkey_stuck.script";
  // 600 s is far beyond the 60 s that Play() allows, so the run cannot end by using up its time.
  Monkey monkey({.seconds = 600, .seed = 4, .replayFile = replay, .replayHeader = "# head\n"},
                watch);
  ASSERT_EQ(Play(world, monkey, 60), MonkeyStatus::Failed);
  // Accepts 5 to 35 s.
  EXPECT_NEAR(monkey.Played(), 20, 15);
  EXPECT_THAT(monkey.Failure(), HasSubstr("seed 4"));
  EXPECT_THAT(monkey.Failure(), HasSubstr("the dragged object stayed held with no finger down"));
  std::string text = Read(replay);
  // rfind from position 0 can match only at the very start, so the header has to come first.
  EXPECT_EQ(text.rfind("# head\n", 0), 0u);
  EXPECT_THAT(text, HasSubstr("# monkey: seed 4"));
  std::string error;
  EXPECT_TRUE(ScriptRunner::FromText(text, "replay", &error)) << error;
}

TEST(Monkey, ANothingToTapScreenIsASoftLock) {
  Input::Reset();
  World world;
  world.CreateObject("Empty");
  FakeWatch watch;
  Monkey monkey({.seconds = 600, .seed = 2, .replayFile = {}, .replayHeader = {}}, watch);
  // No lock is held and wayBack stays true, so the screen alone has to cause the failure.
  ASSERT_EQ(Play(world, monkey, 120), MonkeyStatus::Failed);
  EXPECT_THAT(monkey.Failure(), HasSubstr("nothing on screen takes a tap"));
}
