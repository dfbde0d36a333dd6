#pragma once
// The monkey: plays a game headless with seeded random bursts of gestures (see burst_maker.h)
// and watches that the child can always go on. After every burst it lets go and probes: within
// the allowance some control or collider on screen takes a tap, every input lock the game
// reports is released and a way back exists. Between probes it times the locks (lock_timer.h).
// Everything it plays is written to a replay script as it goes, so that a failure, or a crash
// that ends the process, replays with `--script`.
//
// Frames: the app calls, every frame,
//   Input::BeginFrame(); monkey.BeforeFrame(world); world.Tick(step, false);
//   status = monkey.AfterFrame(world);
// The monkey starts after the first frame, as a script does.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/monkey/burst_maker.h"
#include "platform/monkey/lock_timer.h"
#include "platform/monkey/monkey_watch.h"
#include "platform/script/script_runner.h"

namespace cb {

class World;

struct MonkeyRun {
  /// Seconds of game time (frames times their real step) to play.
  double seconds = 60;
  std::uint64_t seed = 1;
  /// Where the replay script goes; nothing is written when empty.
  std::filesystem::path replayFile;
  /// Comment lines at the top of the replay (how to play it).
  std::string replayHeader;
  /// Seconds the game may take to let the child go on (locks, probe).
  double allowance = 20;
};

enum class MonkeyStatus { Running, Finished, Failed };

class Monkey {
 public:
  Monkey(MonkeyRun run, const MonkeyWatch& watch);

  /// Feeds Input for the coming frame; call after Input::BeginFrame, before World::Tick.
  void BeforeFrame(World& world);
  /// Watches the frame just run and starts what comes next.
  MonkeyStatus AfterFrame(World& world);
  /// What went wrong: the scene, the time and what stayed stuck.
  const std::string& Failure() const { return failure; }
  /// Seconds of game time played so far.
  double Played() const { return played; }
  int Bursts() const { return bursts; }

 private:
  void StartBurst(World& world);
  void StartGesture(World& world);
  void ProbeFrame(World& world, double seconds);
  /// Empty when the child can go on now, else why not.
  std::string Blocked(World& world) const;
  void Record(const std::string& lines);
  void Fail(World& world, const std::string& what);

  MonkeyRun run;
  const MonkeyWatch& watch;
  BurstMaker maker;
  LockTimer locks;
  std::ofstream replay;
  std::optional<ScriptRunner> gesture;
  int gesturesLeft = 0;
  bool probing = false;
  int probeFrames = 0;
  /// Probe seconds that count toward the allowance (a long animation's don't).
  double probeSeconds = 0;
  double played = 0;
  int bursts = 0;
  MonkeyStatus status = MonkeyStatus::Running;
  std::string failure;
};

}  // namespace cb
