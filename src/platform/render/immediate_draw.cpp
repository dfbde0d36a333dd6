/*
 * Draws rectangles and sprites straight onto the current display's canvas, turning bottom-left
 * screen coordinates into the canvas's top-left ones; without a display nothing is drawn.
 */
#include "platform/render/immediate_draw.h"

#include "platform/render/display.h"
#include "platform/render/sprite_library.h"

namespace cb {

namespace {
/// The rectangle's corners in target pixels (origin top left).
SDL_FRect ToTarget(const PixelRect& r, int targetHeight) {
  // The rectangle's upper edge becomes its y: on a target 600 high, y 10 and height 50 give 540.
  return {r.x, static_cast<float>(targetHeight) - (r.y + r.height), r.width, r.height};
}
}  // namespace

void ImmediateDraw::FillRect(const PixelRect& rect, Color color) {
  if (Display* d = Display::Current()) d->Canvas().FillRect(ToTarget(rect, d->Height()), color);
}

void ImmediateDraw::Texture(const PixelRect& rect, const SpriteRef& sprite, Color color) {
  Display* d = Display::Current();
  if (!d) return;
  const Sprite* s = sprite.IsSet() ? SpriteLibrary::Get(sprite.name) : nullptr;
  // An unset or unknown sprite leaves a plain rectangle in `color`.
  if (!s) return FillRect(rect, color);
  SDL_FRect r = ToTarget(rect, d->Height());
  d->Canvas().DrawSprite(*s, {r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, color);
}

}  // namespace cb
