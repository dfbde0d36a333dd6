#pragma once
// Draws a world's renderers as one camera sees them: back to front by sorting layer, order and
// creation (Renderer::DrawsBelow), skipping what lies outside the view, and clipping renderers
// that react to sprite masks.

#include <SDL2/SDL_rect.h>

#include <vector>

#include "platform/render/bitmap.h"

namespace cb {

class World;
class Camera;
class Painter;
class Renderer;
class WorldPainter;

class SceneRenderer {
 public:
  /// Fills `viewport` (target pixels, origin top left) with the camera's background and draws
  /// the world into it.
  static void Draw(World& world, const Camera& camera, Painter& painter, SDL_Rect viewport);
  /// Renders `camera`'s view into a new picture of `width` x `height` pixels (letterboxed when
  /// the camera forces another shape); the user interface is not part of it.
  static Bitmap RenderToImage(World& world, const Camera& camera, int width, int height);
  /// Where a camera's picture lands in a target of `width` x `height` (origin top left).
  static SDL_Rect ViewportIn(const Camera& camera, int width, int height);

  /// `rects` with the area of `hole` taken out, as non-overlapping rectangles.
  static std::vector<SDL_Rect> Subtract(const std::vector<SDL_Rect>& rects, const SDL_Rect& hole);

 private:
  static void DrawOne(const Renderer& renderer, const WorldPainter& painter);
};

}  // namespace cb
