/*
 * Bounds and draws a sprite quad, looking the sprite up by name on each call instead of keeping a
 * pointer to it.
 */
#include "platform/render/sprite_mesh_renderer.h"

#include "platform/render/sprite_library.h"
#include "platform/render/world_painter.h"
#include "platform/scene/scene_object.h"

namespace cb {

Bounds SpriteMeshRenderer::LocalRect() const {
  const Sprite* s = sprite.IsSet() ? SpriteLibrary::Get(sprite.name) : nullptr;
  // An unset name or a sprite that cannot be made gives default bounds, which WorldBounds still
  // transforms; Draw skips such a sprite.
  if (!s) return {};
  Vec2 size = s->SizeInUnits();
  return {{-s->pivot.x * size.x, -s->pivot.y * size.y, 0},
          {(1 - s->pivot.x) * size.x, (1 - s->pivot.y) * size.y, 0}};
}

Bounds SpriteMeshRenderer::WorldBounds() const {
  return WorldBoundsOf(Owner()->transform, LocalRect());
}

void SpriteMeshRenderer::Draw(const WorldPainter& painter) const {
  if (const Sprite* s = sprite.IsSet() ? SpriteLibrary::Get(sprite.name) : nullptr)
    painter.DrawSprite(*s, Owner()->transform, LocalRect(), false, false, color, false);
}

}  // namespace cb
