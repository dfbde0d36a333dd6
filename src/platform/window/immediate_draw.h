#pragma once
// Drawing from a behaviour's OnImmediateDraw (a screen fader, a flash): straight onto the
// current display's frame, after the world and the user interface, in screen pixels with the
// origin at the bottom left. Does nothing without a display.

#include <string>

#include "platform/base/math.h"
#include "platform/content/assets.h"
#include "platform/render/camera.h"

namespace cb {

class ImmediateDraw {
 public:
  /// Fills `rect` (screen pixels) with `color`, blending by its alpha.
  static void FillRect(const PixelRect& rect, Color color);
  /// Draws `sprite` stretched over `rect` (screen pixels) in `color`; fills the rectangle with
  /// the colour when there is no such sprite.
  static void Texture(const PixelRect& rect, const SpriteRef& sprite, Color color);
  /// Says, before the frame is drawn, that `sprite` in `color` will be drawn over the whole
  /// screen this frame. When that hides everything (a plain fill, opaque), the world is not
  /// drawn under it and the pictures it needs are made instead, a share each frame. Answers
  /// whether the world is ready to be shown without a hitch.
  static bool CoverScreen(const SpriteRef& sprite, Color color);
};

}  // namespace cb
