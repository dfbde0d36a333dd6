#pragma once
// A rectangle that sprite renderers with a mask interaction are clipped by: "visible inside"
// renderers draw only within the active masks, "visible outside" ones only beyond them. The
// rectangle is the mask sprite's bounds when it has one, else `size` around the object (both
// through the object's transform; a turned mask clips by its bounding box).

#include "platform/content/assets.h"
#include "platform/render/renderer.h"

namespace cb {

class SpriteMask : public Component {
 public:
  SpriteRef sprite;
  /// World units before the object's scale, used without a sprite.
  Vec2 size{1, 1};

  /// The clipping rectangle in world units.
  Bounds WorldBounds() const;

  CB_REFLECT(SpriteMask) {
    r.Field("sprite", &SpriteMask::sprite);
    r.Field("size", &SpriteMask::size);
  }
};

}  // namespace cb
