#pragma once
// Splitting a polygon outline into convex pieces, since the physics engine only takes convex
// polygons of a few corners.

#include <vector>

#include "platform/base/math.h"

namespace cb {

/// Convex pieces of at most `maxCorners` (3 or more) corners, counter-clockwise, that together
/// cover the simple polygon `outline` (either winding, repeated and collinear corners allowed).
/// Empty when the outline encloses no area or crosses itself.
std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& outline, int maxCorners);

/// The convex hull of `points`, counter-clockwise, without collinear corners.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);

}  // namespace cb
