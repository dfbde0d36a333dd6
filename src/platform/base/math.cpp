/*
 * Builds, combines and decomposes rotations, and wraps angles. Euler and EulerAngles share one
 * order of axes, so changing it in one alone breaks the round trip. Rotating a vector assumes a
 * unit quaternion, which AngleAxis yields.
 */
#include "platform/base/math.h"

namespace cb {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  float len = axis.Length();
  if (len == 0) return {};
  axis = axis / len;
  float half = degrees * mathf::kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
  // z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Vec3 Quat::EulerAngles() const {
  // Rotation matrix entries of q = qy * qx * qz, decomposed back into the same order.
  float sinX = 2 * (w * x - y * z);
  // Rounding can push the value just past 1, where asin would give NaN.
  sinX = mathf::Clamp(sinX, -1, 1);
  float ex, ey, ez;
  if (std::fabs(sinX) > 0.99999f) {
    // Gimbal lock: fold z into y.
    ex = std::copysign(90.0f, sinX);
    // With x at 90 only y - z can be told, and at -90 only y + z: Euler({90, 30, 10}) reads back
    // as about (90, 20, 0).
    ey = std::atan2(2 * (x * z - w * y), 1 - 2 * (y * y + z * z)) * mathf::kRad2Deg;
    ey = -ey;
    ez = 0;
  } else {
    ex = std::asin(sinX) * mathf::kRad2Deg;
    ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)) * mathf::kRad2Deg;
    ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) * mathf::kRad2Deg;
  }
  return {mathf::Repeat360(ex), mathf::Repeat360(ey), mathf::Repeat360(ez)};
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  Vec3 q{x, y, z};
  auto cross = [](Vec3 a, Vec3 b) {
    return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  };
  Vec3 t = cross(q, v) * 2.0f;
  return v + t * w + cross(q, t);
}

Quat Quat::Normalized() const {
  float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n == 0) return {};
  return {x / n, y / n, z / n, w / n};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping one takes the shorter way round.
  if (dot < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  // For nearly equal rotations sin(theta) below would come close to 0 as a divisor, so blend
  // linearly instead.
  if (dot > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .Normalized();
  }
  float theta = std::acos(dot);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

namespace mathf {
float Repeat360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative such as -1e-9 plus 360 rounds to 360 itself, which is outside the range.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

float DeltaAngle(float from, float to) {
  // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
  float d = Repeat360(to - from);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
}  // namespace mathf

}  // namespace cb
