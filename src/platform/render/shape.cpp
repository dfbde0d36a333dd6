/*
 * Turns a shape description into a Shape and draws that shape as an antialiased bitmap of any
 * size. Parse splits the text into key=value parts and fills in defaults that depend on which keys
 * were given. Rasterize works row by row and colours a pixel by its signed distance to the edge,
 * negative inside. Rectangles and ellipses get that distance from Distance, and halving finds the
 * spans to draw; polygons get theirs from the edges that PolygonRow gathers for the row. The row's
 * working vectors belong to Rasterize and are cleared and refilled by PolygonRow.
 */
#include "platform/render/shape.h"

#include <charconv>
#include <algorithm>
#include <cmath>

#include "platform/base/charconv.h"

namespace cb {

namespace {

// The number must take up the whole text and be finite, so "12px" and "inf" are refused. `out` may
// have been written even when the result is false.
bool ReadFloat(std::string_view text, float* out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = FromChars(text.data(), end, *out);
  return ec == std::errc() && ptr == end && std::isfinite(*out);
}

// Returns one part more than there are separators, so the list has at least one entry, even for
// empty text. "a;;b" gives "a", "" and "b". The parts point into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

/// Pixels along a side at most: larger art belongs in a PNG.
constexpr float kMaxSide = 4096;

float Coverage(float distance) { return mathf::Clamp01(0.5f - distance); }

/// The first of `from`..`to` for which `holds` is true, for a `holds` that stays true once it
/// is; `to` when there is none.
template <class Holds>
int FirstWhere(int from, int to, const Holds& holds) {
  // The answer stays within from..to while the range halves, so 2048 pixels take about 11 tests.
  // `holds` is not asked about the initial `to`, which makes `to` usable as "none".
  while (from < to) {
    int middle = from + (to - from) / 2;
    if (holds(middle))
      to = middle;
    else
      from = middle + 1;
  }
  return from;
}

}  // namespace

std::optional<Shape> Shape::Parse(std::string_view description, std::string* error) {
  auto fail = [&](std::string message) -> std::optional<Shape> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  std::vector<std::string_view> parts = Split(description, ';');
  Shape s;
  // Split returns at least one part, so an empty description reaches the unknown-kind message
  // instead of reading past the list.
  std::string_view kind = parts[0];
  if (kind == "rect")
    s.kind = Kind::Rect;
  else if (kind == "roundrect")
    s.kind = Kind::RoundRect;
  else if (kind == "circle")
    s.kind = Kind::Circle;
  else if (kind == "ellipse")
    s.kind = Kind::Ellipse;
  else if (kind == "polygon")
    s.kind = Kind::Polygon;
  else
    return fail("unknown shape kind '" + std::string(kind) +
                "' (rect, roundrect, circle, ellipse, polygon)");
  // Keys may come in any order, so these flags record which ones were given and the defaults wait
  // until the loop is done.
  bool radiusSet = false, heightSet = false, outlineWidthSet = false;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    // Lets a trailing or doubled ';' pass.
    if (parts[i].empty()) continue;
    std::size_t eq = parts[i].find('=');
    if (eq == std::string_view::npos)
      return fail("'" + std::string(parts[i]) + "' is not key=value");
    std::string_view key = parts[i].substr(0, eq), value = parts[i].substr(eq + 1);
    auto number = [&](float* out, float minimum) {
      if (!ReadFloat(value, out)) return false;
      return *out >= minimum;
    };
    // "none" clears the colour where the key allows it; `fill` starts out white, so clearing it is
    // the way to get a shape with no body.
    auto colour = [&](std::optional<Rgba>* out, bool allowNone) {
      if (allowNone && value == "none") {
        out->reset();
        return true;
      }
      Rgba c;
      if (!ParseHexColor(value, &c)) return false;
      *out = c;
      return true;
    };
    bool ok = true;
    if (key == "w" || key == "d")
      ok = number(&s.width, 1) && s.width <= kMaxSide;
    else if (key == "h")
      ok = number(&s.height, 1) && s.height <= kMaxSide, heightSet = true;
    else if (key == "r")
      ok = number(&s.radius, 0), radiusSet = true;
    else if (key == "n") {
      float n = 0;
      // Whole numbers from 3 to 64 pass; 4.5 fails the floor test.
      ok = number(&n, 3) && n == std::floor(n) && n <= 64;
      s.corners = static_cast<int>(n);
    } else if (key == "inner")
      ok = number(&s.inner, 0) && s.inner < 1;
    else if (key == "rot")
      ok = number(&s.turn, -100000);
    else if (key == "pts") {
      std::vector<std::string_view> values = Split(value, ',');
      // Three corners at least, and complete x,y pairs: "0,0,1,0,0.5,1" has six values and makes a
      // triangle.
      ok = values.size() >= 6 && values.size() % 2 == 0;
      for (std::size_t k = 0; ok && k < values.size(); k += 2) {
        Vec2 p;
        ok = ReadFloat(values[k], &p.x) && ReadFloat(values[k + 1], &p.y);
        s.points.push_back(p);
      }
    } else if (key == "fill")
      ok = colour(&s.fill, true);
    else if (key == "grad")
      ok = colour(&s.gradient, false);
    else if (key == "outline")
      ok = colour(&s.outline, true);
    else if (key == "ow")
      ok = number(&s.outlineWidth, 0), outlineWidthSet = true;
    else
      return fail("unknown shape key '" + std::string(key) + "'");
    if (!ok) return fail("bad value '" + std::string(value) + "' for '" + std::string(key) + "'");
  }
  // Checked after the loop because a circle's `h` is an error wherever it stands among the keys.
  if (s.kind == Kind::Circle && heightSet) return fail("a circle takes w (or d) only; use ellipse");
  // A missing height follows the width, so "rect;w=200" is 200 x 200. This must come before the
  // radius default, which uses both sides: 200 x 100 gives 100 / 5 = 20.
  if (!heightSet) s.height = s.width;
  if (!radiusSet) s.radius = std::min(s.width, s.height) / 5;
  if (!s.outline && !outlineWidthSet) s.outlineWidth = 0;
  return s;
}

