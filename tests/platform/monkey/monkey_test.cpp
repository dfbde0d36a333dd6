#include "platform/monkey/monkey.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"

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

namespace {
/// A game whose room is found broken every time the monkey comes back to it.
struct BrokenRoomWatch final : MonkeyWatch {
  std::vector<HeldLock> HeldLocks() const override { return {}; }
  bool LongAnimationRunning() const override { return false; }
  bool WayBackReachable() const override { return true; }
  std::string ChecksOnReturn() const override { return "check game room\n"; }
  std::optional<std::string> Check(World&, const std::string& name) const override {
    if (name == "room") return "the broom rests in mid-air";
    return "no game check named " + name;
  }
};
}  // namespace

namespace {
/// A bare world the monkey can play in: a main camera and one collider to tap, so that its
/// probes let the bursts go on.
struct PlayRoom {
  PlayRoom() {
    Input::Reset();
    SceneObject* camera = world.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    world.CreateObject("Target")->AddComponent<BoxCollider>();
  }
  World world;
  PhysicsWorld physics{world};
};
}  // namespace

TEST(Monkey, AFailedCheckOnReturnEndsTheReplayOnThatCheck) {
  PlayRoom room;
  World& world = room.world;
  BrokenRoomWatch watch;
  int launches = 0;
  auto relaunch = [&](World&, const std::string&, std::string*) { return ++launches > 0; };
  const auto replay = std::filesystem::path(::testing::TempDir()) / "monkey_broken_room.script";
  Monkey monkey({.seconds = 3600,
                 .seed = 5,
                 .replayFile = replay,
                 .replayHeader = {},
                 .allowance = 1e6,
                 .leaveAndReturn = true,
                 .relaunch = relaunch},
                watch);
  ASSERT_EQ(Play(world, monkey, 3600), MonkeyStatus::Failed);
  EXPECT_EQ(launches, 1) << "the close is the only way out this game has";
  EXPECT_THAT(monkey.Failure(), HasSubstr("check game room: the broom rests in mid-air"));

  // The replay alone fails there: the close, then the check.
  std::string text = Read(replay), error;
  EXPECT_THAT(text, HasSubstr("launch \"\"\n# back in \"\"\ncheck game room\n"));
  auto script = ScriptRunner::FromText(text, "replay", &error);
  ASSERT_TRUE(script) << error;
  script->relaunch = relaunch;
  script->gameCheck = [&](World& w, const std::string& name) { return MonkeyCheck(w, watch, name); };
  Input::Reset();
  ScriptStatus status = ScriptStatus::Running;
  for (int frame = 0; frame < 3600 * 60 && status == ScriptStatus::Running; ++frame) {
    Input::BeginFrame();
    script->BeforeFrame(world);
    world.Tick(1 / 60.0f, false);
    status = script->AfterFrame(world);
  }
  EXPECT_EQ(status, ScriptStatus::Failed);
  EXPECT_THAT(script->Failure(), HasSubstr("check game room: the broom rests in mid-air"));
  EXPECT_EQ(launches, 2);
}

namespace {
/// A game that hints at carrying a broom onto dust, and knows of a slide beyond the screen's
/// right.
struct HintingWatch final : MonkeyWatch {
  std::vector<HeldLock> HeldLocks() const override { return {}; }
  bool LongAnimationRunning() const override { return false; }
  bool WayBackReachable() const override { return true; }
  std::vector<HintedDrag> HintedDrags(World&) const override {
    return {{"Broom on Dust", {100, 100}, {500, 120}, true}};
  }
  std::vector<Vec2> Sights(World&) const override {
    return {{300, 200}, {float(Screen::Width()) + 400, 200}};
  }
};
}  // namespace

TEST(Monkey, NowAndThenItCopiesTheHintsAndSwipesTowardsWhatLiesBeyond) {
  PlayRoom room;
  World& world = room.world;
  HintingWatch watch;
  const auto replay = std::filesystem::path(::testing::TempDir()) / "monkey_hints.script";
  Monkey monkey({.seconds = 300, .seed = 6, .replayFile = replay, .replayHeader = {}}, watch);
  ASSERT_EQ(Play(world, monkey, 400), MonkeyStatus::Finished) << monkey.Failure();
  std::string text = Read(replay);
  auto count = [&](const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  const int gestures = count("\ndrag ") + count("\ntap ") + count("\npress ") + count("\nkey ") +
                       count("\nframes ");
  const int copied = count("# as the hints show: Broom on Dust\n"),
            swipes = count("# towards a sight beyond the screen\n");
  EXPECT_GT(copied, gestures / 10) << "of " << gestures;
  EXPECT_LT(copied, gestures / 2) << "of " << gestures;
  EXPECT_GT(swipes, gestures / 40) << "of " << gestures;
  EXPECT_LT(swipes, copied);
  // Only the sight beyond the right is swiped to: the room is pulled to the left.
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line != "# towards a sight beyond the screen") continue;
    // The finger stays up a moment before it goes down for the swipe.
    int lifted = 0;
    std::getline(lines, line);
    ASSERT_EQ(std::sscanf(line.c_str(), "frames %d", &lifted), 1) << line;
    EXPECT_GE(lifted, Monkey::kFewestLiftFrames);
    EXPECT_LE(lifted, Monkey::kMostLiftFrames);
    std::getline(lines, line);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "drag %f %f %f %f", &x0, &y0, &x1, &y1), 4) << line;
    EXPECT_LT(x1, x0) << line;
  }
}

namespace {
/// A game whose only way out appears when `open` is set.
struct ClosedRoomWatch final : MonkeyWatch {
  bool open = false;
  std::vector<HeldLock> HeldLocks() const override { return {}; }
  bool LongAnimationRunning() const override { return false; }
  bool WayBackReachable() const override { return true; }
  std::vector<WayOut> WaysOut(World&) const override {
    if (!open) return {};
    return {{"the Back key", "key escape\n"}};
  }
};
}  // namespace

TEST(Monkey, ALeaveComesDueWithinAMinuteAndWaitsForAWayOut) {
  PlayRoom room;
  World& world = room.world;
  ClosedRoomWatch watch;
  Monkey monkey({.seconds = 3600,
                 .seed = 8,
                 .replayFile = {},
                 .replayHeader = {},
                 .allowance = 1e6,
                 .leaveAndReturn = true},
                watch);
  // No way out for well over a minute: the monkey plays on.
  ASSERT_EQ(Play(world, monkey, 2 * Monkey::kMostSecondsBeforeLeave), MonkeyStatus::Running);
  // The way out appears and the leave that came due takes it at the next gesture; the Back
  // key of this bare world leaves nothing, which the monkey reports.
  watch.open = true;
  ASSERT_EQ(Play(world, monkey, 60), MonkeyStatus::Failed);
  EXPECT_THAT(monkey.Failure(), HasSubstr("the Back key did not leave the scene"));
  EXPECT_LT(monkey.Played(), 2 * Monkey::kMostSecondsBeforeLeave + 30);
}
