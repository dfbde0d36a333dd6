#pragma once
// Draws in world units through a camera's view: maps world points into the target's pixels
// and places sprites by their object's transform.

#include <SDL2/SDL_rect.h>

#include "platform/base/math.h"
#include "platform/render/painter.h"
#include "platform/render/renderer.h"

namespace cb {

class Transform;

class WorldPainter {
 public:
  /// Shows the world box centred on `centre`, `halfHeight` units up and down, in `viewport`
  /// (target pixels, origin top left); the half width follows the viewport's shape.
  WorldPainter(Painter& painter, Vec2 centre, float halfHeight, SDL_Rect viewport);

  Painter& Canvas() const { return painter; }
  /// Target pixels (origin top left) of a world point.
  Vec2 ToTarget(Vec3 world) const;
  /// Target pixels per world unit.
  float PixelsPerUnit() const { return pixelsPerUnit; }
  /// The world box that is seen.
  Bounds Seen() const;
  const SDL_Rect& Viewport() const { return viewport; }

  /// Draws `sprite` over `localRect` (the object's own space, around the pivot) carried by
  /// `transform`; a flip mirrors it about the pivot; `sliced` keeps the sprite's border.
  void DrawSprite(const Sprite& sprite, const Transform& transform, const Bounds& localRect,
                  bool flipX, bool flipY, Color color, bool sliced) const;

 private:
  Painter& painter;
  Vec2 centre;
  float halfWidth, halfHeight;
  SDL_Rect viewport;
  float pixelsPerUnit;
};

}  // namespace cb
