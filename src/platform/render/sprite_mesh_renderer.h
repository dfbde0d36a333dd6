#pragma once
// The renderer of character rig parts: a sprite on a quad mesh with the same sorting
// properties as a sprite renderer. The quad follows the sprite's size and pivot.

#include "platform/content/assets.h"
#include "platform/render/renderer.h"

namespace cb {

class WorldPainter;

class SpriteMeshRenderer : public Renderer {
 public:
  SpriteRef sprite;

  Bounds WorldBounds() const override;
  /// The quad in the object's own space, around the pivot.
  Bounds LocalRect() const;
  void Draw(const WorldPainter& painter) const;

  CB_REFLECT(SpriteMeshRenderer) {
    r.Field("sprite", &SpriteMeshRenderer::sprite);
    Renderer::ReflectBase(r);
  }
};

}  // namespace cb
