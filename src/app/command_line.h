#pragma once
// The command line of the chalkboard program.

#include <optional>
#include <string>
#include <vector>

namespace cb {

struct Options {
  bool headless = false;
  std::string script;
  /// Seconds of game time for the monkey to play; 0: no monkey.
  double monkey = 0;
  /// Where the monkey writes the replay of its run; empty: monkey-replay.script in the data
  /// folder, else in the current folder.
  std::string replay;
  /// The monkey leaves its scene now and then, comes back and checks it.
  bool leaveAndReturn = false;
  /// A scripted run also fails when an input lock stays held (how a monkey's replay checks).
  bool watchLocks = false;
  /// The random source's seed: --seed, else drawn from the system's random source.
  unsigned long long seed = 1;
  /// Seconds per frame in headless runs (a window runs on the clock).
  float fixedDt = 1.0f / 60.0f;
  std::string dataDir;
  std::string screenshots;
  std::string scene;
  /// Stop after this many frames; 0 runs until the game or the script ends.
  long frames = 0;
  std::string screenshot;
  /// Forces network reachability on or off; unset asks the system.
  std::optional<bool> network;
  bool checkScenes = false;
  bool listScenes = false;
  std::string dumpSave;
  bool help = false;
  /// The log's lines also go to standard error (they always go to the data folder's log file).
  bool verbose = false;
  /// Draw every frame of a headless run (benchmarks); otherwise only frames that are captured.
  bool drawEveryFrame = false;
  int width = 1280, height = 720;
  /// Where to write the run's per-frame timing record; empty: none.
  std::string frameStats;
};

/// Reads the arguments after the program name. On a bad argument returns nothing and sets
/// `error` to a message that names the argument and what is wrong.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string* error);

/// The text of --help.
std::string UsageText();

}  // namespace cb