// The larger of corner radius and outline, rounded up to whole pixels: radius 20 with an outline
// of 4 gives 20, and a plain rect with that outline gives 4. The remaining kinds report 0.
float Shape::Border() const {
  float edge = outline ? outlineWidth : 0;
  if (kind == Kind::RoundRect) return std::ceil(std::max(radius, edge));
  if (kind == Kind::Rect) return std::ceil(edge);
  return 0;
}

// Given points are scaled to the box and turned over, since they count y upwards and rows run
// downwards. Otherwise the corners lie on the ellipse that fits the box, starting straight up when
// `turn` is 0.
std::vector<Vec2> Shape::PolygonCorners(float w, float h) const {
  std::vector<Vec2> out;
  if (!points.empty()) {
    for (Vec2 p : points) out.push_back({p.x * w, (1 - p.y) * h});
    return out;
  }
  // A star has a dent between every two tips: 5 corners with inner 0.5 make 10 points, 36 degrees
  // apart, with the odd ones at half the radius.
  int count = inner > 0 ? corners * 2 : corners;
  for (int i = 0; i < count; ++i) {
    float angle = (90 + turn) * mathf::kDeg2Rad + static_cast<float>(i) * 2 * mathf::kPi / count;
    float k = (inner > 0 && i % 2 == 1) ? inner : 1;
    out.push_back({w / 2 + std::cos(angle) * w / 2 * k, h / 2 - std::sin(angle) * h / 2 * k});
  }
  return out;
}

float Shape::Distance(float x, float y, float w, float h, float detail) const {
  float px = x - w / 2, py = y - h / 2;
  switch (kind) {
    case Kind::Rect:
    case Kind::RoundRect: {
      // The radius cannot exceed half the shorter side, or the corner arcs would run into each
      // other.
      float r = kind == Kind::Rect ? 0 : std::min(radius * detail, std::min(w, h) / 2);
      // By symmetry one corner stands for all four: q is the offset from the centre of that
      // corner's arc. In a 100 x 100 box with radius 20, the point (95, 95) has q = (15, 15), and
      // 21.2 - 20 puts it 1.2 pixels outside.
      float qx = std::fabs(px) - (w / 2 - r), qy = std::fabs(py) - (h / 2 - r);
      float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
      return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    }
    case Kind::Circle:
    case Kind::Ellipse: {
      float a = w / 2, b = h / 2;
      // k0 is 1 on the edge, and dividing by k1 turns the excess into pixels. For a circle the
      // result is exactly the distance from the centre minus the radius; for an ellipse it is an
      // estimate that is best near the edge.
      float k0 = std::sqrt((px / a) * (px / a) + (py / b) * (py / b));
      float k1 = std::sqrt((px / (a * a)) * (px / (a * a)) + (py / (b * b)) * (py / (b * b)));
      // At the exact centre k1 is 0 and the division is impossible; the nearest edge is the
      // shorter half-axis away.
      if (k1 == 0) return -std::min(a, b);
      return k0 * (k0 - 1) / k1;
    }
    case Kind::Polygon:
      break;  // drawn row by row from its edges (PolygonRow)
  }
  return 0;
}

