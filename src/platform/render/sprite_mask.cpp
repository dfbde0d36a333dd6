/*
 * Works out a mask's world box from its sprite's size and pivot, falling back to `size` when Get
 * answers null.
 */
#include "platform/render/sprite_mask.h"

#include "platform/render/sprite_library.h"
#include "platform/scene/scene_object.h"

namespace cb {

Bounds SpriteMask::WorldBounds() const {
  Vec2 extent = size;
  Vec2 pivot{0.5f, 0.5f};
  if (const Sprite* s = sprite.IsSet() ? SpriteLibrary::Get(sprite.name) : nullptr) {
    extent = s->SizeInUnits();
    pivot = s->pivot;
  }
  // A 2 by 1 extent with pivot (0.5, 0) spans x -1..1 and y 0..1 before the transform.
  return WorldBoundsOf(Owner()->transform,
                       {{-pivot.x * extent.x, -pivot.y * extent.y, 0},
                        {(1 - pivot.x) * extent.x, (1 - pivot.y) * extent.y, 0}});
}

}  // namespace cb
