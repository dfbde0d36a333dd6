#pragma once
// A script as the parser hands it to the runner: one command per script line, each remembering
// its line number and text for messages. See script_runner.h for the language.

#include <string>
#include <variant>
#include <vector>

#include "platform/base/math.h"
#include "platform/input/input.h"

namespace cb {

/// Where a pointer command acts, resolved to screen pixels when the command runs.
struct ScriptPoint {
  enum class Kind { ReferencePixels, World, Object };
  Kind kind = Kind::ReferencePixels;
  /// Pixels of the 1280x720 reference screen, or world units.
  Vec2 value;
  /// Name path of the object (Kind::Object).
  std::string path;
};

enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

// ---- conditions (checks, and what `wait until` waits for) ----
struct StoreCondition {
  std::string key;
  Comparison comparison = Comparison::Equal;
  int value = 0;
};
struct SceneCondition {
  std::string name;
};
struct ActiveCondition {
  std::string path;
  bool active = true;
};
struct ExistsCondition {
  std::string path;
  bool exists = true;
};
struct PositionCondition {
  std::string path;
  Vec2 position;            ///< World units.
  float tolerance = 0.05f;  ///< World units.
};
struct ParentCondition {
  std::string path;
  std::string parentName;
};
struct SpriteCondition {
  std::string path;
  std::string sprite;
};
struct SortingCondition {
  std::string path;
  std::string layer;
  int order = 0;
};
struct LogCondition {
  std::string text;
};
/// A condition only the game can judge, by its name (ScriptRunner::gameCheck).
struct GameCondition {
  std::string name;
};
using ScriptCondition =
    std::variant<StoreCondition, SceneCondition, ActiveCondition, ExistsCondition,
                 PositionCondition, ParentCondition, SpriteCondition, SortingCondition,
                 LogCondition, GameCondition>;

// ---- commands ----
struct WaitCommand {
  float seconds = 0;  ///< Real seconds.
};
struct FramesCommand {
  int count = 0;
};
/// press, release, move: one frame.
struct PointerCommand {
  enum class Action { Press, Release, Move };
  Action action = Action::Press;
  ScriptPoint point;
};
/// Press, and release at the same place on the next frame.
struct TapCommand {
  ScriptPoint point;
};
struct DragCommand {
  std::vector<ScriptPoint> path;  ///< At least two points.
  float seconds = 0;              ///< Real seconds of moving between the press and the release.
};
/// Pressed for one frame, released on the next.
struct KeyCommand {
  Key key = Key::Escape;
};
/// Closes the game as its window's close does; the run ends before the next frame.
struct CloseCommand {};
struct ScreenshotCommand {
  std::string name;  ///< File name without ".png".
};
struct CheckCommand {
  ScriptCondition condition;
};
struct WaitUntilCommand {
  ScriptCondition condition;
  float timeout = 10;  ///< Real seconds.
};
/// The game closed as a window's close closes it, and started again in a scene.
struct LaunchCommand {
  std::string scene;
};

struct ScriptCommand {
  int line = 0;
  std::string text;  ///< The line as written, without comment and surrounding blanks.
  std::variant<WaitCommand, FramesCommand, PointerCommand, TapCommand, DragCommand, KeyCommand,
               CloseCommand, ScreenshotCommand, CheckCommand, WaitUntilCommand, LaunchCommand>
      action;
};

struct Script {
  std::string fileName;  ///< As messages name it.
  std::vector<ScriptCommand> commands;
};

}  // namespace cb
