#include "platform/monkey/burst_maker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/script/script_runner.h"

namespace cb {

namespace {
constexpr float kRefW = ScriptRunner::kReferenceWidth, kRefH = ScriptRunner::kReferenceHeight;
/// Reference pixels a rub on a drop spot goes either way.
constexpr float kRub = 45;
/// A hinted carry moves this many reference pixels a second, at least and at most: quick
/// enough that a cloth rubbed with it wipes in every frame.
constexpr float kCarrySlowest = 550, kCarryFastest = 750;
/// Strokes back and forth on hinted dirt, at least and at most, and how far either way.
constexpr int kFewestRubs = 18, kMostRubs = 30;
constexpr float kRubReach = 40;
/// Reference pixels from the side of the screen that a carry beyond it is held at, and how far
/// the finger moves in each frame on its way there.
constexpr float kEdgeInset = 15, kCarryStep = 20;
/// Frames a carry beyond the screen is held at its edge, at least and at most.
constexpr int kFewestEdgeFrames = 60, kMostEdgeFrames = 150;
/// Reference pixels between the finger of a swipe and anything on screen it could pick up.
constexpr float kSwipeClearance = 60;

bool OnReferenceScreen(Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x < kRefW && p.y < kRefH; }

Vec2 OntoReferenceScreen(Vec2 p) {
  return {std::clamp(p.x, 0.0f, kRefW - 1), std::clamp(p.y, 0.0f, kRefH - 1)};
}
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

Vec2 BurstMaker::ToReference(Vec2 screen) const {
  return {screen.x * toReferenceX, screen.y * toReferenceY};
}

void BurstMaker::Measure(int width, int height) {
  toReferenceX = kRefW / static_cast<float>(width);
  toReferenceY = kRefH / static_cast<float>(height);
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
  Measure(width, height);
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
        line += " " + Point(OntoReferenceScreen(
                          {spot.x + Uniform(-kRub, kRub), spot.y + Uniform(-kRub, kRub)}));
      }
    }
    return line + " over " + Seconds(Uniform(0.2f, 2.5f)) + "\n";
  }
  if (roll < 80 + backKeyPercent) return "key escape\n";
  return "frames " + std::to_string(Between(1, 120)) + "\n";
}

std::string BurstMaker::DragAt(const std::vector<Vec2>& path, float speed) const {
  std::string line = "drag";
  float length = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    line += " " + Point(path[i]);
    if (i > 0) length += (path[i] - path[i - 1]).Length();
  }
  return line + " over " + Seconds(std::max(length / speed, 0.1f)) + "\n";
}

std::string BurstMaker::CarryToEdge(Vec2 from, Vec2 beyond) {
  Vec2 edge{beyond.x < 0 ? kEdgeInset : kRefW - 1 - kEdgeInset,
            std::clamp(beyond.y, kEdgeInset, kRefH - 1 - kEdgeInset)};
  std::string lines = "press " + Point(from) + "\n";
  const int steps = std::max(1, static_cast<int>(std::ceil((edge - from).Length() / kCarryStep)));
  for (int step = 1; step <= steps; ++step)
    lines += "move " + Point(from + (edge - from) * (static_cast<float>(step) / steps)) + "\n";
  return lines + "frames " + std::to_string(Between(kFewestEdgeFrames, kMostEdgeFrames)) +
         "\nrelease " + Point(edge) + "\n";
}

std::string BurstMaker::Carry(const HintedDrag& hint, int width, int height) {
  Measure(width, height);
  const Vec2 from = OntoReferenceScreen(ToReference(hint.from) + Vec2{Uniform(-4, 4), Uniform(-4, 4)});
  // Above or below the screen is as far as the finger goes; beyond a side, the room may pan.
  Vec2 to = ToReference(hint.to);
  to.y = std::clamp(to.y, 0.0f, kRefH - 1);
  if (!OnReferenceScreen(to)) return CarryToEdge(from, to);
  std::vector<Vec2> path{from, to};
  if (hint.rub)
    for (int n = Between(kFewestRubs, kMostRubs); n > 0; --n) {
      const float side = n % 2 ? 1.0f : -1.0f;
      path.push_back(OntoReferenceScreen(
          {to.x + side * Uniform(0.6f, 1) * kRubReach, to.y + Uniform(-10, 10)}));
    }
  return DragAt(path, Uniform(kCarrySlowest, kCarryFastest));
}

std::string BurstMaker::Swipe(const std::vector<TapTarget>& targets, Vec2 sight, int width,
                              int height) {
  Measure(width, height);
  // The finger moves away from the side the view should go to, as a page is pulled along.
  const bool right = sight.x >= 0;
  const float length = Uniform(0.4f, 0.6f) * kRefW;
  Vec2 start;
  for (int tries = 0; tries < 8; ++tries) {
    start = {right ? Uniform(length, kRefW - 1) : Uniform(0, kRefW - 1 - length),
             Uniform(0.3f, 0.7f) * kRefH};
    bool clear = std::none_of(targets.begin(), targets.end(), [&](const TapTarget& t) {
      return (ToReference(t.screen) - start).Length() < kSwipeClearance;
    });
    if (clear) break;
  }
  const Vec2 end{start.x + (right ? -length : length), start.y};
  return "drag " + Point(start) + " " + Point(end) + " over " + Seconds(Uniform(0.3f, 0.7f)) +
         "\n";
}

}  // namespace cb
