/*
 * Turns random draws into script lines, one gesture per call. Gesture first sets the scale from
 * screen to reference pixels, then rolls for the kind of gesture, and the point helpers choose
 * where it lands. Targets arrive in screen pixels while the script lines carry reference pixels,
 * so the scale must be set before a target is aimed at. The order of draws is part of the result:
 * adding or moving one changes what a given seed produces.
 */
#include "platform/monkey/burst_maker.h"

#include <algorithm>
#include <cstdio>

#include "platform/script/script_runner.h"

namespace cb {

namespace {
constexpr float kRefW = ScriptRunner::kReferenceWidth, kRefH = ScriptRunner::kReferenceHeight;
/// Seconds, printed the way the script reads them.
std::string Seconds(float s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", s);
  return text;
}
}  // namespace

int BurstMaker::Between(int low, int high) {
  // Both ends are included.
  return std::uniform_int_distribution<int>(low, high)(random);
}

Vec2 BurstMaker::Anywhere() {
  return {std::uniform_real_distribution<float>(0, kRefW - 1)(random),
          std::uniform_real_distribution<float>(0, kRefH - 1)(random)};
}

Vec2 BurstMaker::Somewhere(const std::vector<TapTarget>& targets, float aimed) {
  // With aimed at 0.75, a draw of 0.8 lands anywhere and 0.3 picks a target. With no targets the
  // draw is skipped.
  if (targets.empty() || Chance() >= aimed) return Anywhere();
  const TapTarget& t =
      targets[static_cast<std::size_t>(Between(0, static_cast<int>(targets.size()) - 1))];
  // A few pixels off the centre, as a finger lands.
  Vec2 jitter{std::uniform_real_distribution<float>(-6, 6)(random),
              std::uniform_real_distribution<float>(-6, 6)(random)};
  Vec2 p{t.screen.x * toReferenceX + jitter.x, t.screen.y * toReferenceY + jitter.y};
  // A target at the edge, or the jitter, could otherwise put the point off the screen.
  return {std::clamp(p.x, 0.0f, kRefW - 1), std::clamp(p.y, 0.0f, kRefH - 1)};
}

std::string BurstMaker::Point(Vec2 reference) const {
  char text[48];
  std::snprintf(text, sizeof text, "%.1f %.1f", reference.x, reference.y);
  return text;
}

std::string BurstMaker::Gesture(const std::vector<TapTarget>& targets, int width, int height) {
  // A screen twice the reference width gives 0.5. Width and height must not be zero.
  toReferenceX = kRefW / static_cast<float>(width);
  toReferenceY = kRefH / static_cast<float>(height);
  // Out of 100 rolls: 40 tap, 5 tap repeatedly, 10 hold, 25 drag, 4 press escape and 16 idle.
  int roll = Between(0, 99);
  if (roll < 40) return "tap " + Point(Somewhere(targets, 0.75f)) + "\n";
  if (roll < 45) {
    // Impatient taps on one spot.
    std::string p = Point(Somewhere(targets, 0.9f)), lines;
    // The point is drawn once, before the loop, so every tap hits the same spot.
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
    // Rolls 55 to 67 give one leg, aimed half the time; 68 to 79 give three to six legs that
    // mostly wander.
    for (int n = roll < 68 ? 1 : Between(3, 6); n > 0; --n)
      line += " " + Point(Somewhere(targets, roll < 68 ? 0.5f : 0.2f));
    return line + " over " + Seconds(std::uniform_real_distribution<float>(0.2f, 2.5f)(random)) +
           "\n";
  }
  if (roll < 84) return "key escape\n";
  return "frames " + std::to_string(Between(1, 120)) + "\n";
}

}  // namespace cb
