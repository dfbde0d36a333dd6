/*
 * Drives a game through bursts of random gestures and decides after each frame what comes next.
 * AfterFrame is the hub: it times locks and long animations first, then advances the current
 * gesture, the probe or the way back into the home scene. Gestures are script text that Play
 * records in the replay before running it, so the file holds a gesture even if the process dies
 * during it. Fail ends the run from any of these paths, while a successful finish comes from
 * ProbeFrame.
 */
#include "platform/monkey/monkey.h"

#include <algorithm>
#include <cstdio>

#include "platform/monkey/tap_targets.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace cb {

namespace {
/// The locks that hold the child back even with something on screen to tap.
std::string Blocking(const std::vector<HeldLock>& held, bool somethingToTap) {
  // With a waiting lock A and a plain lock B, the result is "B" while something takes a tap and
  // "A, B" while nothing does.
  std::string all;
  for (const HeldLock& l : held)
    if (!l.waitsForChild || !somethingToTap) all += (all.empty() ? "" : ", ") + l.name;
  return all;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", s);
  return text;
}

std::string Percent(long part, long whole) {
  char text[32];
  // A total of zero gives "0.0 %" instead of a division by zero; 1 of 3 gives "33.3 %".
  std::snprintf(text, sizeof text, "%.1f %%", whole > 0 ? 100.0 * part / whole : 0.0);
  return text;
}

/// The check line of a replay for the monkey's check `name`.
std::string CheckLine(const std::string& name) { return "check game " + Quoted(name) + "\n"; }

// The trailing space is part of each prefix: MonkeyCheck takes everything after it as the scene
// name, and Fail's callers build check names from the same constants.
constexpr std::string_view kAwayFrom = "away from ", kWayInTo = "way in to ";
/// The way out the monkey adds itself: the game closed and started again in the scene.
constexpr std::string_view kClose = "a close";
}  // namespace

std::string WhyTheChildIsStuck(World& world, const MonkeyWatch& watch) {
  std::vector<TapTarget> targets = FindTapTargets(world);
  // Locks come first because they can hold the child back even when targets exist, so the answer
  // names the lock and not a symptom of it.
  if (std::string held = Blocking(watch.HeldLocks(), !targets.empty()); !held.empty())
    return "held: " + held;
  if (targets.empty()) return "nothing on screen takes a tap";
  // A pop-up in front takes the Back key's place with its own close or home button.
  bool control = std::any_of(targets.begin(), targets.end(),
                             [](const TapTarget& t) { return t.kind == TapTarget::Kind::Control; });
  if (!watch.WayBackReachable() && !control) return "no way back";
  return {};
}

std::optional<std::string> MonkeyCheck(World& world, const MonkeyWatch& watch,
                                       const std::string& name) {
  // Turns the "empty means fine" strings used here into the optional a check returns, where no
  // value means the check holds.
  auto found = [](std::string what) -> std::optional<std::string> {
    if (what.empty()) return std::nullopt;
    return what;
  };
  if (name == "child can go on") return found(WhyTheChildIsStuck(world, watch));
  if (name == "no long animation")
    return found(watch.LongAnimationRunning() ? "a long animation is running" : "");
  if (name.starts_with(kAwayFrom)) {
    std::string scene = name.substr(kAwayFrom.size());
    return found(world.ActiveSceneName() == scene ? "the active scene is still " + Quoted(scene)
                                                  : "");
  }
  if (name.starts_with(kWayInTo)) {
    std::string scene = name.substr(kWayInTo.size());
    // Already being in the scene counts as having a way in, so WayIn is not asked for a step
    // there.
    bool in = world.ActiveSceneName() == scene || !watch.WayIn(world, scene).empty();
    return found(in ? "" : "no way from " + Quoted(world.ActiveSceneName()) + " into " +
                               Quoted(scene));
  }
  return watch.Check(world, name);
}

// The maker and the lock timer read the seed and the allowance from `run`, not from the moved-from
// parameter. This relies on `run` being declared before them in the class.
Monkey::Monkey(MonkeyRun settings, MonkeyWatch& gameWatch)
    : run(std::move(settings)), watch(gameWatch), maker(run.seed), locks(run.allowance) {
  // Leaving is the monkey's own choice when it comes back: the Back key at random would only
  // leave without it.
  if (run.leaveAndReturn) maker.backKeyPercent = 0;
  if (run.replayFile.empty()) return;
  replay.open(run.replayFile, std::ios::trunc);
  replay << run.replayHeader;
}

// Needs a count of at least 1, since 0 would ask for a number between 0 and -1; callers test their
// lists for emptiness first.
std::size_t Monkey::Pick(std::size_t count) {
  return static_cast<std::size_t>(maker.Between(0, static_cast<int>(count) - 1));
}

