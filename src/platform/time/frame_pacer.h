#pragma once
// Keeps a window's frames to the display's pace. Where presenting does not wait for the
// display (no vertical sync, as under a virtual display), a game loop would draw as fast as it
// can and keep a core busy for frames nobody sees; the pacer sleeps out the rest of each frame.
// Where presenting does wait, the frame has taken its period already and nothing is slept.
// Runs on a fixed step (headless and scripted ones) are not paced, nor is a web page, which the
// browser's animation frames pace.

#include <chrono>
#include <functional>

namespace cb {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  /// Sleeps until the given moment; a test passes one that only moves its clock.
  using SleepUntil = std::function<void(Clock::time_point)>;

  /// Frames of 1/`framesPerSecond` seconds (60 when the display does not tell, or tells
  /// nonsense).
  explicit FramePacer(int framesPerSecond, SleepUntil sleepUntil = {});

  /// Called once a frame has been presented, at `now`: waits out what is left of its period. A
  /// frame that ran late starts the pace afresh rather than hurrying the next ones.
  void EndFrame(Clock::time_point now);

  Clock::duration Period() const { return period; }

 private:
  Clock::duration period;
  SleepUntil sleepUntil;
  Clock::time_point next{};
  bool started = false;
};

}  // namespace cb
