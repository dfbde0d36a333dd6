/*
 * Checks the script text a BurstMaker produces: equal seeds give equal bursts, ScriptRunner
 * accepts each burst, and more than half of the taps land on a target.
 */
#include "platform/monkey/burst_maker.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "platform/script/script_runner.h"

using namespace cb;

namespace {
// BurstLength is asked once, before the first gesture; the lines are joined in the order they were
// made.
std::string Burst(BurstMaker& maker, const std::vector<TapTarget>& targets) {
  std::string lines;
  for (int n = maker.BurstLength(); n > 0; --n) lines += maker.Gesture(targets, 1280, 720);
  return lines;
}

const std::vector<TapTarget> kButton{{TapTarget::Kind::Control, {200, 100}, "PlayButton"}};
}  // namespace

TEST(BurstMaker, TheSameSeedMakesTheSameBursts) {
  BurstMaker a(7), b(7), c(8);
  std::string first = Burst(a, kButton), other = Burst(c, kButton);
  EXPECT_EQ(first, Burst(b, kButton));
  EXPECT_NE(first, other);
}

TEST(BurstMaker, EveryGestureIsAScriptThatLoads) {
  BurstMaker maker(3);
  for (int burst = 0; burst < 200; ++burst) {
    // Odd bursts get the button and even ones an empty screen, 100 of each.
    std::string lines = Burst(maker, burst % 2 ? kButton : std::vector<TapTarget>{});
    std::string error;
    EXPECT_TRUE(ScriptRunner::FromText(lines, "burst", &error)) << error << "\n" << lines;
  }
}

TEST(BurstMaker, TapsGoToWhatIsOnScreenMoreOftenThanNot) {
  BurstMaker maker(11);
  int taps = 0, aimed = 0;
  std::set<std::string> kinds;
  for (int n = 0; n < 2000; ++n) {
    std::istringstream gesture(maker.Gesture(kButton, 640, 360));
    std::string word;
    float x = 0, y = 0;
    gesture >> word;
    kinds.insert(word);
    // The word is already in kinds, so other gestures still count there; only a tap has its
    // coordinates read.
    if (word != "tap" || !(gesture >> x >> y)) continue;
    ++taps;
    // The button sits at (200, 100) of a 640x360 screen: (400, 200) in reference pixels.
    if (std::abs(x - 400) <= 6 && std::abs(y - 200) <= 6) ++aimed;
  }
  EXPECT_GT(aimed, taps / 2);
  // Set equality also fails on an unexpected sixth kind.
  EXPECT_EQ(kinds, (std::set<std::string>{"tap", "press", "drag", "key", "frames"}));
}
