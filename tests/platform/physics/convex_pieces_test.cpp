/*
 * Checks ConvexPieces and ConvexHull on small outlines with known results. Pieces have to be
 * convex, counterclockwise and no larger than 8 corners, and their areas have to add up to that of
 * the outline, so a lost or doubled part shows in the sum.
 */
#include "platform/physics/convex_pieces.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cb;

namespace {

// Signed area from the cross products of neighbouring corners: a unit square gives 1
// counterclockwise and -1 clockwise.
float Area(const std::vector<Vec2>& p) {
  float twice = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % p.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

bool ConvexCounterClockwise(const std::vector<Vec2>& p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    // The cross product of three corners in a row is positive only for a left turn; zero, a
    // straight or repeated corner, is refused as well.
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) return false;
  }
  return true;
}

std::vector<Vec2> RegularPolygon(int corners) {
  std::vector<Vec2> p;
  for (int i = 0; i < corners; ++i) {
    const float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(corners);
    p.push_back({std::cos(a), std::sin(a)});
  }
  return p;
}

TEST(ConvexPieces, CoverTheOutlineWithSmallConvexPieces) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
    std::size_t pieces;
  };
  // Each cut adds two corners: two pieces of the circle would share 22, more than 2 x 8, while
  // three share 24, exactly 3 x 8. The L and U counts equal those of a split into triangles, 6 - 2
  // and 8 - 2.
  const Case cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"square wound clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
      {"square with a repeated and a collinear corner",
       {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"circle of 20 corners", RegularPolygon(20), 3},
      {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4},
      {"U shape", {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pieces = ConvexPieces(c.outline, 8);
    EXPECT_EQ(pieces.size(), c.pieces);
    float covered = 0;
    for (const auto& piece : pieces) {
      EXPECT_LE(piece.size(), 8u);
      EXPECT_TRUE(ConvexCounterClockwise(piece));
      covered += Area(piece);
    }
    // The clockwise square has a negative area, hence fabs.
    EXPECT_NEAR(covered, std::fabs(Area(c.outline)), 1e-4f);
  }
}

TEST(ConvexPieces, OutlinesWithoutAProperInsideGiveNone) {
  const std::vector<Vec2> cases[] = {
      {},
      {{0, 0}, {1, 1}},
      {{0, 0}, {1, 1}, {2, 2}},                 // on one line
      {{0, 0}, {2, 2}, {2, 0}, {0, 2}},         // a bow tie crosses itself
      {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
  };
  for (const auto& outline : cases) EXPECT_TRUE(ConvexPieces(outline, 8).empty());
}

TEST(ConvexHull, KeepsTheOuterCornersCounterClockwise) {
  const std::vector<Vec2> hull =
      ConvexHull({{0, 0}, {2, 2}, {1, 1}, {2, 0}, {0, 2}, {1, 0}, {0, 0}});
  // The inner (1, 1), the edge point (1, 0) and the repeated (0, 0) have to go, which leaves a 2 x
  // 2 square.
  EXPECT_EQ(hull.size(), 4u);
  EXPECT_TRUE(ConvexCounterClockwise(hull));
  EXPECT_NEAR(Area(hull), 4, 1e-6f);
}

}  // namespace