void Monkey::Record(const std::string& lines) {
  if (!replay.is_open()) return;
  replay << lines;
  // A crash ends the process without a word: what was played so far is on disk.
  replay.flush();
}

// Call this before recording anything that follows a wait, or the replay would play the wait too
// late. Five idle frames become one "frames 5" line.
void Monkey::FlushIdle() {
  if (unrecordedFrames > 0) Record("frames " + std::to_string(unrecordedFrames) + "\n");
  unrecordedFrames = 0;
}

bool Monkey::Play(World& world, const std::string& lines) {
  // The order matters: the wait before the gesture goes out first, then its lines, and both are on
  // disk before the script runner sees the text.
  FlushIdle();
  Record(lines);
  std::string error;
  gesture = ScriptRunner::FromText(lines, "monkey", &error);
  if (!gesture) {
    Fail(world, "made a gesture the script language refuses: " + error);
    return false;
  }
  gestureLines = lines;
  gesture->relaunch = run.relaunch;
  gesture->gameCheck = [this](World& w, const std::string& name) {
    return MonkeyCheck(w, watch, name);
  };
  // Starts its first command now, as a script moving on to its next line would.
  gesture->AfterFrame(world);
  if (gesture->Status() == ScriptStatus::Failed) Fail(world, gesture->Failure());
  return status == MonkeyStatus::Running;
}

void Monkey::StartBurst(World& world) {
  ++bursts;
  probing = false;
  gesturesLeft = maker.BurstLength();
  Record("# burst " + std::to_string(bursts) + "\n");
  // A leave drawn here is due at once, so StartGesture below may leave instead of playing the
  // burst's first gesture.
  MaybeScheduleLeave(false);
  StartGesture(world);
}

void Monkey::StartGesture(World& world) {
  // A leave takes the place of a gesture and ends the burst early, because coming back starts a
  // new burst. With no way out, the gesture is played as usual.
  if (LeaveDue() && StartLeave(world)) return;
  --gesturesLeft;
  std::vector<TapTarget> targets = FindTapTargets(world);
  for (TapTarget& t : targets) watch.Judge(t);
  Play(world, NextGesture(world, targets));
}

std::string Monkey::NextGesture(World& world, const std::vector<TapTarget>& targets) {
  const int width = Screen::Width(), height = Screen::Height();
  std::vector<Vec2> beyond = watch.Sights(world);
  // What stays lies past the left or right side; height is not looked at. On a 1920 pixel wide
  // screen, x = -40 and x = 1920 stay and x = 1919 goes.
  std::erase_if(beyond, [&](Vec2 p) { return p.x >= 0 && p.x < float(width); });
  auto lift = [this] {
    return "frames " + std::to_string(maker.Between(kFewestLiftFrames, kMostLiftFrames)) + "\n";
  };
  // When both sights and hints are offered, the swipe gets 8 % of the gestures, the hinted carry a
  // quarter of the other 92 %, so 23 %, and the maker's own gestures the remaining 69 %. An empty
  // list draws no chance at all.
  if (!beyond.empty() && maker.Chance() < kSwipeToSight)
    return "# towards a sight beyond the screen\n" + lift() +
           maker.Swipe(targets, beyond[Pick(beyond.size())], width, height);
  std::vector<HintedDrag> hints = watch.HintedDrags(world);
  if (!hints.empty() && maker.Chance() < kCopyHint) {
    const HintedDrag& hint = hints[Pick(hints.size())];
    return "# as the hints show: " + hint.name + "\n" + lift() + maker.Carry(hint, width, height);
  }
  return maker.Gesture(targets, width, height, watch.DropSpots(world));
}

void Monkey::MaybeScheduleLeave(bool afterRelease) {
  // A leave already pending keeps its time; later releases and bursts cannot move it.
  if (!run.leaveAndReturn || leaveAt >= 0) return;
  if (afterRelease && maker.Chance() < kLeaveAfterRelease)
    leaveAt = played + 2.0 * maker.Chance();
  else if (!afterRelease && maker.Chance() < kLeaveAtBurst)
    leaveAt = played;
}

bool Monkey::LeaveDue() const {
  if (!run.leaveAndReturn) return false;
  // The second test works without a drawn leave: back in the scene at 100 s, a leave comes due at
  // 160 s at the latest.
  return (leaveAt >= 0 && played >= leaveAt) || played - homeSince >= kMostSecondsBeforeLeave;
}

