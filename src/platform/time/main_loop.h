#pragma once
// The frame loops are the program's own, in a browser too. There, once a frame, the loop hands
// the page back to the browser until its next animation frame: the browser shows the canvas,
// delivers the input and runs its timers meanwhile, and a hidden tab pauses the game. On the
// desktop it returns at once.

namespace cb::MainLoop {

/// Called at the start of every frame, before its events are read.
void YieldToBrowser();

}  // namespace cb::MainLoop
