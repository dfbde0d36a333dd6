#pragma once
// The monkey: plays a game headless with seeded random bursts of gestures (see burst_maker.h)
// and watches that the child can always go on. After every burst it lets go and probes: within
// the allowance some control or collider on screen takes a tap, every input lock the game
// reports is released and a way back exists. Between probes it times the locks (lock_timer.h).
//
// It plays inside the scene it was started in: the game's watch tells which taps leave it
// (tapped rarely) and what opens something inside it (tapped more). Now and then it copies a
// carry the game's hints show (a tool rubbed on its dirt, litter into a bin), and now and then
// it swipes towards something the game says lies beyond the screen's side, the finger lifted a
// moment first. With leave-and-return on, it also leaves at random moments, most often in the
// two seconds after a release, and at the latest after a minute of play in the scene (a leave
// that comes due while the scene has no way out waits for one), by one of
// the game's ways out or by closing the game (`launch` of the same scene), comes back the way
// the child would, and plays the game's checks of the scene it came back to.
//
// Everything it plays is written to a replay script as it goes, the checks included, so that a
// failure, or a crash that ends the process, replays with `--script` and fails where it did.
//
// Frames: the app calls, every frame,
//   Input::BeginFrame(); monkey.BeforeFrame(world); world.Tick(step, false);
//   status = monkey.AfterFrame(world);
// The monkey starts after the first frame, as a script does.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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
  /// Seconds the game may take to let the child go on (locks, probe, a long animation, the
  /// way back in).
  double allowance = 20;
  /// Leaves the scene now and then and comes back to it.
  bool leaveAndReturn = false;
  /// Closes the game and starts it again in a scene, as `launch` does; unset, the monkey never
  /// closes the game.
  std::function<bool(World& world, const std::string& scene, std::string* error)> relaunch = {};
  /// Wall-clock seconds a long animation may run, however the frames are stepped.
  double longAnimationWallSeconds = 60;
};

enum class MonkeyStatus { Running, Finished, Failed };

/// Empty when the child can go on now (no lock holds them back, something on screen takes a
/// tap, a way back exists), else why not.
std::string WhyTheChildIsStuck(World& world, const MonkeyWatch& watch);
/// The checks a monkey's replay carries: "child can go on", "away from SCENE", "way in to
/// SCENE" and "no long animation" by the monkey's own rules, any other name by `watch`.
std::optional<std::string> MonkeyCheck(World& world, const MonkeyWatch& watch,
                                       const std::string& name);

class Monkey {
 public:
  /// Chances of a leave: in the two seconds after a gesture that ended in a release, and at
  /// the start of a burst.
  static constexpr float kLeaveAfterRelease = 0.02f, kLeaveAtBurst = 0.01f;
  /// Seconds of play in the scene, since the run started or the monkey came back, after which
  /// a leave comes due whatever the chances drew: every run long enough leaves and comes back.
  static constexpr double kMostSecondsBeforeLeave = 60;
  /// Chances that a gesture copies a hinted carry, and that it swipes towards a sight beyond
  /// the screen, where the game offers one.
  static constexpr float kCopyHint = 0.25f, kSwipeToSight = 0.08f;
  /// Frames the finger stays up before a carry or a swipe, at least and at most: a child
  /// lifts the finger a moment before reaching for a tool, and a press in the frame after a
  /// release is a different gesture to a game.
  static constexpr int kFewestLiftFrames = 6, kMostLiftFrames = 12;
  /// Seconds a way out may take to leave the scene.
  static constexpr double kLeaveSeconds = 10;

  Monkey(MonkeyRun run, MonkeyWatch& watch);

  /// Feeds Input for the coming frame; call after Input::BeginFrame, before World::Tick.
  void BeforeFrame(World& world);
  /// Watches the frame just run and starts what comes next.
  MonkeyStatus AfterFrame(World& world);
  /// What went wrong: the scene, the time and what stayed stuck.
  const std::string& Failure() const { return failure; }
  /// Seconds of game time played so far.
  double Played() const { return played; }
  int Bursts() const { return bursts; }
  /// Lines on where the frames went: per scene, per activity opened, the leaves and returns,
  /// and the game's progress.
  std::string Report() const;

 private:
  enum class Phase { Playing, Leaving, Away, Checking };

  void StartBurst(World& world);
  void StartGesture(World& world);
  /// The lines of the next gesture: a swipe towards a sight, a hinted carry or the maker's own.
  std::string NextGesture(World& world, const std::vector<TapTarget>& targets);
  /// Plays `lines` as the current gesture; false when the script language refuses them.
  bool Play(World& world, const std::string& lines);
  void ProbeFrame(World& world, double seconds);
  /// The frame in the Away phase: home again, a step back in, or waiting for one.
  void AwayFrame(World& world);
  void GestureFinished(World& world);
  void MaybeScheduleLeave(bool afterRelease);
  bool LeaveDue() const;
  /// Takes one of the ways out the scene has now; false, the leave kept due, when it has none.
  bool StartLeave(World& world);
  void Count(World& world);
  bool WatchLongAnimation(World& world, double seconds);
  void Record(const std::string& lines);
  /// One of `count` things, at random.
  std::size_t Pick(std::size_t count);
  /// Writes the frames played with no gesture to the replay.
  void FlushIdle();
  void Fail(World& world, const std::string& what, const std::string& check = {});

  MonkeyRun run;
  MonkeyWatch& watch;
  BurstMaker maker;
  LockTimer locks;
  std::ofstream replay;
  std::optional<ScriptRunner> gesture;
  std::string gestureLines;
  int gesturesLeft = 0;
  bool probing = false;
  /// Probe seconds that count toward the allowance (a long animation's don't).
  double probeSeconds = 0;
  double played = 0;
  int bursts = 0;
  MonkeyStatus status = MonkeyStatus::Running;
  std::string failure;

  /// The scene the monkey was given, and where its leaving stands.
  std::string home;
  Phase phase = Phase::Playing;
  /// Game time a leave is due at; negative while none is.
  double leaveAt = -1;
  /// Game time the monkey last started playing in its scene: the run's start or a return.
  double homeSince = 0;
  std::string leavingBy;
  bool leftHome = false;
  double awaySeconds = 0;
  /// Frames played with no gesture since the replay was last written.
  int unrecordedFrames = 0;
  double longAnimationSeconds = 0;
  std::chrono::steady_clock::time_point longAnimationSince;

  long frames = 0;
  std::map<std::string, long> framesPerScene;
  std::string activity;
  std::map<std::string, long> framesPerActivity;
  std::map<std::string, int> openings;
  std::map<std::string, int> leaves;
  int returns = 0;
};

}  // namespace cb
