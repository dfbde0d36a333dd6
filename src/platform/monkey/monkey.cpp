/*
 * Plays in two halves per frame: BeforeFrame lets the current gesture feed input, and AfterFrame
 * adds up the time, checks the locks and then advances the gesture or the probe. When a burst's
 * last gesture finishes, probing takes over, and a probe that finds nothing blocking starts the
 * next burst or finishes the run. Problems end in Fail, whose status makes both halves do nothing
 * from then on.
 */
#include "platform/monkey/monkey.h"

#include <algorithm>
#include <cstdio>

#include "platform/monkey/tap_targets.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "platform/world.h"

namespace cb {

namespace {
/// The locks that hold the child back even with something on screen to tap.
std::string Blocking(const std::vector<HeldLock>& held, bool somethingToTap) {
  std::string all;
  // With "intro" not waiting for the child and "popup" waiting, this gives "intro" while something
  // takes a tap and "intro, popup" when nothing does.
  for (const HeldLock& l : held)
    if (!l.waitsForChild || !somethingToTap) all += (all.empty() ? "" : ", ") + l.name;
  return all;
}
}  // namespace

// The later initialisers read run, since settings has been moved from by then; this relies on run
// being declared before maker and locks.
Monkey::Monkey(MonkeyRun settings, const MonkeyWatch& gameWatch)
    : run(std::move(settings)), watch(gameWatch), maker(run.seed), locks(run.allowance) {
  if (run.replayFile.empty()) return;
  replay.open(run.replayFile, std::ios::trunc);
  replay << run.replayHeader;
}

void Monkey::Record(const std::string& lines) {
  if (!replay.is_open()) return;
  replay << lines;
  // A crash ends the process without a word: what was played so far is on disk.
  replay.flush();
}

void Monkey::StartBurst(World& world) {
  ++bursts;
  probing = false;
  gesturesLeft = maker.BurstLength();
  Record("# burst " + std::to_string(bursts) + "\n");
  StartGesture(world);
}

void Monkey::StartGesture(World& world) {
  --gesturesLeft;
  std::string lines = maker.Gesture(FindTapTargets(world), Screen::Width(), Screen::Height());
  Record(lines);
  std::string error;
  gesture = ScriptRunner::FromText(lines, "monkey", &error);
  if (!gesture) {
    Fail(world, "made a gesture the script language refuses: " + error);
    return;
  }
  // Starts its first command now, as a script moving on to its next line would.
  gesture->AfterFrame(world);
}

void Monkey::BeforeFrame(World& world) {
  if (status == MonkeyStatus::Running && gesture) gesture->BeforeFrame(world);
}

std::string Monkey::Blocked(World& world) const {
  std::vector<TapTarget> targets = FindTapTargets(world);
  if (std::string held = Blocking(watch.HeldLocks(), !targets.empty()); !held.empty())
    return "held: " + held;
  if (targets.empty()) return "nothing on screen takes a tap";
  // A pop-up in front takes the Back key's place with its own close or home button.
  bool control = std::any_of(targets.begin(), targets.end(),
                             [](const TapTarget& t) { return t.kind == TapTarget::Kind::Control; });
  if (!watch.WayBackReachable() && !control) return "no way back";
  return {};
}

void Monkey::ProbeFrame(World& world, double seconds) {
  ++probeFrames;
  // A long animation stops the clock but not the frame count, because the replay has to sit
  // through those frames too.
  if (!watch.LongAnimationRunning()) probeSeconds += seconds;
  std::string blocked = Blocked(world);
  if (blocked.empty()) {
    Record("frames " + std::to_string(probeFrames) + "\n");
    // The length of the run is tested only after a probe has passed, so played can end above
    // run.seconds.
    if (played >= run.seconds)
      status = MonkeyStatus::Finished;
    else
      StartBurst(world);
  } else if (probeSeconds > run.allowance) {
    Fail(world, "the child is stuck (" + blocked + ")");
  }
}

MonkeyStatus Monkey::AfterFrame(World& world) {
  if (status != MonkeyStatus::Running) return status;
  const double seconds = Time::UnscaledDeltaTime();
  played += seconds;
  locks.Watch(world, watch, seconds);
  // Checked ahead of the gesture and the probe, so a stuck lock ends the run even in the middle of
  // a burst.
  if (std::string stuck = locks.Stuck(); !stuck.empty()) {
    Fail(world, stuck + " stayed held with no finger down");
    return status;
  }
  if (probing) {
    ProbeFrame(world, seconds);
  } else if (!gesture) {
    StartBurst(world);
  } else if (ScriptStatus s = gesture->AfterFrame(world); s == ScriptStatus::Failed) {
    Fail(world, gesture->Failure());
  } else if (s == ScriptStatus::Finished) {
    if (gesturesLeft > 0) {
      StartGesture(world);
    } else {
      // With no gesture, BeforeFrame feeds nothing while the probe waits.
      gesture.reset();
      probing = true;
      probeFrames = 0;
      probeSeconds = 0;
    }
  }
  return status;
}

void Monkey::Fail(World& world, const std::string& what) {
  char when[32];
  std::snprintf(when, sizeof when, "%.2f", played);
  failure = "monkey: seed " + std::to_string(run.seed) + ", scene \"" + world.ActiveSceneName() +
            "\", after " + when + " s: " + what;
  // A failing probe has not written its wait yet. StartBurst clears probing, so a first gesture
  // that fails does not write the same frames twice.
  if (probing) Record("frames " + std::to_string(probeFrames) + "\n");
  Record("# " + failure + "\n");
  // Added only after recording, because the line break would carry the path out of the script's
  // comment line.
  if (replay.is_open()) failure += "\nreplay: " + run.replayFile.string();
  status = MonkeyStatus::Failed;
}

}  // namespace cb
