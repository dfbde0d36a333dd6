#pragma once
// Procedural sprite art. A shape is named in scene and sprite files as
//
//   shape:<kind>;<key>=<value>;...
//
// kinds: rect, roundrect, circle, ellipse, polygon. Keys (all optional):
//   w, h     size in pixels (default 100 x 100; a circle takes w for both, or d)
//   r        corner radius in pixels (roundrect; default a fifth of the shorter side)
//   n        polygon corners (default 3); inner: star dent as a fraction of the radius (0..1)
//   rot      polygon turn in degrees (default 0: a corner points up)
//   pts      polygon corners "x,y,x,y,..." in 0..1 of the box, y up (instead of n)
//   fill     colour "#rrggbb" or "#rrggbbaa", or "none" (default white)
//   grad     colour at the bottom of a vertical gradient that starts at `fill` at the top
//   outline  outline colour (default none); ow: outline width in pixels (default 4)
// e.g. "shape:roundrect;w=200;h=100;r=20;fill=#ffcc00;outline=#000000;ow=4;grad=#ffffff".
// Shapes are drawn again at every size they appear at, so they stay sharp when scaled.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/bitmap.h"

namespace cb {

class Shape {
 public:
  enum class Kind { Rect, RoundRect, Circle, Ellipse, Polygon };
  Kind kind = Kind::Rect;
  /// Size in pixels.
  float width = 100, height = 100;
  /// Corner radius in pixels.
  float radius = 20;
  int corners = 3;
  /// Star dent (0: a plain polygon).
  float inner = 0;
  /// Degrees.
  float turn = 0;
  /// Corners in 0..1 of the box, y up; empty for a regular polygon.
  std::vector<Vec2> points;
  std::optional<Rgba> fill = Rgba{255, 255, 255, 255};
  std::optional<Rgba> gradient;
  std::optional<Rgba> outline;
  /// Pixels.
  float outlineWidth = 4;

  /// Reads the part after "shape:"; nullopt with a message in `error` when it is malformed.
  static std::optional<Shape> Parse(std::string_view description, std::string* error);

  /// Draws the shape filling `w` x `h` pixels; radius and outline width are multiplied by
  /// `detail` (1 at the shape's own size).
  Bitmap Rasterize(int w, int h, float detail) const;
  /// Pixels along each edge that sliced drawing keeps unstretched (corners and outline).
  float Border() const;

 private:
  /// Signed distance in pixels from (x, y) to the edge (negative inside) of a shape that is
  /// not a polygon.
  float Distance(float x, float y, float w, float h, float detail) const;
  std::vector<Vec2> PolygonCorners(float w, float h) const;
  /// Pixels [from, to) of a row.
  struct Span {
    int from, to;
  };
  /// A polygon's side from `from` to `from + along`.
  struct Edge {
    Vec2 from, along;
    float inverseLength2;
  };
  /// For the row through `py`: where the polygon's edges cross it (sorted), the spans of its
  /// `w` pixels within `reach` of an edge (sorted, apart), and the edges within `reach` of it.
  static void PolygonRow(const std::vector<Vec2>& poly, float py, float reach, int w,
                         std::vector<float>& crossings, std::vector<Span>& near,
                         std::vector<Edge>& edges);
};

}  // namespace cb
