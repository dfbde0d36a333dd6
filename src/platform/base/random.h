#pragma once
// The one random source of the game. Seeded once at start-up (--seed), so that a scripted run
// with the same seed plays the same way.

#include <cstdint>
#include <random>

namespace cb {

class Random {
 public:
  /// Restarts the sequence from `seed`.
  static void Seed(std::uint64_t seed);
  /// A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// A real number in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  /// A real number in [0, 1].
  static float Value();

 private:
  static std::mt19937_64& Engine();
};

}  // namespace cb