Bitmap Shape::Rasterize(int w, int h, float detail) const {
  Bitmap image(w, h);
  if (image.Empty()) return image;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const std::vector<Vec2> poly =
      kind == Kind::Polygon ? PolygonCorners(fw, fh) : std::vector<Vec2>{};
  const float edge = outline ? outlineWidth * detail : 0;
  // Pixels nearer an edge than this are worked out one by one; the rest are wholly inside or
  // outside.
  const float reach = edge + 1;
  // Declared outside the loop so that rows reuse their memory.
  std::vector<float> crossings;
  std::vector<Span> near;
  std::vector<Edge> rowEdges;
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = image.Row(y);
    // The gradient is sampled at the middle of the row: two rows get 0.25 and 0.75. It runs only
    // downwards, so one packed colour serves the whole row's body.
    float t = (static_cast<float>(y) + 0.5f) / fh;
    Rgba top = fill.value_or(Rgba{}), bottom = gradient.value_or(top);
    float fr = mathf::Lerp(top.r, bottom.r, t), fg = mathf::Lerp(top.g, bottom.g, t),
          fb = mathf::Lerp(top.b, bottom.b, t), fa = fill ? mathf::Lerp(top.a, bottom.a, t) : 0;
    auto channel = [](float v) { return static_cast<std::uint8_t>(v + 0.5f); };
    const std::uint32_t solid = Bitmap::Pack({channel(fr), channel(fg), channel(fb), channel(fa)});
    const float py = static_cast<float>(y) + 0.5f;
    auto distanceAt = [&](int x) {
      return Distance(static_cast<float>(x) + 0.5f, py, fw, fh, detail);
    };
    // The pixel at `x`, `d` pixels from the edge.
    auto paint = [&](int x, float d) {
      float outer = Coverage(d);
      if (outer <= 0) return;
      // The outline lies inside the shape: adding `edge` moves the boundary inwards by its width.
      // With an outline of 4, a pixel at -2 is all ring and one at -5 is all body.
      float inside = edge > 0 ? Coverage(d + edge) : outer;
      if (inside >= 1 && fill) {  // well inside the body: the row's fill colour
        row[x] = solid;
        return;
      }
      // Premultiplied "fill over nothing, outline ring around it".
      float ring = outline ? (outer - inside) * outline->a / 255.0f : 0;
      float body = inside * fa / 255.0f;
      float a = body + ring;
      if (a <= 0) return;
      // Dividing by the total alpha undoes the premultiplying, as the bitmap holds straight alpha;
      // `a` is above 0 here.
      float r = (fr * body + (outline ? outline->r * ring : 0)) / a;
      float g = (fg * body + (outline ? outline->g * ring : 0)) / a;
      float b = (fb * body + (outline ? outline->b * ring : 0)) / a;
      row[x] =
          Bitmap::Pack({static_cast<std::uint8_t>(r + 0.5f), static_cast<std::uint8_t>(g + 0.5f),
                        static_cast<std::uint8_t>(b + 0.5f),
                        static_cast<std::uint8_t>(mathf::Clamp01(a) * 255 + 0.5f)});
    };
    if (kind == Kind::Polygon) {
      PolygonRow(poly, py, reach, w, crossings, near, rowEdges);
      // A pixel is inside when an odd number of crossings lie to its left; only pixels near an
      // edge need their distance, from the edges near the row.
      std::size_t crossed = 0, span = 0;
      // Crossings and spans are sorted, so both indexes only move forward as x grows.
      for (int x = 0; x < w; ++x) {
        const float px = static_cast<float>(x) + 0.5f;
        while (crossed < crossings.size() && crossings[crossed] < px) ++crossed;
        const bool inside = crossed % 2 == 1;
        while (span < near.size() && near[span].to <= x) ++span;
        if (span < near.size() && near[span].from <= x) {
          // Starting at `reach` is enough: a pixel at least that far from the edges is wholly body
          // or wholly outside.
          float best = reach * reach;
          for (const Edge& e : rowEdges) {
            const Vec2 v{px - e.from.x, py - e.from.y};
            // Clamping the projection to 0..1 measures to the nearer end point when the pixel lies
            // past the side's end.
            const float along = mathf::Clamp01((v.x * e.along.x + v.y * e.along.y) * e.inverseLength2);
            const Vec2 d = v - e.along * along;
            best = std::min(best, d.x * d.x + d.y * d.y);
          }
          const float dist = std::sqrt(best);
          paint(x, inside ? -dist : dist);
        } else if (inside && fill) {
          // Up to the next crossing or the next span near an edge, the row is all body.
          int to = span < near.size() ? near[span].from : w;
          if (crossed < crossings.size())
            to = std::min(to, static_cast<int>(std::ceil(crossings[crossed] - 0.5f)));
          // Guarantees at least one pixel of progress; the loop's own step then moves x on to
          // `to`.
          to = std::max(to, x + 1);
          std::fill(row + x, row + to, solid);
          x = to - 1;
        }
      }
      continue;
    }
    // Every other shape is convex and mirrored left to right, so along a row its distance
    // falls towards the middle: the drawn part and the solid body inside it are each one span,
    // found by halving, and only the edges between them are worked out pixel by pixel.
    const int middle = (w + 1) / 2;
    const int drawnFrom =
        FirstWhere(0, middle, [&](int x) { return Coverage(distanceAt(x)) > 0; });
    if (drawnFrom == middle) continue;
    // `w` stands for "no body", a column the loop below does not reach.
    int bodyFrom = w, bodyTo = w;
    if (fill) {
      bodyFrom = FirstWhere(drawnFrom, middle,
                            [&](int x) { return Coverage(distanceAt(x) + edge) >= 1; });
      if (bodyFrom == middle)
        bodyFrom = w;  // no pixel of the row is all body
      else
        bodyTo = w - bodyFrom;
    }
    const int drawnTo = w - drawnFrom;
    for (int x = drawnFrom; x < drawnTo; ++x) {
      if (x == bodyFrom) {
        std::fill(row + bodyFrom, row + bodyTo, solid);
        x = bodyTo - 1;
        continue;
      }
      paint(x, distanceAt(x));
    }
  }
  return image;
}

