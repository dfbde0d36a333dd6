/*
 * Turns the program's arguments into an Options record or into one message saying what is wrong,
 * and holds the help text. ParseCommandLine walks the list once, and an option that takes a value
 * moves the walk past that value. Each value is checked where it is read, and the first problem
 * ends the parse. Rules between options wait until the walk is over, so their order on the line
 * doesn't matter. When an option with a value is repeated, the last one counts.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <random>

#include "platform/base/charconv.h"
#include "platform/loading/scene_loader.h"

namespace cb {

namespace {
// The conversion must stop exactly at the end of the text, so "30s" is refused rather than read as
// 30. On a refusal `out` may already have changed; the callers here then give up the whole record.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = FromChars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}
}  // namespace

// The defaults in this text are written by hand and must be kept in step with those in Options,
// such as 1280x720. A new option needs its lines here as well as a branch in ParseCommandLine.
std::string UsageText() {
  return "Usage: chalkboard [options]\n"
         "A pretend-play school game for young children.\n"
         "\n"
         "  --headless             run without a window or sound card\n"
         "  --script FILE          play the touches, waits and checks of FILE\n"
         "  --monkey SECONDS       play random touches for SECONDS of game time and watch that\n"
         "                         the child can always go on; a failure writes a replay script\n"
         "  --replay FILE          where --monkey writes its replay (default monkey-replay.script\n"
         "                         in the data folder)\n"
         "  --leave-and-return     the monkey also leaves its scene at random moments (Back,\n"
         "                         the on-screen back, Home, closing the game), comes back and\n"
         "                         checks the scene it finds\n"
         "  --watch-locks          a --script run also fails when an input lock stays held\n"
         "  --seed N               seed of the random source (default: a new one at every\n"
         "                         launch, named in the log; give it to repeat a run)\n"
         "  --fixed-dt SECONDS     seconds per frame of a headless run (default 0.0166667)\n"
         "  --data-dir DIR         where progress and saves live\n"
         "                         (default $XDG_DATA_HOME/chalkboard or "
         "~/.local/share/chalkboard)\n"
         "  --screenshots DIR      where a script's screenshots go (created when missing;\n"
         "                         without it they are skipped)\n"
         "  --verbose              the log also on standard error (it always goes to\n"
         "                         chalkboard.log in the data folder)\n"
         "  --scene NAME           start in scene NAME instead of the main menu\n"
         "  --frames N             stop after N frames\n"
         "  --screenshot FILE      write the last frame to FILE (PNG) at the end\n"
         "  --size WxH             size of the headless picture (default 1280x720)\n"
         "  --draw-every-frame     draw every frame of a headless run\n"
         "  --frame-stats FILE     write the time of logic, drawing and whole frames (p50,\n"
         "                         p99, max) and the peak memory, per scene, to FILE\n"
         "  --network on|off       force network reachability\n"
         "  --check-scenes         check every scene and prefab file and exit\n"
         "  --list-scenes          print the name of every scene of the game, one a line\n"
         "  --dump-save FILE       print a location save file and exit\n"
         "  --help                 show this text\n";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string* error) {
  Options o;
  // Unseeded, every launch plays differently (the grown-up gate asks a new sum).
  o.seed = std::random_device{}();
  // Gives back nullopt so that a branch can report and leave in one statement. Callers pass only
  // the middle of the message, and `error` may be null.
  auto fail = [&](const std::string& message) {
    if (error) *error = "chalkboard: " + message + " (see --help)";
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves `i` onto the value, so the loop's own step then lands on the next option. When the
    // value is missing or empty, `i` and `out` stay as they were, and messages that quote it show
    // ''.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--check-scenes") {
      o.checkScenes = true;
    } else if (a == "--list-scenes") {
      o.listScenes = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--watch-locks") {
      o.watchLocks = true;
    } else if (a == "--leave-and-return") {
      o.leaveAndReturn = true;
    } else if (a == "--draw-every-frame") {
      o.drawEveryFrame = true;
    } else if (a == "--scene") {
      if (!value(v)) return fail(a + " needs a value");
      if (std::string bad = SceneLoader::NameProblem(v); !bad.empty())
        return fail("--scene needs the name of a scene: " + bad);
      o.scene = v;
    } else if (a == "--script" || a == "--data-dir" || a == "--screenshots" ||
               a == "--screenshot" || a == "--dump-save" || a == "--replay" ||
               a == "--frame-stats") {
      if (!value(v)) return fail(a + " needs a value");
      // The last else stands for --dump-save alone. An option added to the condition above without
      // a branch of its own would end up in dumpSave.
      if (a == "--script")
        o.script = v;
      else if (a == "--data-dir")
        o.dataDir = v;
      else if (a == "--screenshots")
        o.screenshots = v;
      else if (a == "--screenshot")
        o.screenshot = v;
      else if (a == "--replay")
        o.replay = v;
      else if (a == "--frame-stats")
        o.frameStats = v;
      else
        o.dumpSave = v;
    } else if (a == "--seed") {
      if (!value(v) || !ParseNumber(v, o.seed))
        return fail("--seed needs a whole number, got '" + v + "'");
    } else if (a == "--frames") {
      // Zero is refused because in Options it means no limit.
      if (!value(v) || !ParseNumber(v, o.frames) || o.frames <= 0)
        return fail("--frames needs a positive whole number, got '" + v + "'");
    } else if (a == "--monkey") {
      // A NaN compares false with both bounds, so without the isfinite test it would pass them.
      if (!value(v) || !ParseNumber(v, o.monkey) || !std::isfinite(o.monkey) || o.monkey <= 0 ||
          o.monkey > 1e7)
        return fail("--monkey needs seconds of game time between 0 and 10000000, got '" + v + "'");
    } else if (a == "--fixed-dt") {
      if (!value(v) || !ParseNumber(v, o.fixedDt) || !std::isfinite(o.fixedDt) || o.fixedDt <= 0 ||
          o.fixedDt > 1)
        return fail("--fixed-dt needs seconds between 0 and 1, got '" + v + "'");
    } else if (a == "--size") {
      // npos stands for both a missing value and a value without an 'x', and is tested before any
      // substr. "1280x720" splits at 4; "1280x720x2" leaves "720x2", which ParseNumber refuses.
      std::size_t x = std::string::npos;
      if (value(v)) x = v.find('x');
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) ||
          !ParseNumber(v.substr(x + 1), o.height) || o.width < 16 || o.height < 16 ||
          o.width > 8192 || o.height > 8192)
        return fail("--size needs WIDTHxHEIGHT between 16 and 8192, got '" + v + "'");
    } else if (a == "--network") {
      if (!value(v) || (v != "on" && v != "off"))
        return fail("--network needs on or off, got '" + v + "'");
      // The field is optional, so "off" stays distinct from the option not being given.
      o.network = v == "on";
    } else {
      return fail("unknown argument '" + a + "'");
    }
  }
  // Zero seconds and empty values were refused above, so a monkey above 0 or a text that isn't
  // empty shows that the option was given.
  if (o.monkey > 0 && !o.script.empty())
    return fail("--monkey and --script can't be used together");
  if (!o.replay.empty() && o.monkey == 0) return fail("--replay needs --monkey");
  if (o.leaveAndReturn && o.monkey == 0) return fail("--leave-and-return needs --monkey");
  if (o.watchLocks && o.script.empty()) return fail("--watch-locks needs --script");
  return o;
}

}  // namespace cb