bool Monkey::StartLeave(World& world) {
  std::vector<WayOut> ways = watch.WaysOut(world);
  if (run.relaunch) ways.push_back({std::string(kClose), "launch " + Quoted(home) + "\n"});
  // Returns before `leaveAt` is cleared, so the leave stays due and is tried again at the next
  // gesture.
  if (ways.empty()) return false;
  leaveAt = -1;
  const WayOut& way = ways[Pick(ways.size())];
  ++leaves[way.name];
  leavingBy = way.name;
  phase = Phase::Leaving;
  // A close has taken the scene down by the time the scene is started again.
  leftHome = way.name == kClose;
  awaySeconds = 0;
  Record("# leaving by " + way.name + "\n");
  Play(world, way.lines);
  return true;
}

void Monkey::BeforeFrame(World& world) {
  if (status == MonkeyStatus::Running && gesture) gesture->BeforeFrame(world);
}

void Monkey::ProbeFrame(World& world, double seconds) {
  if (!watch.LongAnimationRunning()) probeSeconds += seconds;
  std::string blocked = WhyTheChildIsStuck(world, watch);
  // Success is tested before the time limit, so a child who is free again on the very frame the
  // allowance runs out still passes.
  if (blocked.empty()) {
    FlushIdle();
    // The run ends on a passed probe and not on the exact second: with 60 s to play and a probe
    // that passes at 63 s, it finishes at 63 s.
    if (played >= run.seconds)
      status = MonkeyStatus::Finished;
    else
      StartBurst(world);
  } else if (probeSeconds > run.allowance) {
    Fail(world, "the child is stuck (" + blocked + ")", "child can go on");
  }
}

void Monkey::AwayFrame(World& world) {
  // Remembers that the scene was really left. Without it, the frames before the scene changes
  // would look like a return. StartLeave sets it beforehand for a close, since the launched scene
  // bears the same name as home.
  if (world.ActiveSceneName() != home) leftHome = true;
  if (!leftHome) {
    // The way out was taken and the scene is still here: its button did nothing.
    if (awaySeconds > kLeaveSeconds)
      Fail(world, leavingBy + " did not leave the scene in " + Seconds(kLeaveSeconds) + " s",
           std::string(kAwayFrom) + home);
    return;
  }
  if (world.ActiveSceneName() == home) {
    ++returns;
    // Set before Play, so that when the checks finish, GestureFinished restarts the play clock and
    // begins a new burst.
    phase = Phase::Checking;
    Record("# back in " + Quoted(home) + "\n");
    Play(world, watch.ChecksOnReturn() + CheckLine("child can go on"));
    return;
  }
  // The phase stays Away, so when this step finishes, AwayFrame looks again and takes the next
  // one. The limit below applies while no step is offered, and counts from the start of the leave:
  // with an allowance of 20 s it is 60 s.
  if (std::string step = watch.WayIn(world, home); !step.empty()) {
    Play(world, step);
  } else if (awaySeconds > run.allowance * 3) {
    Fail(world, "no way back into " + Quoted(home), std::string(kWayInTo) + home);
  }
}

void Monkey::GestureFinished(World& world) {
  // Dropped first, since the code below may put a new gesture in its place, and an empty one makes
  // AfterFrame count the coming frames as idle.
  gesture.reset();
  switch (phase) {
    case Phase::Leaving:
      phase = Phase::Away;
      return AwayFrame(world);
    case Phase::Away:
      return AwayFrame(world);
    case Phase::Checking:
      phase = Phase::Playing;
      // The time spent away and on the checks does not count toward the next forced leave.
      homeSince = played;
      return StartBurst(world);
    case Phase::Playing:
      break;
  }
  // A tap that left the scene by chance: back the way the child would come, where there is one.
  if (world.ActiveSceneName() != home && !watch.WayIn(world, home).empty()) {
    phase = Phase::Away;
    leftHome = true;
    leavingBy = "a tap";
    awaySeconds = 0;
    return AwayFrame(world);
  }
  bool released = gestureLines.find("tap") != std::string::npos ||
                  gestureLines.find("release") != std::string::npos ||
                  gestureLines.find("drag") != std::string::npos;
  if (released && world.ActiveSceneName() == home) MaybeScheduleLeave(true);
  if (gesturesLeft > 0) return StartGesture(world);
  // The burst is used up: from the next frame on, AfterFrame runs ProbeFrame, with no gesture
  // feeding input.
  probing = true;
  probeSeconds = 0;
}

void Monkey::Count(World& world) {
  ++frames;
  ++framesPerScene[world.ActiveSceneName()];
  std::string now = watch.Activity(world);
  if (!now.empty()) {
    ++framesPerActivity[now];
    // Counts changes, not frames: nothing, A, A, nothing, A makes two openings of A and three
    // frames in it.
    if (now != activity) ++openings[now];
  }
  activity = now;
}

