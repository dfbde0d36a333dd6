#pragma once
// Makes the monkey's bursts of play as lines of the script language, so that what the monkey
// did replays exactly: taps (aimed at what is on screen more often than not), presses held a
// while, long and zig-zag drags, drags from one thing onto another, the Back key and idle
// frames. Its randomness is its own, seeded, and never touches the game's random source.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/monkey/tap_targets.h"

namespace cb {

class BurstMaker {
 public:
  /// Gestures per burst, at least and at most.
  static constexpr int kMinGestures = 3, kMaxGestures = 12;

  explicit BurstMaker(std::uint64_t seed) : random(seed) {}

  /// How many gestures the next burst has.
  int BurstLength() { return Between(kMinGestures, kMaxGestures); }
  /// The script lines of one gesture on a screen `width` x `height` pixels showing `targets`;
  /// made when the gesture starts, so that it aims at what is on screen then.
  std::string Gesture(const std::vector<TapTarget>& targets, int width, int height);

 private:
  /// An aimed point most of the time, else anywhere; reference pixels.
  Vec2 Somewhere(const std::vector<TapTarget>& targets, float aimed);
  Vec2 Anywhere();
  std::string Point(Vec2 reference) const;
  int Between(int low, int high);
  float Chance() { return std::uniform_real_distribution<float>(0, 1)(random); }

  std::mt19937_64 random;
  /// Screen pixels to reference pixels, for the burst being made.
  float toReferenceX = 1, toReferenceY = 1;
};

}  // namespace cb
