/*
 * Plays a parsed script in step with the game's frames: BeforeFrame turns the current command into
 * Input calls, the world ticks, and AfterFrame counts the frame, judges the command and moves on.
 * `current` indexes the command, `holding` says it is taking frames, and `step` and `elapsed`
 * measure what it has had, so BeforeFrame sees step 0 on a command's first frame and Advance sees
 * 1 right after it. Settle runs the commands that need no frame and stops at the first that does.
 * A mistake goes through Fail, after which both frame calls leave the script where it is.
 */
#include "platform/script/script_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/script/script_parser.h"
#include "platform/storage/key_value_store.h"
#include "platform/time/time.h"
#include "platform/window/app_lifecycle.h"
#include "platform/ui/rect_transform.h"

namespace cb {

namespace {

// Gathers the call operators of several lambdas so that std::visit picks one by the alternative's
// type. Visits without an `auto` lambda (Advance, Evaluate) stop compiling when a variant gains an
// alternative; those with one (BeforeFrame, Settle) silently take the default, so look at them by
// hand.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Spelled out for clang before 17, which deduces no aggregate's arguments.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Depth first, parents before children. A match on `first` that lacks `rest` doesn't end the
// search: for "A/B", a first A without a B is passed over, and its own descendants and later
// siblings are still tried.
SceneObject* FindBelow(const std::vector<Transform*>& list, std::string_view first,
                       std::string_view rest, bool activeOnly) {
  for (Transform* t : list) {
    SceneObject& o = t->Owner();
    if (!o.IsDestroyed() && o.name == first) {
      SceneObject* found = rest.empty() ? &o : o.FindChild(rest);
      if (found && !found->IsDestroyed() && (!activeOnly || found->ActiveInHierarchy()))
        return found;
    }
    if (SceneObject* found = FindBelow(t->Children(), first, rest, activeOnly)) return found;
  }
  return nullptr;
}

/// The object a script path names: an active one when there is one (a mini-game's clone
/// before its inactive template), else an inactive one.
SceneObject* FindPath(const World& world, std::string_view path) {
  // "Canvas/Panel/Play" splits into "Canvas" and "Panel/Play". Without a slash `find` gives npos,
  // `first` takes the whole path and `rest` stays empty.
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest =
      slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  if (SceneObject* active = FindBelow(world.Roots(), first, rest, true)) return active;
  return FindBelow(world.Roots(), first, rest, false);
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string Format(Vec2 v) {
  char text[64];
  // snprintf cuts an overlong text short rather than writing past the buffer.
  std::snprintf(text, sizeof text, "(%.3f, %.3f)", v.x, v.y);
  return text;
}

bool Compare(int found, Comparison comparison, int wanted) {
  switch (comparison) {
    case Comparison::Equal: return found == wanted;
    case Comparison::NotEqual: return found != wanted;
    case Comparison::Less: return found < wanted;
    case Comparison::LessOrEqual: return found <= wanted;
    case Comparison::Greater: return found > wanted;
    case Comparison::GreaterOrEqual: return found >= wanted;
  }
  // Reached only by a value that is none of the enumerators above.
  return false;
}

/// A wait of `seconds` is over after the whole number of frames nearest to it, so that float
/// steps that add up to a hair under a second still make `wait 1` sixty frames at 60 Hz.
bool Elapsed(double elapsed, double seconds, float frame) { return elapsed >= seconds - frame / 2; }

}  // namespace

// The capture is held by pointer, so it keeps its address when FromText moves the runner into the
// optional.
ScriptRunner::ScriptRunner(Script parsed)
    : script(std::move(parsed)), log(std::make_unique<LogCapture>(LogCapture::Mode::Forward)) {}

std::optional<ScriptRunner> ScriptRunner::FromText(std::string_view text,
                                                   const std::string& fileName,
                                                   std::string* error) {
  std::optional<Script> parsed = ParseScript(text, fileName, error);
  if (!parsed) return std::nullopt;
  return ScriptRunner(std::move(*parsed));
}

std::optional<ScriptRunner> ScriptRunner::Load(const std::filesystem::path& file,
                                               std::string* error) {
  // The error_code overloads don't throw; when the path can't be examined `exists` gives false,
  // and that too is reported as "no such file".
  std::error_code ec;
  const char* problem = nullptr;
  if (!std::filesystem::exists(file, ec))
    problem = "no such file";
  else if (std::filesystem::is_directory(file, ec))
    problem = "is a folder, not a script";
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (!problem && !(in && text << in.rdbuf())) problem = "can't be read";
  if (problem) {
    if (error) *error = file.string() + ": " + problem;
    return std::nullopt;
  }
  return FromText(text.str(), file.string(), error);
}

// Names the command at `current`, so call it before `current` moves on. It only records the
// failure: the caller still has to return, and the loops above it look at `status`.
void ScriptRunner::Fail(const std::string& reason) {
  const ScriptCommand& c = script.commands[current];
  failure = script.fileName + ":" + std::to_string(c.line) + ": " + c.text + ": " + reason;
  status = ScriptStatus::Failed;
}

// An empty result means Fail has already been called, so a caller just stops.
std::optional<Vec2> ScriptRunner::ScreenPoint(const ScriptPoint& point, World& world) {
  // Each axis scales by itself: on a 1920x1080 screen, 640 360 becomes 960, 540.
  if (point.kind == ScriptPoint::Kind::ReferencePixels)
    return Vec2{point.value.x * static_cast<float>(Screen::Width()) / kReferenceWidth,
                point.value.y * static_cast<float>(Screen::Height()) / kReferenceHeight};
  Vec3 at = point.value;
  if (point.kind == ScriptPoint::Kind::Object) {
    SceneObject* o = FindPath(world, point.path);
    if (!o) {
      Fail("no object at " + Quoted(point.path));
      return std::nullopt;
    }
    // User-interface objects live in screen pixels already: the middle of their rectangle.
    if (const auto* rect = o->GetComponent<RectTransform>())
      return o->transform.TransformPoint(rect->Rect().Center()).xy();
    const Renderer* r = o->GetComponent<Renderer>();
    // The centre of the bounds may lie away from the object's position, so a tap aims at the
    // middle of what is drawn.
    at = r ? r->WorldBounds().Center() : o->transform.Position();
  }
  Camera* camera = Camera::Main();
  if (!camera) {
    Fail("no camera to place world units on the screen");
    return std::nullopt;
  }
  return camera->WorldToScreenPoint(at);
}

Vec2 ScriptRunner::AlongPath(float fraction) const {
  float total = 0;
  for (std::size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).Length();
  float left = fraction * total;
  for (std::size_t i = 1; i < points.size(); ++i) {
    Vec2 leg = points[i] - points[i - 1];
    float length = leg.Length();
    // A repeated point makes a leg of length zero, which is skipped to avoid dividing by it.
    if (left <= length && length > 0) return points[i - 1] + leg * (left / length);
    left -= length;
  }
  // Reached when rounding leaves `left` a hair beyond the last leg, or when all points coincide.
  return points.back();
}

void ScriptRunner::BeforeFrame(World& world) {
  if (status != ScriptStatus::Running || !holding) return;
  // Fills `points` in the order given. On the first point that can't be placed the script has
  // failed, so no input is sent and AfterFrame won't advance the command.
  auto resolve = [&](const std::vector<const ScriptPoint*>& wanted) {
    points.clear();
    for (const ScriptPoint* p : wanted) {
      std::optional<Vec2> screen = ScreenPoint(*p, world);
      if (!screen) return false;
      points.push_back(*screen);
    }
    return true;
  };
  std::visit(
      Overloaded{
          [&](const PointerCommand& c) {
            if (!resolve({&c.point})) return;
            if (c.action == PointerCommand::Action::Press) Input::PointerDown(points[0]);
            if (c.action == PointerCommand::Action::Release) Input::PointerUp(points[0]);
            if (c.action == PointerCommand::Action::Move) Input::PointerMove(points[0]);
          },
          [&](const TapCommand& c) {
            if (step == 0 && resolve({&c.point})) Input::PointerDown(points[0]);
            // Releases where the press was, even if the object has moved since.
            if (step == 1) Input::PointerUp(points[0]);
          },
          [&](const DragCommand& c) {
            if (step == 0) {
              std::vector<const ScriptPoint*> wanted;
              for (const ScriptPoint& p : c.path) wanted.push_back(&p);
              if (resolve(wanted)) Input::PointerDown(points[0]);
            } else if (step <= moveFrames) {
              // Steps 1 to moveFrames are moves. With 30 of them, step 1 is 1/30 of the way, step
              // 30 is exactly the end, and step 31 releases. Advance sets moveFrames after the
              // press frame, before this is first read.
              float fraction = static_cast<float>(step) / static_cast<float>(moveFrames);
              Input::PointerMove(AlongPath(fraction));
            } else {
              Input::PointerUp(points.back());
            }
          },
          [&](const KeyCommand& c) {
            if (step == 0) Input::KeyPressed(c.key);
            if (step == 1) Input::KeyReleased(c.key);
          },
          [&](const CloseCommand&) {
            // This command never ends by itself, so the test on `step` keeps the request from
            // being repeated every frame.
            if (step == 0) AppLifecycle::RequestClose();
          },
          [](const auto&) {},
      },
      script.commands[current].action);
}

// Has to be asked before the tick, while `current` and `holding` are still as BeforeFrame saw
// them.
bool ScriptRunner::WantsDrawnFrame() const {
  return status == ScriptStatus::Running && holding &&
         std::holds_alternative<ScreenshotCommand>(script.commands[current].action);
}

bool ScriptRunner::Advance(World& world) {
  // Elapsed allows half of this frame: at 60 Hz `wait 1` needs about 0.992 s, which 59 frames
  // (0.983 s) miss and 60 reach.
  const float frame = Time::UnscaledDeltaTime();
  ++step;
  elapsed += frame;
  return std::visit(
      Overloaded{
          [&](const WaitCommand& c) { return Elapsed(elapsed, c.seconds, frame); },
          [&](const FramesCommand& c) { return step >= c.count; },
          [&](const PointerCommand&) { return true; },
          [&](const TapCommand&) { return step >= 2; },
          [&](const KeyCommand&) { return step >= 2; },
          // Never over: the run ends at the check between frames.
          [&](const CloseCommand&) { return false; },
          [&](const DragCommand& c) {
            if (step == 1) {
              // The press frame tells how long a frame is: the moves fill the duration.
              double frames = frame > 0 ? std::round(c.seconds / frame) : 1;
              // At least one move, so BeforeFrame never divides by zero and a drag over 0 seconds
              // still reaches its end; the upper bound keeps the cast within int. At 60 Hz, 0.5 s
              // gives 30 moves.
              moveFrames = static_cast<int>(std::clamp(frames, 1.0, 1e7));
            }
            // The two extra frames are the press and the release: 30 moves take 32 frames.
            return step >= moveFrames + 2;
          },
          [&](const ScreenshotCommand& c) {
            std::filesystem::path file = screenshotFolder / (c.name + ".png");
            std::string why;
            if (!takeScreenshot) {
              if (!saidScreenshotsSkipped)
                Log("Script screenshots are skipped: no screenshot folder was given");
              saidScreenshotsSkipped = true;
            } else if (!takeScreenshot(file, &why))
              Fail("couldn't save " + file.string() + (why.empty() ? "" : ": " + why));
            return true;
          },
          [&](const CheckCommand&) { return true; },
          [&](const LaunchCommand&) { return true; },
          [&](const WaitUntilCommand& c) {
            // Evaluated before the timeout is looked at, so a condition that comes true on the
            // very last frame still passes.
            std::optional<std::string> found = Evaluate(c.condition, world);
            if (!found) return true;
            if (Elapsed(elapsed, c.timeout, frame)) {
              char seconds[32];
              // %g writes a timeout of 10 as "10", where std::to_string would give "10.000000".
              std::snprintf(seconds, sizeof seconds, "%g", c.timeout);
              Fail("still not true after " + std::string(seconds) + " s: " + *found);
            }
            return false;
          },
      },
      script.commands[current].action);
}

// Each pass starts one command and either finishes it at once or leaves it held for the coming
// frame. Several checks in a row therefore all see the world as the same frame left it.
void ScriptRunner::Settle(World& world) {
  while (status == ScriptStatus::Running && current < script.commands.size()) {
    step = 0;
    elapsed = 0;
    // Checks, and waits that are already over, take no frame.
    bool over = std::visit(
        Overloaded{
            [&](const CheckCommand& c) {
              // Evaluate returns a text only when the condition is false, so having a value is the
              // failure.
              if (std::optional<std::string> found = Evaluate(c.condition, world)) Fail(*found);
              return true;
            },
            [&](const WaitUntilCommand& c) { return !Evaluate(c.condition, world); },
            [&](const LaunchCommand& c) {
              // Stands as the reason when no `relaunch` is set, or when it fails without writing
              // one. The commands after a launch go on with the same `world` reference, so it must
              // stay valid across the restart.
              std::string why = "this run can't close and start the game";
              if (!relaunch || !relaunch(world, c.scene, &why)) Fail(why);
              return true;
            },
            [&](const WaitCommand& c) { return c.seconds <= 0; },
            [&](const FramesCommand& c) { return c.count <= 0; },
            [](const auto&) { return false; },
        },
        script.commands[current].action);
    if (!over) {
      holding = true;
      return;
    }
    // After a failure `current` stays on the failed command and the loop ends on `status`.
    if (status == ScriptStatus::Running) ++current;
  }
}

ScriptStatus ScriptRunner::AfterFrame(World& world) {
  if (status != ScriptStatus::Running) return status;
  // Advance can return true and yet have failed, as when a screenshot couldn't be saved, hence the
  // second look at `status`.
  if (holding && Advance(world) && status == ScriptStatus::Running) {
    holding = false;
    ++current;
  }
  // On the first call nothing is held, so this starts the script. Later it starts the next command
  // in the same call that ended the last one, so no idle frame falls between them.
  if (!holding) Settle(world);
  if (status == ScriptStatus::Running && current == script.commands.size())
    status = ScriptStatus::Finished;
  return status;
}

std::optional<std::string> ScriptRunner::Evaluate(const ScriptCondition& condition,
                                                  World& world) const {
  using Result = std::optional<std::string>;
  // Conditions about an object start by finding it.
  auto withObject = [&](const std::string& path, auto&& test) -> Result {
    SceneObject* o = FindPath(world, path);
    // A missing object makes the condition false whatever it asks, so `inactive PATH` doesn't hold
    // for an object that isn't there.
    if (!o) return "no object at " + Quoted(path);
    return test(*o);
  };
  return std::visit(
      Overloaded{
          [&](const StoreCondition& c) -> Result {
            int found = KeyValueStore::Current().GetInt(c.key);
            if (Compare(found, c.comparison, c.value)) return std::nullopt;
            return "found " + std::to_string(found);
          },
          [&](const SceneCondition& c) -> Result {
            if (world.ActiveSceneName() == c.name) return std::nullopt;
            return "the active scene is " + Quoted(world.ActiveSceneName());
          },
          [&](const ActiveCondition& c) {
            return withObject(c.path, [&](SceneObject& o) -> Result {
              if (o.ActiveInHierarchy() == c.active) return std::nullopt;
              return c.active ? "it is inactive" : "it is active";
            });
          },
          [&](const ExistsCondition& c) -> Result {
            // FindPath falls back to inactive objects, so an inactive one counts as existing.
            bool exists = FindPath(world, c.path) != nullptr;
            if (exists == c.exists) return std::nullopt;
            return exists ? "it exists" : "no object at " + Quoted(c.path);
          },
          [&](const PositionCondition& c) {
            return withObject(c.path, [&](SceneObject& o) -> Result {
              Vec2 found = o.transform.Position().xy();
              // A straight-line distance, depth ignored: being 0.04 off on both axes is about
              // 0.057 and misses a tolerance of 0.05.
              if ((found - c.position).Length() <= c.tolerance) return std::nullopt;
              return "found " + Format(found);
            });
          },
          [&](const ParentCondition& c) {
            return withObject(c.path, [&](SceneObject& o) -> Result {
              SceneObject* parent = o.Parent();
              // A root object gets the empty name, which is how `parent PATH ""` matches it.
              std::string name = parent ? parent->name : "";
              if (name == c.parentName) return std::nullopt;
              return parent ? "its parent is " + Quoted(name) : "it has no parent";
            });
          },
          [&](const SpriteCondition& c) {
            return withObject(c.path, [&](SceneObject& o) -> Result {
              const SpriteRenderer* r = o.GetComponent<SpriteRenderer>();
              if (!r) return "it has no sprite renderer";
              if (r->sprite.name == c.sprite) return std::nullopt;
              return "found " + Quoted(r->sprite.name);
            });
          },
          [&](const SortingCondition& c) {
            return withObject(c.path, [&](SceneObject& o) -> Result {
              const Renderer* r = o.GetComponent<Renderer>();
              if (!r) return "it has no renderer";
              if (r->sortingLayerName == c.layer && r->sortingOrder == c.order) return std::nullopt;
              return "found " + Quoted(r->sortingLayerName) + " " + std::to_string(r->sortingOrder);
            });
          },
          [&](const LogCondition& c) -> Result {
            if (log->Contains(c.text)) return std::nullopt;
            return std::string("no log line contains it");
          },
          [&](const GameCondition& c) -> Result {
            if (!gameCheck) return std::string("this run has no game checks");
            return gameCheck(world, c.name);
          },
      },
      condition);
}

}  // namespace cb