bool Monkey::WatchLongAnimation(World& world, double seconds) {
  if (!watch.LongAnimationRunning()) {
    // A single frame without a long animation starts both clocks afresh; two that follow each
    // other without a gap are timed as one.
    longAnimationSeconds = 0;
    return true;
  }
  const auto now = std::chrono::steady_clock::now();
  // Zero marks the first frame of the animation, the moment the wall clock is measured from.
  if (longAnimationSeconds == 0) longAnimationSince = now;
  longAnimationSeconds += seconds;
  double wall = std::chrono::duration<double>(now - longAnimationSince).count();
  if (longAnimationSeconds > run.allowance)
    Fail(world, "a long animation ran for more than " + Seconds(run.allowance) + " s",
         "no long animation");
  else if (wall > run.longAnimationWallSeconds)
    Fail(world, "a long animation ran for more than " + Seconds(run.longAnimationWallSeconds) +
                    " s on the clock");
  return status == MonkeyStatus::Running;
}

MonkeyStatus Monkey::AfterFrame(World& world) {
  if (status != MonkeyStatus::Running) return status;
  if (home.empty()) home = world.ActiveSceneName();
  const double seconds = Time::UnscaledDeltaTime();
  // The limits on locks, probes and time away add up this same frame time, so they can be compared
  // with `played`.
  played += seconds;
  // A frame no gesture played is written as a wait, this one included should it fail.
  if (!gesture && frames > 0) ++unrecordedFrames;
  Count(world);
  watch.Observe(world);
  locks.Watch(world, watch, seconds);
  // Comes before the gesture is advanced, so a stuck lock ends the run before any further input is
  // started.
  if (std::string stuck = locks.Stuck(); !stuck.empty()) {
    Fail(world, stuck + " stayed held with no finger down");
    return status;
  }
  if (!WatchLongAnimation(world, seconds)) return status;
  // Added before AwayFrame can run below, so its limits include the current frame.
  if (phase == Phase::Away || phase == Phase::Leaving) awaySeconds += seconds;
  if (probing) {
    ProbeFrame(world, seconds);
  } else if (!gesture) {
    if (phase == Phase::Away)
      AwayFrame(world);
    else
      StartBurst(world);
  } else if (ScriptStatus s = gesture->AfterFrame(world); s == ScriptStatus::Failed) {
    Fail(world, gesture->Failure());
  } else if (s == ScriptStatus::Finished) {
    // Usually starts the next gesture within this same frame, leaving no idle frame between the
    // two.
    GestureFinished(world);
  }
  return status;
}

void Monkey::Fail(World& world, const std::string& what, const std::string& check) {
  // The first failure wins; a later one in the same frame changes neither the message nor the
  // replay.
  if (status != MonkeyStatus::Running) return;
  failure = "monkey: seed " + std::to_string(run.seed) + ", scene \"" + world.ActiveSceneName() +
            "\", after " + Seconds(played) + " s: " + what;
  FlushIdle();
  // The replay ends on the check that failed here, so that it fails there too.
  if (!check.empty()) Record(CheckLine(check));
  Record("# " + failure + "\n");
  // Added after the message went into the replay, so the file does not mention its own path.
  if (replay.is_open()) failure += "\nreplay: " + run.replayFile.string();
  status = MonkeyStatus::Failed;
}

std::string Monkey::Report() const {
  std::string lines = "monkey: frames per scene:";
  std::vector<std::pair<std::string, long>> scenes(framesPerScene.begin(), framesPerScene.end());
  std::sort(scenes.begin(), scenes.end(),
            [](const auto& a, const auto& b) { return a.second > b.second; });
  for (const auto& [scene, n] : scenes) lines += "\n  " + scene + ": " + Percent(n, frames);
  lines += "\nmonkey: opened inside the scene:";
  if (openings.empty()) lines += " nothing";
  // Count raises the frame count of an activity before its openings, so the `at` below finds each
  // name listed here.
  for (const auto& [name, times] : openings)
    lines += "\n  " + name + ": " + std::to_string(times) + (times == 1 ? " time, " : " times, ") +
             Percent(framesPerActivity.at(name), frames) + " of the frames";
  if (run.leaveAndReturn) {
    lines += "\nmonkey: came back " + std::to_string(returns) + " times; left by";
    if (leaves.empty()) lines += " nothing";
    for (const auto& [way, times] : leaves) lines += " " + way + " " + std::to_string(times) + ",";
    // Takes off the comma after the last way out.
    if (!leaves.empty()) lines.pop_back();
  }
  if (std::string progress = watch.ProgressReport(); !progress.empty()) lines += "\n" + progress;
  return lines + "\n";
}

}  // namespace cb
