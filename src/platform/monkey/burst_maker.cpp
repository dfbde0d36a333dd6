#include "platform/monkey/burst_maker.h"

#include <algorithm>
#include <cstdio>

#include "platform/script/script_runner.h"

namespace cb {

namespace {
constexpr float kRefW = ScriptRunner::kReferenceWidth, kRefH = ScriptRunner::kReferenceHeight;
/// Reference pixels a rub on a drop spot goes either way.
constexpr float kRub = 45;
/// Seconds, printed the way the script reads them.
std::string Seconds(float s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", s);
  return text;
}
}  // namespace

int BurstMaker::Between(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

Vec2 BurstMaker::ToReference(Vec2 screen) const {
  return {screen.x * toReferenceX, screen.y * toReferenceY};
}

Vec2 BurstMaker::Anywhere(const std::vector<TapTarget>& targets) {
  Vec2 p;
  // A few tries: a screen crowded with ways out still gets its tap.
  for (int tries = 0; tries < 5; ++tries) {
    p = {std::uniform_real_distribution<float>(0, kRefW - 1)(random),
         std::uniform_real_distribution<float>(0, kRefH - 1)(random)};
    bool clear = std::none_of(targets.begin(), targets.end(), [&](const TapTarget& t) {
      return t.leaves && (ToReference(t.screen) - p).Length() < kClearOfWaysOut;
    });
    if (clear) break;
  }
  return p;
}

const TapTarget& BurstMaker::Pick(const std::vector<TapTarget>& targets) {
  float total = 0;
  for (const TapTarget& t : targets) total += std::max(t.appeal, 0.0f);
  if (total <= 0) return targets[static_cast<std::size_t>(Between(0, static_cast<int>(targets.size()) - 1))];
  float roll = std::uniform_real_distribution<float>(0, total)(random);
  for (const TapTarget& t : targets) {
    roll -= std::max(t.appeal, 0.0f);
    if (roll < 0) return t;
  }
  return targets.back();
}

Vec2 BurstMaker::Somewhere(const std::vector<TapTarget>& targets, float aimed) {
  if (targets.empty() || Chance() >= aimed) return Anywhere(targets);
  const TapTarget& t = Pick(targets);
  // A few pixels off the centre, as a finger lands.
  Vec2 jitter{std::uniform_real_distribution<float>(-6, 6)(random),
              std::uniform_real_distribution<float>(-6, 6)(random)};
  Vec2 p = ToReference(t.screen) + jitter;
  return {std::clamp(p.x, 0.0f, kRefW - 1), std::clamp(p.y, 0.0f, kRefH - 1)};
}

std::string BurstMaker::Point(Vec2 reference) const {
  char text[48];
  std::snprintf(text, sizeof text, "%.1f %.1f", reference.x, reference.y);
  return text;
}

std::string BurstMaker::Gesture(const std::vector<TapTarget>& targets, int width, int height,
                                const std::vector<TapTarget>& drops) {
  toReferenceX = kRefW / static_cast<float>(width);
  toReferenceY = kRefH / static_cast<float>(height);
  int roll = Between(0, 99);
  if (roll < 40) return "tap " + Point(Somewhere(targets, 0.75f)) + "\n";
  if (roll < 45) {
    // Impatient taps on one spot.
    std::string p = Point(Somewhere(targets, 0.9f)), lines;
    for (int n = Between(2, 5); n > 0; --n) lines += "tap " + p + "\n";
    return lines;
  }
  if (roll < 55) {
    std::string p = Point(Somewhere(targets, 0.75f));
    return "press " + p + "\nframes " + std::to_string(Between(10, 150)) + "\nrelease " + p + "\n";
  }
  if (roll < 80) {
    // Long drags, straight or zig-zag, mostly picking something up.
    std::string line = "drag " + Point(Somewhere(targets, 0.8f));
    for (int n = roll < 68 ? 1 : Between(3, 6); n > 0; --n)
      line += " " + Point(Somewhere(targets, roll < 68 ? 0.5f : 0.2f));
    // Often it ends on a place things are dropped on (into an area, into a hand, onto dirt),
    // rubbing back and forth there a little, as a cloth is.
    if (!drops.empty() && Chance() < 0.5f) {
      Vec2 spot = Somewhere(drops, 1);
      line += " " + Point(spot);
      for (int n = Between(0, 6); n > 0; --n) {
        Vec2 rub{spot.x + std::uniform_real_distribution<float>(-kRub, kRub)(random),
                 spot.y + std::uniform_real_distribution<float>(-kRub, kRub)(random)};
        line += " " + Point({std::clamp(rub.x, 0.0f, kRefW - 1), std::clamp(rub.y, 0.0f, kRefH - 1)});
      }
    }
    return line + " over " + Seconds(std::uniform_real_distribution<float>(0.2f, 2.5f)(random)) +
           "\n";
  }
  if (roll < 80 + backKeyPercent) return "key escape\n";
  return "frames " + std::to_string(Between(1, 120)) + "\n";
}

}  // namespace cb
