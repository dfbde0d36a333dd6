#include "platform/monkey/burst_maker.h"

#include <gtest/gtest.h>

#include <algorithm>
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

namespace {
/// The points of a gesture's pointer commands in order, and the frames it holds still.
struct Played {
  std::vector<Vec2> points;
  float seconds = 0;
  int heldFrames = 0;
  std::string first, last;
};

Played Read(const std::string& lines) {
  Played p;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word.empty() || word[0] == '#') continue;
    if (p.first.empty()) p.first = word;
    p.last = word;
    if (word == "frames") words >> p.heldFrames;
    float x = 0, y = 0;
    while (words >> x >> y) p.points.push_back({x, y});
    words.clear();
    if (words >> word && word == "over") words >> p.seconds;
  }
  return p;
}
}  // namespace

TEST(BurstMaker, AHintedCarryPicksUpTakesThereAndRubsOrLetsGo) {
  // A 640x360 screen: a thing at (100, 50) is at (200, 100) in reference pixels.
  struct Case {
    const char* what;
    HintedDrag hint;
  } cases[] = {
      {"a tool rubbed on dirt on screen", {"Broom on Dust", {100, 50}, {400, 80}, true}},
      {"litter into a bin on screen", {"Paper into Bin", {100, 50}, {500, 60}, false}},
      {"a tool whose dirt is beyond the right", {"Cloth on Stain", {100, 50}, {900, 80}, true}},
      {"a tool whose dirt is above the screen", {"Brush on Cobweb", {100, 50}, {300, 400}, true}},
      {"litter whose bin is beyond the left", {"Peel into Bin", {300, 50}, {-200, 60}, false}},
  };
  BurstMaker maker(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int n = 0; n < 20; ++n) {
      std::string lines = maker.Carry(c.hint, 640, 360), error;
      ASSERT_TRUE(ScriptRunner::FromText(lines, "carry", &error)) << error << "\n" << lines;
      Played p = Read(lines);
      ASSERT_GE(p.points.size(), 2u) << lines;
      // Above the screen is as high as the finger goes.
      Vec2 from = c.hint.from * 2, to{c.hint.to.x * 2, std::min(c.hint.to.y * 2, 719.0f)};
      EXPECT_LE((p.points.front() - from).Length(), 6) << lines;
      if (to.x >= 0 && to.x < 1280) {
        // Taken there in one drag; a rub goes back and forth across the spot quickly enough
        // that every frame of it moves the tool (ten reference pixels a frame at least).
        EXPECT_EQ(p.first, "drag") << lines;
        EXPECT_EQ((p.points[1] - to).Length(), 0) << lines;
        float length = 0;
        int left = 0, right = 0;
        for (std::size_t i = 1; i < p.points.size(); ++i)
          length += (p.points[i] - p.points[i - 1]).Length();
        for (std::size_t i = 2; i < p.points.size(); ++i) {
          EXPECT_LE((p.points[i] - to).Length(), 45) << lines;
          (p.points[i].x < to.x ? left : right)++;
        }
        EXPECT_GE(length / p.seconds / 60, 9) << lines;
        if (c.hint.rub) {
          EXPECT_GE(left, 5) << lines;
          EXPECT_GE(right, 5) << lines;
        } else {
          EXPECT_EQ(p.points.size(), 2u) << lines;
        }
      } else {
        // Carried to that side of the screen and held there before it is let go.
        EXPECT_EQ(p.first, "press") << lines;
        EXPECT_EQ(p.last, "release") << lines;
        EXPECT_GE(p.heldFrames, 30) << lines;
        float edge = p.points.back().x;
        EXPECT_TRUE(to.x < 0 ? edge < 30 : edge > 1250) << lines;
        for (std::size_t i = 1; i < p.points.size(); ++i)
          EXPECT_LE((p.points[i] - p.points[i - 1]).Length(), 30) << "a jump the finger can't make";
      }
    }
  }
}

TEST(BurstMaker, ASwipeTowardsASightPullsTheViewThatWayFromClearGround) {
  // Something to pick up in the middle of the screen: the swipe must not start on it.
  const std::vector<TapTarget> things{{TapTarget::Kind::Collider, {320, 180}, "Broom"},
                                      {TapTarget::Kind::Collider, {480, 180}, "Tree"}};
  BurstMaker maker(9);
  for (Vec2 sight : {Vec2{2000, 100}, Vec2{-300, 200}}) {
    for (int n = 0; n < 50; ++n) {
      std::string lines = maker.Swipe(things, sight, 640, 360), error;
      ASSERT_TRUE(ScriptRunner::FromText(lines, "swipe", &error)) << error << "\n" << lines;
      Played p = Read(lines);
      ASSERT_EQ(p.first, "drag") << lines;
      ASSERT_EQ(p.points.size(), 2u) << lines;
      const Vec2 start = p.points[0], end = p.points[1];
      // Looking right means pulling the room to the left, and the other way round.
      const float pulled = end.x - start.x;
      EXPECT_GE(std::abs(pulled), 0.4f * 1280 - 1) << lines;
      EXPECT_EQ(pulled < 0, sight.x > 0) << lines;
      EXPECT_EQ(start.y, end.y) << lines;
      EXPECT_TRUE(start.x >= 0 && start.x < 1280 && end.x >= 0 && end.x < 1280) << lines;
      for (const TapTarget& t : things)
        EXPECT_GE((start - t.screen * 2).Length(), 60) << t.name << "\n" << lines;
    }
  }
}
