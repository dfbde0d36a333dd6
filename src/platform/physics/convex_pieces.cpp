/*
 * Turns an outline into counter-clockwise convex pieces. The outline is first cleaned, checked for
 * area, turned counter-clockwise and tested for crossings; after that a convex one is fanned and
 * any other is cut into triangles. The later steps rely on the earlier ones, so their order
 * matters. ConvexHull is separate and shares only the Cross test.
 */
#include "platform/physics/convex_pieces.h"

#include <algorithm>
#include <cmath>

namespace cb {

namespace {

// Twice the signed area of the triangle o, a, b: positive for a left turn, negative for a right
// turn, zero on a line. For (0,0), (1,0), (0,1) it is 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<Vec2>& p) {
  float twice = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % p.size()];
    // Shoelace sum: a unit square gives 1 counter-clockwise and -1 clockwise.
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

/// Drops repeated corners and corners on a straight line between their neighbours.
std::vector<Vec2> Simplified(std::vector<Vec2> p, float tolerance) {
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      const Vec2 prev = p[(i + p.size() - 1) % p.size()], next = p[(i + 1) % p.size()];
      if ((p[i] - prev).Length() <= tolerance || std::fabs(Cross(prev, p[i], next)) <= tolerance * tolerance) {
        // After the erase, ++i steps over the corner that moved into this place, so another pass
        // is needed until nothing changes.
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
      }
    }
  }
  return p;
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  // The zero tests keep segments that merely touch, or lie on one line, from counting as crossing.
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 &&
         d4 != 0;
}

bool CrossesItself(const std::vector<Vec2>& p) {
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
    }
  return false;
}

// Expects counter-clockwise order. A star that crosses itself can also turn left at every corner,
// so CrossesItself has to run first.
bool IsConvex(const std::vector<Vec2>& p) {
  for (std::size_t i = 0; i < p.size(); ++i)
    if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
  return true;
}

bool InTriangle(Vec2 q, Vec2 a, Vec2 b, Vec2 c) {
  // Points on the border count as inside, so that no ear is cut through another corner.
  return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}

/// Cuts off ears until a triangle is left; empty when no ear is found.
std::vector<std::vector<Vec2>> EarTriangles(const std::vector<Vec2>& p) {
  std::vector<std::vector<Vec2>> triangles;
  std::vector<Vec2> left = p;
  while (left.size() > 3) {
    const std::size_t n = left.size();
    bool cut = false;
    for (std::size_t i = 0; i < n && !cut; ++i) {
      const Vec2 a = left[(i + n - 1) % n], b = left[i], c = left[(i + 1) % n];
      if (Cross(a, b, c) <= 0) continue;  // a reflex corner is no ear
      bool empty = true;
      for (std::size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
        // Another corner at the very same position as an ear corner would count as inside and
        // block the ear.
        if (left[j] == a || left[j] == b || left[j] == c) continue;
        empty = !InTriangle(left[j], a, b, c);
      }
      if (!empty) continue;
      triangles.push_back({a, b, c});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
    }
    // Gives up the triangles cut so far too, so the caller gets the whole shape or nothing.
    if (!cut) return {};
  }
  triangles.push_back(left);
  return triangles;
}

/// Fans a convex polygon from its first corner into pieces of at most `maxCorners` corners.
std::vector<std::vector<Vec2>> Fan(const std::vector<Vec2>& p, int maxCorners) {
  std::vector<std::vector<Vec2>> pieces;
  // Each piece has the first corner plus step + 1 others, and neighbouring pieces share a corner.
  // Ten corners with a limit of 8 give 0 to 7, then 0, 7, 8, 9.
  const std::size_t step = static_cast<std::size_t>(maxCorners) - 2;
  for (std::size_t start = 1; start + 1 < p.size(); start += step) {
    std::vector<Vec2> piece{p[0]};
    for (std::size_t i = start; i <= std::min(start + step, p.size() - 1); ++i) piece.push_back(p[i]);
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

}  // namespace

std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& outline, int maxCorners) {
  // A limit of 2 would make the step in Fan zero and its loop endless.
  if (outline.size() < 3 || maxCorners < 3) return {};
  Vec2 lo = outline[0], hi = outline[0];
  for (Vec2 q : outline) {
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  // Scales with the outline's longer side, so tiny and huge shapes are treated alike: a side of
  // 100 gives 0.001.
  const float tolerance = std::max(hi.x - lo.x, hi.y - lo.y) * 1e-5f;
  std::vector<Vec2> p = Simplified(outline, tolerance);
  if (p.size() < 3 || std::fabs(SignedArea(p)) <= tolerance * tolerance) return {};
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  if (CrossesItself(p)) return {};
  if (IsConvex(p)) return Fan(p, maxCorners);
  return EarTriangles(p);
}

std::vector<Vec2> ConvexHull(std::vector<Vec2> points) {
  // Monotone chain: the lower hull left to right, then the upper hull back.
  std::sort(points.begin(), points.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Unique only drops neighbours, so it depends on the sort. Fewer than three distinct points are
  // returned as they are.
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  std::vector<Vec2> hull(2 * points.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // Starts at the second-last point, as the last already ends the lower hull. The bound `lower`
  // stops the popping from eating into that hull.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The upper hull ends on the first point again, so that repeat is dropped.
  hull.resize(k - 1);
  return hull;
}

}  // namespace cb
