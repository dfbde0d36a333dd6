#pragma once
// The frame loops are the program's own, in a browser too. There, once a frame, the loop hands
// the page back to the browser until its next animation frame: the browser shows the canvas,
// delivers the input and runs its timers meanwhile, and a hidden tab pauses the game. The page
// being hidden or left ends that wait at once, so that the game can write what it must before
// the page stops it. On the desktop both return at once.

namespace cb::MainLoop {

/// Called at the start of every frame, before its events are read. True when the wait was ended
/// by the page being hidden or left (the app going to the background).
bool YieldToBrowser();

/// In a browser, has the page copy the data folder to its lasting storage now (the files just
/// written reach it before the page can go).
void KeepWrittenFiles();

}  // namespace cb::MainLoop