void Shape::PolygonRow(const std::vector<Vec2>& poly, float py, float reach, int w,
                       std::vector<float>& crossings, std::vector<Span>& near,
                       std::vector<Edge>& edges) {
  crossings.clear();
  near.clear();
  edges.clear();
  // `j` trails `i` by one and starts at the last corner, so the closing side is included.
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    // The strict comparison on both ends counts a corner lying exactly on the row once for two
    // sides passing through it, and leaves out level sides, so the division has a nonzero height.
    Vec2 a = poly[j], b = poly[i];
    // Where the edge crosses the row's middle (the same rule as the inside test of Distance).
    if ((a.y > py) != (b.y > py)) crossings.push_back(a.x + (py - a.y) / (b.y - a.y) * (b.x - a.x));
    // The part of the edge within `reach` rows, and the pixels within `reach` of it.
    float lo = py - reach, hi = py + reach;
    float ta = 0, tb = 1;
    // A nearly level side has no useful slope to divide by; it is taken whole or skipped.
    if (std::fabs(b.y - a.y) > 1e-6f) {
      float t0 = (lo - a.y) / (b.y - a.y), t1 = (hi - a.y) / (b.y - a.y);
      // For a side from y 0 to y 10, a row at 5 and a reach of 1, the part kept runs from 0.4 to
      // 0.6.
      ta = std::max(0.0f, std::min(t0, t1)), tb = std::min(1.0f, std::max(t0, t1));
      if (ta > tb) continue;
    } else if (a.y < lo || a.y > hi) {
      continue;
    }
    float xa = a.x + (b.x - a.x) * ta, xb = a.x + (b.x - a.x) * tb;
    // Rounded outwards, so the span may hold a few pixels too many but misses none within reach;
    // the clamp keeps it inside the row.
    int from = static_cast<int>(std::floor(std::min(xa, xb) - reach));
    int to = static_cast<int>(std::ceil(std::max(xa, xb) + reach)) + 1;
    from = std::clamp(from, 0, w), to = std::clamp(to, 0, w);
    if (from < to) near.push_back({from, to});
    const Vec2 along = b - a;
    const float length2 = along.x * along.x + along.y * along.y;
    // Two equal corners make a side of no length; an inverse of 0 then measures to that point
    // instead of dividing by zero.
    edges.push_back({a, along, length2 > 0 ? 1 / length2 : 0});
  }
  // Rasterize walks both lists once from left to right and depends on this order.
  std::sort(crossings.begin(), crossings.end());
  std::sort(near.begin(), near.end(), [](const Span& p, const Span& q) { return p.from < q.from; });
  // Overlapping spans become one.
  std::size_t kept = 0;
  // Merges in place: `kept` does not pass the element being read. {2,5}, {5,9}, {12,14} become
  // {2,9}, {12,14}.
  for (const Span& s : near) {
    if (kept > 0 && s.from <= near[kept - 1].to)
      near[kept - 1].to = std::max(near[kept - 1].to, s.to);
    else
      near[kept++] = s;
  }
  near.resize(kept);
}

}  // namespace cb
