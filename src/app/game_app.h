#pragma once
// The chalkboard program: takes the data folder (one copy of the game per folder), sets up the
// store, the scenes and the engine, then runs the frames (on the clock in a window, on a fixed
// step when headless) until the game, the script or the frame limit ends the run.

#include "app/command_line.h"

namespace cb {

/// Runs the game with `options`; the process's exit status (0: the run finished, every check
/// held and the progress was saved).
int RunGame(const Options& options);

/// Checks every scene and prefab; prints each problem and returns how many there were.
int CheckScenes(const std::string& assetDir);

/// Where the game's content is: $CHALKBOARD_ASSETS, else the folder the build was made from.
std::string AssetDir();

}  // namespace cb
