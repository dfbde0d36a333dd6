#include "platform/time/frame_pacer.h"

#include <thread>

namespace cb {

namespace {

constexpr int kUsualRate = 60;

}  // namespace

FramePacer::FramePacer(int framesPerSecond, SleepUntil sleep)
    : period(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (framesPerSecond >= 20 && framesPerSecond <= 1000
                                                   ? framesPerSecond
                                                   : kUsualRate)))),
      sleepUntil(sleep ? std::move(sleep)
                       : SleepUntil([](Clock::time_point t) { std::this_thread::sleep_until(t); })) {}

void FramePacer::EndFrame(Clock::time_point now) {
#if defined(__EMSCRIPTEN__)
  // In a web page the browser's animation frames pace the loop already (each frame waits for
  // one), and a sleep there would spin the page's only thread.
  (void)now;
  return;
#endif
  if (!started || now >= next) {
    started = true;
    next = now + period;
    return;
  }
  sleepUntil(next);
  next += period;
}

}  // namespace cb
