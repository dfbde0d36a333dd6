#pragma once
// Draws one sprite in a colour. In "simple" mode the sprite is drawn at its own size times the
// object's scale; in "sliced" mode at `size` (world units) with its border kept unstretched.

#include "platform/content/assets.h"
#include "platform/render/renderer.h"

namespace cb {

enum class DrawMode { Simple = 0, Sliced = 1 };
constexpr int EnumCount(DrawMode) { return 2; }
/// How the renderer reacts to sprite masks.
enum class MaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };
constexpr int EnumCount(MaskInteraction) { return 3; }

class SpriteRenderer : public Renderer {
 public:
  SpriteRef sprite;
  bool flipX = false;
  bool flipY = false;
  DrawMode drawMode = DrawMode::Simple;
  /// Drawn size in world units in sliced mode.
  Vec2 size{1, 1};
  MaskInteraction maskInteraction = MaskInteraction::None;

  Bounds WorldBounds() const override;
  /// The drawn rectangle in the object's own space, around the pivot, before flipping.
  Bounds LocalRect() const;
  /// The sprite's own size in world units (before the object's scale); (0, 0) without one.
  Vec2 SpriteSize() const;
  /// Where the sprite is held, as a fraction of its size from the bottom left.
  Vec2 SpritePivot() const;

  CB_REFLECT(SpriteRenderer) {
    r.Field("sprite", &SpriteRenderer::sprite);
    Renderer::ReflectBase(r);
    r.Field("flipX", &SpriteRenderer::flipX);
    r.Field("flipY", &SpriteRenderer::flipY);
    r.Field("drawMode", &SpriteRenderer::drawMode);
    r.Field("size", &SpriteRenderer::size);
    r.Field("maskInteraction", &SpriteRenderer::maskInteraction);
  }
};

/// Answers a sprite's size in world units; provided by the art layer once it exists.
using SpriteSizeQuery = Vec2 (*)(const SpriteRef& sprite);
void SetSpriteSizeQuery(SpriteSizeQuery query);
/// Answers a sprite's pivot (0..1 of its size from the bottom left; the centre by default).
using SpritePivotQuery = Vec2 (*)(const SpriteRef& sprite);
void SetSpritePivotQuery(SpritePivotQuery query);

}  // namespace cb
