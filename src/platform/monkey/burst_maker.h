#pragma once
// Makes the monkey's bursts of play as lines of the script language, so that what the monkey
// did replays exactly: taps (aimed at what is on screen more often than not, each target by its
// appeal; taps anywhere keep clear of the ways out of the scene), presses held a while, long
// and zig-zag drags, drags from one thing onto another or onto a place to drop it, the Back key
// and idle frames; and, on the monkey's demand, a carry the game's hints show (a tool rubbed on
// the dirt it cleans, litter into a bin) and a swipe that pans the view towards something. Its
// randomness is its own, seeded, and never touches the game's random source.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/monkey/monkey_watch.h"
#include "platform/monkey/tap_targets.h"

namespace cb {

class BurstMaker {
 public:
  /// Gestures per burst, at least and at most.
  static constexpr int kMinGestures = 3, kMaxGestures = 12;
  /// Reference pixels around a way out that taps anywhere keep clear of.
  static constexpr float kClearOfWaysOut = 70;

  /// Gestures in a hundred that press the Back key.
  int backKeyPercent = 4;

  explicit BurstMaker(std::uint64_t seed) : random(seed) {}

  /// How many gestures the next burst has.
  int BurstLength() { return Between(kMinGestures, kMaxGestures); }
  /// The script lines of one gesture on a screen `width` x `height` pixels showing `targets`,
  /// with `drops` the places worth dropping a dragged thing on; made when the gesture starts,
  /// so that it aims at what is on screen then.
  std::string Gesture(const std::vector<TapTarget>& targets, int width, int height,
                      const std::vector<TapTarget>& drops = {});
  /// The script lines of `hint` copied on a screen `width` x `height` pixels: picked up, taken
  /// there and rubbed quickly back and forth or let go; with `to` beyond the screen's left or
  /// right, carried to that edge and held there a while before it is let go.
  std::string Carry(const HintedDrag& hint, int width, int height);
  /// The script lines of a swipe across the screen that pans the view towards `sight` (screen
  /// pixels, beyond the screen's left or right), the finger going down clear of `targets`.
  std::string Swipe(const std::vector<TapTarget>& targets, Vec2 sight, int width, int height);
  /// A whole number from `low` to `high`, and a chance from 0 to 1, from the monkey's own
  /// randomness.
  int Between(int low, int high);
  float Chance() { return std::uniform_real_distribution<float>(0, 1)(random); }

 private:
  /// An aimed point most of the time, else anywhere; reference pixels.
  Vec2 Somewhere(const std::vector<TapTarget>& targets, float aimed);
  /// A target picked by appeal.
  const TapTarget& Pick(const std::vector<TapTarget>& targets);
  /// A point anywhere on screen, clear of the ways out among `targets` when it can be.
  Vec2 Anywhere(const std::vector<TapTarget>& targets);
  /// Sets the screen pixels to reference pixels of the gesture being made.
  void Measure(int width, int height);
  /// A drag along `path` at `speed` reference pixels a second.
  std::string DragAt(const std::vector<Vec2>& path, float speed) const;
  /// Presses at `from`, moves to the left or right edge of the screen, the side of `beyond`,
  /// and holds it there, then lets go.
  std::string CarryToEdge(Vec2 from, Vec2 beyond);
  float Uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  }
  Vec2 ToReference(Vec2 screen) const;
  std::string Point(Vec2 reference) const;

  std::mt19937_64 random;
  /// Screen pixels to reference pixels, for the burst being made.
  float toReferenceX = 1, toReferenceY = 1;
};

}  // namespace cb
