/*
 * Draws one camera's view of a world into a painter or a new image. Draw collects the renderers
 * that are enabled, visible and in view, sorts them back to front, then turns the sprite masks
 * into two lists of clip rectangles. Each renderer goes to DrawOne under the viewport's clip, or
 * once per rectangle of the list its mask mode picks. RenderToImage wraps this with a bitmap of
 * its own and the viewport from ViewportIn.
 */
#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/painter.h"
#include "platform/render/particle_effect.h"
#include "platform/render/screen_space_root.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_painter.h"
#include "platform/scene/world.h"

namespace cb {

namespace {

/// Particle effects inside a canvas are drawn with the user interface, in its pixels.
bool InsideCanvas(const Renderer& r) {
  return dynamic_cast<const ParticleEffect*>(&r) && ScreenSpaceRoot::Contains(*r.Owner());
}

// Touching edges count as overlap, and z plays no part.
bool Overlaps(const Bounds& a, const Bounds& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

SDL_Rect TargetRect(const WorldPainter& painter, const Bounds& b) {
  // World y points up and target y down, so the top edge comes from max.y.
  Vec2 topLeft = painter.ToTarget({b.min.x, b.max.y, 0}),
       bottomRight = painter.ToTarget({b.max.x, b.min.y, 0});
  int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
  // The size is the difference of the rounded corners, so bounds that share an edge in the world
  // share it in pixels too.
  return {x0, y0, static_cast<int>(std::lround(bottomRight.x)) - x0,
          static_cast<int>(std::lround(bottomRight.y)) - y0};
}

}  // namespace

// Each rectangle the hole cuts leaves up to four pieces: {0,0,10,10} without {3,4,2,2} becomes
// {0,0,10,4} above, {0,6,10,4} below, {0,4,3,2} left and {5,4,5,2} right.
std::vector<SDL_Rect> SceneRenderer::Subtract(const std::vector<SDL_Rect>& rects,
                                              const SDL_Rect& hole) {
  std::vector<SDL_Rect> out;
  for (const SDL_Rect& r : rects) {
    SDL_Rect cut;
    if (!SDL_IntersectRect(&r, &hole, &cut)) {
      out.push_back(r);
      continue;
    }
    // Bands above and below the hole span the whole width; the sides fill the hole's rows.
    if (cut.y > r.y) out.push_back({r.x, r.y, r.w, cut.y - r.y});
    if (cut.y + cut.h < r.y + r.h)
      out.push_back({r.x, cut.y + cut.h, r.w, r.y + r.h - cut.y - cut.h});
    if (cut.x > r.x) out.push_back({r.x, cut.y, cut.x - r.x, cut.h});
    if (cut.x + cut.w < r.x + r.w)
      out.push_back({cut.x + cut.w, cut.y, r.x + r.w - cut.x - cut.w, cut.h});
  }
  return out;
}

SDL_Rect SceneRenderer::ViewportIn(const Camera& camera, int width, int height) {
  // A camera that follows the window's shape, or fills it, covers any target; a forced shape
  // is letterboxed.
  if (!camera.IsLetterboxed()) return {0, 0, width, height};
  PixelRect v = camera.Viewport(width, height);
  int x = static_cast<int>(std::lround(v.x)), w = static_cast<int>(std::lround(v.x + v.width)) - x;
  // The camera's rectangle counts y from the bottom, so its upper edge is turned over: in a target
  // 600 high, y 75 and height 450 give top 600 - 525 = 75.
  int top = height - static_cast<int>(std::lround(v.y + v.height));
  return {x, top, w, height - static_cast<int>(std::lround(v.y)) - top};
}

// Tries the known renderer types in turn; any other type, or a sprite that cannot be had, draws
// nothing.
void SceneRenderer::DrawOne(const Renderer& r, const WorldPainter& painter) {
  if (const auto* s = dynamic_cast<const SpriteRenderer*>(&r)) {
    if (const Sprite* sprite = s->sprite.IsSet() ? SpriteLibrary::Get(s->sprite.name) : nullptr)
      painter.DrawSprite(*sprite, s->Owner()->transform, s->LocalRect(), s->flipX, s->flipY,
                         s->color, s->drawMode == DrawMode::Sliced);
  } else if (const auto* m = dynamic_cast<const SpriteMeshRenderer*>(&r)) {
    m->Draw(painter);
  } else if (const auto* l = dynamic_cast<const LineRenderer*>(&r)) {
    l->Draw(painter);
  } else if (const auto* p = dynamic_cast<const ParticleEffect*>(&r)) {
    p->Draw(painter);
  }
}

void SceneRenderer::Draw(World& world, const Camera& camera, Painter& painter, SDL_Rect viewport) {
  if (viewport.w <= 0 || viewport.h <= 0) return;
  // Clipping comes before clearing, so the background stays within the viewport and letterbox bars
  // keep their colour.
  painter.SetClip(viewport);
  painter.Clear(camera.backgroundColor);
  Vec3 eye = camera.Owner()->transform.Position();
  WorldPainter view(painter, {eye.x, eye.y}, camera.HalfHeight(), viewport);
  const Bounds seen = view.Seen();

  std::vector<Renderer*> drawn;
  for (Renderer* r : world.FindObjectsOfType<Renderer>())
    if (r->IsActiveAndEnabled() && r->color.a > 0 && Overlaps(r->WorldBounds(), seen) &&
        !InsideCanvas(*r))
      drawn.push_back(r);
  // std::sort may reorder equal elements, so a steady picture relies on DrawsBelow breaking ties.
  std::sort(drawn.begin(), drawn.end(),
            [](const Renderer* a, const Renderer* b) { return Renderer::DrawsBelow(*a, *b); });

  // Where masked renderers may draw: inside the union of the masks, or outside all of them.
  std::vector<SDL_Rect> inside, outside{viewport};
  std::vector<SDL_Rect> masks;
  for (SpriteMask* m : world.FindObjectsOfType<SpriteMask>()) {
    if (!m->IsActiveAndEnabled()) continue;
    SDL_Rect r = TargetRect(view, m->WorldBounds()), seenPart;
    if (!SDL_IntersectRect(&r, &viewport, &seenPart)) continue;
    std::vector<SDL_Rect> fresh{seenPart};
    // Cutting away earlier masks keeps the `inside` rectangles apart; where they overlapped, a
    // translucent sprite would be blended twice. Masks {0,0,60,100} and {40,0,60,100} give
    // {0,0,60,100} and {60,0,40,100}.
    for (const SDL_Rect& earlier : masks) fresh = Subtract(fresh, earlier);
    inside.insert(inside.end(), fresh.begin(), fresh.end());
    outside = Subtract(outside, seenPart);
    masks.push_back(seenPart);
  }

  for (const Renderer* r : drawn) {
    const auto* s = dynamic_cast<const SpriteRenderer*>(r);
    MaskInteraction mode = s ? s->maskInteraction : MaskInteraction::None;
    if (mode == MaskInteraction::None) {
      // The previous renderer may have left the clip on a mask region.
      painter.SetClip(viewport);
      DrawOne(*r, view);
      continue;
    }
    for (const SDL_Rect& region : mode == MaskInteraction::VisibleInsideMask ? inside : outside) {
      painter.SetClip(region);
      DrawOne(*r, view);
    }
  }
  painter.SetClip(viewport);
}

Bitmap SceneRenderer::RenderToImage(World& world, const Camera& camera, int width, int height) {
  Bitmap image(width, height);
  if (image.Empty()) return image;
  Painter painter(image);
  SDL_Rect viewport = ViewportIn(camera, width, height), whole{0, 0, width, height};
  // Draw fills just the viewport, so the bars around it are painted opaque black first.
  if (!SDL_RectEquals(&viewport, &whole)) painter.Clear({0, 0, 0, 1});
  Draw(world, camera, painter, viewport);
  return image;
}

}  // namespace cb
