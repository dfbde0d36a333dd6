/*
 * Works out a sprite renderer's rectangle from its sprite's size and pivot, which come through two
 * function pointers shared by every renderer.
 */
#include "platform/render/sprite_renderer.h"

#include <utility>

#include "platform/scene/scene_object.h"

namespace cb {

namespace {
// Until these are set, SpriteSize answers (0, 0) and SpritePivot the centre.
SpriteSizeQuery spriteSizeQuery = nullptr;
SpritePivotQuery spritePivotQuery = nullptr;
}  // namespace

void SetSpriteSizeQuery(SpriteSizeQuery query) { spriteSizeQuery = query; }
void SetSpritePivotQuery(SpritePivotQuery query) { spritePivotQuery = query; }

Vec2 SpriteRenderer::SpritePivot() const {
  if (!sprite.IsSet() || !spritePivotQuery) return {0.5f, 0.5f};
  return spritePivotQuery(sprite);
}

Vec2 SpriteRenderer::SpriteSize() const {
  if (!sprite.IsSet() || !spriteSizeQuery) return {0, 0};
  return spriteSizeQuery(sprite);
}

Bounds SpriteRenderer::LocalRect() const {
  Vec2 local = drawMode == DrawMode::Sliced ? size : SpriteSize();
  Vec2 pivot = SpritePivot();
  return {{-pivot.x * local.x, -pivot.y * local.y, 0},
          {(1 - pivot.x) * local.x, (1 - pivot.y) * local.y, 0}};
}

Bounds SpriteRenderer::WorldBounds() const {
  // A flip mirrors the drawn rectangle about the pivot.
  Bounds r = LocalRect();
  // Negating both ends and swapping them keeps min below max: -1..3 becomes -3..1. The exchange
  // stores the negated min and returns the old max, so neither end is lost.
  if (flipX) r.min.x = -std::exchange(r.max.x, -r.min.x);
  if (flipY) r.min.y = -std::exchange(r.max.y, -r.min.y);
  return WorldBoundsOf(Owner()->transform, r);
}

}  // namespace cb
