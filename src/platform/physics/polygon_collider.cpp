/*
 * Supplies the corners of a polygon collider: an outline still empty on waking is fitted to the
 * sprite, and the geometry gets each point with the offset added.
 */
#include "platform/physics/polygon_collider.h"

#include <cmath>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace cb {

void PolygonCollider::Awake() {
  if (points->empty()) FitToSprite();
}

void PolygonCollider::FitToSprite() {
  Vec2 drawn{1, 1};
  if (const auto* sprite = Owner()->GetComponent<SpriteRenderer>()) {
    Vec2 s = sprite->drawMode == DrawMode::Sliced ? sprite->size : sprite->SpriteSize();
    // A zero side keeps the 1 x 1 box; a size of -2 x 4 gives corners at 1 and 2 units either side
    // of the centre.
    if (s.x != 0 && s.y != 0) drawn = {std::fabs(s.x), std::fabs(s.y)};
  }
  const float hx = drawn.x / 2, hy = drawn.y / 2;
  points = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
}

void PolygonCollider::Outline(ColliderGeometry& out) const {
  out.kind = ColliderGeometry::Kind::Polygon;
  out.points.clear();
  for (Vec2 p : points.Get()) out.points.push_back(offset.Get() + p);
  out.radius = 0;
}

}  // namespace cb
