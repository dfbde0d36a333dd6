#pragma once
// Plays a script in a headless run: timed touches, drags and key presses fed to Input, waits,
// screenshots and checks of the world and the store. The end-to-end tests play the game with
// scripts the way a child would.
//
// The language: one command per line; blank lines are ignored and `#` where a word would start
// begins a comment. Words are separated by blanks; "a quoted string" is one word, in which \"
// is a quote and \\ a backslash. Seconds are real seconds, counted as frames times
// Time::UnscaledDeltaTime().
//
//   wait SECONDS                   let that many seconds of frames run (rounded to whole frames)
//   frames N                       let N frames run
//   tap POINT                      press, and release on the next frame
//   press POINT | release POINT | move POINT     the primary pointer, one frame
//   drag POINT POINT [POINT ...] over SECONDS
//                                  press at the first point; moves along the path (equal
//                                  distances per frame) for SECONDS, the last move reaching the
//                                  last point; then release there: Began, Moved..., Ended
//   key escape|back|f11            pressed for one frame, released on the next
//   close                          closes the game as its window's close does (AppLifecycle):
//                                  the run ends, saving as a close saves, before the next frame
//   screenshot NAME                draws the next frame and saves it as NAME.png
//   scene NAME                     check: the active scene is NAME
//   check CONDITION                stops the run with a failure when the condition is false
//   wait until CONDITION [timeout SECONDS]
//                                  checks after every frame until the condition holds; fails
//                                  when it still doesn't after the timeout (default 10 s)
//   launch SCENE                   the game is closed as a window's close closes it and
//                                  started again in SCENE from what it saved (takes no frame)
//
// A POINT is `X Y` in pixels of the 1280x720 reference screen (origin bottom left, scaled to
// the actual Screen size), `world X Y` in world units, or `object PATH`: the centre of a
// user-interface object's rectangle, else of the object's renderer bounds, else its position.
// World units go through Camera::Main() when the command starts, letterbox included; a drag
// resolves its whole path when it presses.
//
// A CONDITION is one of
//   store KEY OP VALUE             KeyValueStore::Current(); OP is ==, !=, <, <=, >, >=
//   scene NAME                     World::ActiveSceneName()
//   active PATH | inactive PATH    active in the hierarchy, or not
//   exists PATH | missing PATH
//   position PATH X Y [TOL]        world position within TOL world units (default 0.05)
//   parent PATH NAME               the parent's name ("" for a root object)
//   sprite PATH NAME               the name of the sprite of its SpriteRenderer
//   sorting PATH LAYER ORDER       sorting layer and order of its first renderer
//   log TEXT                       a line logged since the script was loaded contains TEXT
//   game NAME                      what only the game can judge (see gameCheck), by name
// A PATH names an object and its descendants, "Canvas/PlayButton": the first object named like
// the first part that has the rest below it, active in the hierarchy; when none is, the first
// inactive one.
//
// Frames: the app calls, every frame,
//   Input::BeginFrame(); runner.BeforeFrame(world);
//   world.Tick(step, runner.WantsDrawnFrame()); status = runner.AfterFrame(world);
// The script starts after the first frame (the scene's Start calls have run). Checks run after
// a frame, as soon as the commands before them are over; every other command takes frames of
// its own, a screenshot one.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/script/script.h"

namespace cb {

class World;

enum class ScriptStatus { Running, Finished, Failed };

class ScriptRunner {
 public:
  /// The screen that script pixels refer to.
  static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;

  /// Where screenshots go: NAME.png inside it.
  std::filesystem::path screenshotFolder;
  /// Saves the frame just drawn as a PNG at `file`; false with `error` set when it can't. Unset,
  /// screenshots are skipped, as one log line says.
  std::function<bool(const std::filesystem::path& file, std::string* error)> takeScreenshot;
  /// Judges `check game NAME`: nothing when it holds, else what was found. Unset, such a check
  /// fails.
  std::function<std::optional<std::string>(World& world, const std::string& name)> gameCheck;
  /// Closes the game and starts it again in `scene` (`launch`); false with `error` set when it
  /// can't. Unset, `launch` fails.
  std::function<bool(World& world, const std::string& scene, std::string* error)> relaunch;

  /// Reads and checks a script file; on a mistake returns nothing and sets `error` to
  /// "<file>:<line>: <what is wrong>" (or "<file>: ..." when it can't be read).
  static std::optional<ScriptRunner> Load(const std::filesystem::path& file, std::string* error);
  /// The same for a script already in memory; `fileName` is what messages call it.
  static std::optional<ScriptRunner> FromText(std::string_view text, const std::string& fileName,
                                              std::string* error);

  /// Feeds Input for the coming frame; call after Input::BeginFrame, before World::Tick.
  void BeforeFrame(World& world);
  /// Whether the coming frame must be drawn (a screenshot is taken after it).
  bool WantsDrawnFrame() const;
  /// Runs what is due after the frame (checks, screenshots) and says how the run stands.
  ScriptStatus AfterFrame(World& world);
  ScriptStatus Status() const { return status; }
  /// Why the run failed: "<file>:<line>: <command>: <what was found>".
  const std::string& Failure() const { return failure; }

 private:
  /// Whether the log was told that screenshots are skipped.
  bool saidScreenshotsSkipped = false;
  explicit ScriptRunner(Script parsed);
  /// Starts the commands from `current` on until one needs frames.
  void Settle(World& world);
  /// The current command has had one more frame; true when it is over.
  bool Advance(World& world);
  void Fail(const std::string& reason);
  std::optional<Vec2> ScreenPoint(const ScriptPoint& point, World& world);
  /// Empty when the condition holds, else what was found instead.
  std::optional<std::string> Evaluate(const ScriptCondition& condition, World& world) const;
  Vec2 AlongPath(float fraction) const;

  Script script;
  std::size_t current = 0;
  /// The current command has started and is taking frames.
  bool holding = false;
  /// Frames the current command has had, and their real seconds.
  int step = 0;
  double elapsed = 0;
  /// Screen pixels of the current pointer command, resolved when it started.
  std::vector<Vec2> points;
  int moveFrames = 1;
  ScriptStatus status = ScriptStatus::Running;
  std::string failure;
  std::unique_ptr<LogCapture> log;
};

}  // namespace cb
