#pragma once
// A line through a list of points (a thread, a chalk stroke), with a width and a colour that
// run from the start to the end along its length, round joints and ends.

#include <vector>

#include "platform/render/renderer.h"

namespace cb {

class WorldPainter;

class LineRenderer : public Renderer {
 public:
  /// World units; in world space, or the object's own space when `useWorldSpace` is false.
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  /// World units.
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();

  int PositionCount() const { return static_cast<int>(positions.size()); }
  /// Grows with copies of the last point (or the origin), or drops points from the end.
  void SetPositionCount(int count);
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  /// Sets both widths.
  void SetWidth(float width) { startWidth = endWidth = width; }
  /// A colour gradient from `start` to `end`.
  void SetColors(Color start, Color end) { startColor = start, endColor = end; }

  Bounds WorldBounds() const override;
  void Draw(const WorldPainter& painter) const;

  CB_REFLECT(LineRenderer) {
    Renderer::ReflectBase(r);
    r.Field("positions", &LineRenderer::positions);
    r.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    r.Field("startWidth", &LineRenderer::startWidth);
    r.Field("endWidth", &LineRenderer::endWidth);
    r.Field("startColor", &LineRenderer::startColor);
    r.Field("endColor", &LineRenderer::endColor);
  }

 private:
  std::vector<Vec3> WorldPoints() const;
};

}  // namespace cb
