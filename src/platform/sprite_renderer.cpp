#include "platform/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene_object.h"

namespace cb {

namespace {
SpriteSizeQuery spriteSizeQuery = nullptr;
}

void SetSpriteSizeQuery(SpriteSizeQuery query) { spriteSizeQuery = query; }

Vec2 SpriteRenderer::SpriteSize() const {
  if (!sprite.IsSet() || !spriteSizeQuery) return {0, 0};
  return spriteSizeQuery(sprite);
}

Bounds SpriteRenderer::WorldBounds() const {
  const Transform& t = Owner()->transform;
  Vec2 local = drawMode == DrawMode::Sliced ? size : SpriteSize();
  // The corners of the drawn rectangle (centred pivot), through the object's transform.
  Vec3 corners[4] = {{-local.x / 2, -local.y / 2, 0}, {local.x / 2, -local.y / 2, 0},
                     {-local.x / 2, local.y / 2, 0}, {local.x / 2, local.y / 2, 0}};
  Bounds b{t.TransformPoint(corners[0]), t.TransformPoint(corners[0])};
  for (const Vec3& c : corners) {
    Vec3 p = t.TransformPoint(c);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
  }
  return b;
}

}  // namespace cb
