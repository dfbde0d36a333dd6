/*
 * Draws its numbers from one shared engine, so an extra draw anywhere shifts those that follow.
 */
#include "platform/base/random.h"

namespace cb {

std::mt19937_64& Random::Engine() {
  static std::mt19937_64 engine{20261222};
  return engine;
}

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range draws nothing, so the sequence does not move on.
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
  return d(Engine());
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace cb
