#pragma once
// Draws onto an Bitmap in target pixels (origin top left, y down): sprites upright from drawn
// copies (the fast path), sprites turned or skewed through an affine mapping with smooth
// edges, and plain convex shapes for lines, particles and overlays. Everything is clipped to
// the current clip rectangle.
//
// A preparing painter draws nothing: it makes the drawn copies that drawing the same things
// would need (PictureCache::Prepare), so that a frame hidden under a cover readies the next.

#include <SDL2/SDL_rect.h>

#include "platform/base/math.h"
#include "platform/render/bitmap.h"
#include "platform/render/picture_cache.h"
#include "platform/render/sprite.h"

namespace cb {

/// How much of a picture is shown (user-interface images with a fill amount).
struct PictureFill {
  enum class Method { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };
  Method method = Method::None;
  /// 0..1 of the picture shown.
  float amount = 1;
  /// Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from
  /// the top. Radial: the start, 0 bottom, 1 left, 2 top, 3 right.
  int origin = 0;
  bool clockwise = true;
};

class Painter {
 public:
  enum class Mode { Draw, Prepare };
  explicit Painter(Bitmap& target, PictureCache& cache = PictureCache::Shared(),
                   Mode mode = Mode::Draw);

  Bitmap& Target() const { return target; }
  void SetClip(const SDL_Rect& clip);
  void ResetClip();

  void Clear(Color color);
  /// Fills `rect` (target pixels) blending by the colour's alpha.
  void FillRect(const SDL_FRect& rect, Color color);
  /// Draws `sprite` onto the parallelogram whose picture corners top left, top right and bottom
  /// left land on `topLeft`, `topRight` and `bottomLeft`. A mirrored parallelogram draws the
  /// picture mirrored. `slicedScale` > 0 keeps the sprite's border at that many target pixels
  /// per sprite pixel.
  void DrawSprite(const Sprite& sprite, Vec2 topLeft, Vec2 topRight, Vec2 bottomLeft, Color tint,
                  float slicedScale = 0, const PictureFill& fill = {});
  /// Draws `sprite` onto the parallelogram from one copy of `pictureWidth` x `pictureHeight`
  /// pixels, tinting pixel by pixel: for many small pictures that change size and colour every
  /// frame (particles), where a copy per look would not pay off.
  void MapSprite(const Sprite& sprite, int pictureWidth, int pictureHeight, Vec2 topLeft,
                 Vec2 topRight, Vec2 bottomLeft, Color tint);
  /// Fills a convex polygon (corners in order) with smooth edges.
  void FillConvex(const Vec2* corners, int count, Color color);
  void FillCircle(Vec2 centre, float radius, Color color);

  /// Copies a preparing painter left for a later frame (its share of the budget was spent).
  int Unprepared() const { return unprepared; }

 private:
  /// The drawn copy of `sprite` for `key`, or null to draw the slow way; a preparing painter
  /// only makes it, and answers null.
  const Bitmap* CopyOf(const Sprite& sprite, const PictureKey& key);
  /// Copies `source` of `picture` to (x, y), blended at `fade` (255: as it is).
  void Blit(const Bitmap& picture, SDL_Rect source, int x, int y, std::uint8_t fade);
  /// The picture `picture` mapped onto the parallelogram, through `uv` limits and the fill.
  void MapPicture(const Bitmap& picture, Vec2 topLeft, Vec2 topRight, Vec2 bottomLeft, Rgba tint,
                  const PictureFill& fill);

  Bitmap& target;
  PictureCache& cache;
  const bool preparing;
  int unprepared = 0;
  SDL_Rect clip;
};

/// 0..255 channels of a 0..1 colour.
Rgba ToRgba(Color color);

}  // namespace cb
