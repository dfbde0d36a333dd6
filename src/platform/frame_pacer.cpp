/*
 * Paces frames by sleeping until each one's planned end; rates outside 20 to 1000 fall back to 60.
 */
#include "platform/frame_pacer.h"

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
  // A late frame restarts the schedule from now instead of rushing to catch up.
  if (!started || now >= next) {
    started = true;
    next = now + period;
    return;
  }
  sleepUntil(next);
  // Stepping from the planned time keeps oversleeping from adding up.
  next += period;
}

}  // namespace cb
