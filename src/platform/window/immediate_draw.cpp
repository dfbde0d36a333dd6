/*
 * Draws bottom-left based rectangles onto the current display's canvas, flipping them to top-left
 * coordinates first. An unset or unknown sprite counts as a plain colour both when drawing and
 * when deciding whether the screen is covered.
 */
#include "platform/window/immediate_draw.h"

#include "platform/render/sprite_library.h"
#include "platform/scene/world.h"
#include "platform/window/display.h"

namespace cb {

namespace {
/// The rectangle's corners in target pixels (origin top left).
SDL_FRect ToTarget(const PixelRect& r, int targetHeight) {
  // The new y is the rectangle's top edge: on a target 600 high, y 50 with height 100 becomes 600
  // - 150 = 450.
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
  if (!s) return FillRect(rect, color);
  SDL_FRect r = ToTarget(rect, d->Height());
  d->Canvas().DrawSprite(*s, {r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, color);
}

bool ImmediateDraw::CoverScreen(const SpriteRef& sprite, Color color) {
  Display* d = Display::Current();
  if (!d || color.a < 1) return true;
  const Sprite* s = sprite.IsSet() ? SpriteLibrary::Get(sprite.name) : nullptr;
  if (s) {
    std::optional<Rgba> plain = s->UniformColor();
    // True here means nothing has to be waited for, since the world is drawn as usual.
    if (!plain || plain->a < 255) return true;  // the world may show through
  }
  return d->Cover(World::Current());
}

}  // namespace cb
