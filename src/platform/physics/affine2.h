#pragma once
// A 2D affine map given by its x and y columns and its origin: how a collider's local outline
// lands in the world or in its rigid body's frame, with scale, rotation, shear and mirroring.

#include <algorithm>
#include <cmath>

#include "platform/base/math.h"
#include "platform/scene/transform.h"

namespace cb {

struct Affine2 {
  Vec2 x{1, 0}, y{0, 1}, origin;

  Vec2 Apply(Vec2 p) const { return origin + x * p.x + y * p.y; }
  /// Applies the map without its move (for directions).
  Vec2 Linear(Vec2 v) const { return x * v.x + y * v.y; }
  /// This map after `inner`.
  Affine2 operator*(const Affine2& inner) const {
    return {Linear(inner.x), Linear(inner.y), Apply(inner.origin)};
  }
  /// The larger of the two axis lengths: how a circle's radius grows.
  float MaxScale() const { return std::max(x.Length(), y.Length()); }
  bool NearlyEquals(const Affine2& o, float tolerance) const {
    auto near = [tolerance](Vec2 a, Vec2 b) {
      return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
    };
    return near(x, o.x) && near(y, o.y) && near(origin, o.origin);
  }

  /// The map of a transform's local space into the world, flattened onto z = 0.
  static Affine2 Of(const Transform& t) {
    Vec3 o = t.Position();
    Quat r = t.Rotation();
    Vec3 s = t.LossyScale();
    return {(r * Vec3{s.x, 0, 0}).xy(), (r * Vec3{0, s.y, 0}).xy(), o.xy()};
  }
  /// Undoes a turn by `radians` followed by a move to `position`.
  static Affine2 InverseRigid(Vec2 position, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    // The transpose of the rotation, then the rotated move taken back.
    Vec2 ax{c, -s}, ay{s, c};
    return {ax, ay, (ax * position.x + ay * position.y) * -1.0f};
  }
};

}  // namespace cb
