/*
 * Keeps a list of points and draws them as a chain of quads with a circle at every point. Drawing
 * and bounds both start from WorldPoints, which applies the object's transform when the points are
 * in its own space. Width and colour depend on the distance travelled along the line, not on the
 * point's index.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>

#include "platform/render/world_painter.h"
#include "platform/scene/scene_object.h"

namespace cb {

namespace {
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void LineRenderer::SetPositionCount(int count) {
  // Copied out before the resize, which may move the storage; a negative count empties the list.
  Vec3 last = positions.empty() ? Vec3{} : positions.back();
  positions.resize(static_cast<std::size_t>(std::max(0, count)), last);
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index >= 0 && index < PositionCount()) positions[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return {};
  return positions[static_cast<std::size_t>(index)];
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
  if (useWorldSpace) return positions;
  std::vector<Vec3> out;
  out.reserve(positions.size());
  for (const Vec3& p : positions) out.push_back(Owner()->transform.TransformPoint(p));
  return out;
}

Bounds LineRenderer::WorldBounds() const {
  std::vector<Vec3> points = WorldPoints();
  // Without points the bounds shrink to the object's position.
  if (points.empty()) return {Owner()->transform.Position(), Owner()->transform.Position()};
  // Half the larger width covers the line at its thickest point, so the box may be roomier than
  // the line.
  float pad = std::max(startWidth, endWidth) / 2;
  Bounds b{points[0], points[0]};
  for (const Vec3& p : points) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
  }
  b.min = b.min - Vec3{pad, pad, 0};
  b.max = b.max + Vec3{pad, pad, 0};
  return b;
}

void LineRenderer::Draw(const WorldPainter& painter) const {
  std::vector<Vec3> points = WorldPoints();
  if (points.empty()) return;
  std::vector<float> along(points.size(), 0);
  for (std::size_t i = 1; i < points.size(); ++i)
    along[i] = along[i - 1] + Vec3::Distance(points[i - 1], points[i]);
  float total = along.back();
  // Segments of length 3 and 1 put the points at 0, 0.75 and 1. When all points coincide the total
  // is 0, and the start values are used instead of dividing by it.
  auto at = [&](std::size_t i) { return total > 0 ? along[i] / total : 0.0f; };
  auto halfWidth = [&](float t) {
    return mathf::Lerp(startWidth, endWidth, t) / 2 * painter.PixelsPerUnit();
  };
  auto colour = [&](float t) { return Times(Color::Lerp(startColor, endColor, t), color); };
  Painter& canvas = painter.Canvas();
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    Vec2 a = painter.ToTarget(points[i]), b = painter.ToTarget(points[i + 1]);
    Vec2 d = b - a;
    float len = d.Length();
    // Too short to have a direction, and dividing by its length would blow up; the circles below
    // still mark its ends.
    if (len < 1e-4f) continue;
    Vec2 normal{-d.y / len, d.x / len};
    float ha = halfWidth(at(i)), hb = halfWidth(at(i + 1));
    Vec2 quad[4] = {a + normal * ha, b + normal * hb, b - normal * hb, a - normal * ha};
    // Each segment has a single colour, taken halfway along it, so a smooth gradient needs many
    // short segments.
    canvas.FillConvex(quad, 4, colour((at(i) + at(i + 1)) / 2));
  }
  // Round joints and ends cover the gaps where segments meet at an angle.
  for (std::size_t i = 0; i < points.size(); ++i)
    canvas.FillCircle(painter.ToTarget(points[i]), halfWidth(at(i)), colour(at(i)));
}

}  // namespace cb
