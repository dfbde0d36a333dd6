#include "platform/render/painter.h"

#include <SDL2/SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace cb {

namespace {

constexpr float kAlignedSlack = 0.01f;

/// Whether a drawn copy of `w` x `h` pays off: one far larger than the target (a sprite scaled
/// up enormously) is drawn straight from the sprite instead, over the visible part only.
bool WorthACopy(int w, int h, const Bitmap& target) {
  long long area = static_cast<long long>(w) * h;
  long long screen = static_cast<long long>(target.Width()) * target.Height();
  return area <= 4 * screen && w <= 16384 && h <= 16384;
}

std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(mathf::Clamp01(v) * 255 + 0.5f); }

/// Blends a premultiplied colour (channels 0..255, alpha 0..1) over a pixel.
inline void Blend(std::uint32_t& pixel, float r, float g, float b, float a) {
  if (a <= 0) return;
  Rgba d = Bitmap::Unpack(pixel);
  float k = 1 - a;
  pixel = Bitmap::Pack({static_cast<std::uint8_t>(std::min(255.0f, r + d.r * k + 0.5f)),
                        static_cast<std::uint8_t>(std::min(255.0f, g + d.g * k + 0.5f)),
                        static_cast<std::uint8_t>(std::min(255.0f, b + d.b * k + 0.5f)),
                        static_cast<std::uint8_t>(std::min(255.0f, a * 255 + d.a * k + 0.5f))});
}

struct PixelBox {
  int x0, y0, x1, y1;
};

PixelBox BoxOf(const Vec2* points, int count, const SDL_Rect& clip) {
  float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (int i = 1; i < count; ++i) {
    minX = std::min(minX, points[i].x), maxX = std::max(maxX, points[i].x);
    minY = std::min(minY, points[i].y), maxY = std::max(maxY, points[i].y);
  }
  // Within the clip before turning into whole pixels, so that far-away corners cannot overflow.
  auto within = [](float v, int lo, int hi) {
    return std::clamp(v, static_cast<float>(lo), static_cast<float>(hi));
  };
  int x1 = clip.x + clip.w, y1 = clip.y + clip.h;
  return {static_cast<int>(std::floor(within(minX, clip.x, x1))),
          static_cast<int>(std::floor(within(minY, clip.y, y1))),
          std::min(x1, static_cast<int>(std::ceil(within(maxX, clip.x, x1))) + 1),
          std::min(y1, static_cast<int>(std::ceil(within(maxY, clip.y, y1))) + 1)};
}

/// Pixels [from, to) of a row.
struct Span {
  int from, to;
};

/// The pixels x in [x0, x1) where f = f0 + slope * x (its value at the pixel's centre) lies
/// strictly between `lo` and `hi`, grown by `grow` pixels each way (negative: shrunk).
Span Between(double f0, double slope, double lo, double hi, int x0, int x1, int grow) {
  if (!(lo < hi)) return {x0, x0};
  double a, b;
  if (std::fabs(slope) < 1e-12) {
    if (!(f0 + slope * x0 > lo && f0 + slope * x0 < hi)) return {x0, x0};
    a = x0, b = x1;
  } else {
    a = (lo - f0) / slope, b = (hi - f0) / slope;
    if (a > b) std::swap(a, b);
    a = std::floor(a) + 1 - grow, b = std::ceil(b) + grow;
  }
  // Within the row before turning into whole pixels, so that far-away edges cannot overflow.
  a = std::clamp(a, static_cast<double>(x0), static_cast<double>(x1));
  b = std::clamp(b, a, static_cast<double>(x1));
  return {static_cast<int>(a), static_cast<int>(b)};
}

/// `v` in 16.16 fixed point; within a 65536th of a pixel, which is all the sampler tells apart.
inline std::int64_t Fixed(double v) { return static_cast<std::int64_t>(v * 65536); }

/// Reads a picture with whole-number bilinear filtering at 16.16 fixed-point picture pixel
/// coordinates, edges clamped, and blends what it reads over a target pixel.
class Sampler {
 public:
  Sampler(const Bitmap& from, Rgba tint)
      : pixels(static_cast<const std::uint8_t*>(from.Surface()->pixels)),
        pitch(from.Surface()->pitch),
        maxX((static_cast<std::int64_t>(from.Width()) - 1) << 16),
        maxY((static_cast<std::int64_t>(from.Height()) - 1) << 16),
        lastX(from.Width() - 1),
        lastY(from.Height() - 1),
        tr(Widen(tint.r)),
        tg(Widen(tint.g)),
        tb(Widen(tint.b)),
        ta(Widen(tint.a)),
        untinted(tint.r == 255 && tint.g == 255 && tint.b == 255) {}

  /// Blends the picture at (sx, sy) over `pixel`, `cover` (0..256) of it.
  [[gnu::always_inline]] void Put(std::uint32_t& pixel, std::int64_t sx, std::int64_t sy,
                                  std::uint32_t cover) const {
    sx = std::clamp<std::int64_t>(sx, 0, maxX);
    sy = std::clamp<std::int64_t>(sy, 0, maxY);
    const int x0 = static_cast<int>(sx >> 16), y0 = static_cast<int>(sy >> 16);
    const int x1 = std::min(x0 + 1, lastX);
    const auto* r0 = reinterpret_cast<const std::uint32_t*>(pixels + y0 * pitch);
    const auto* r1 = reinterpret_cast<const std::uint32_t*>(
        pixels + std::min(y0 + 1, lastY) * pitch);
    const std::uint32_t t00 = r0[x0], t01 = r0[x1], t10 = r1[x0], t11 = r1[x1];
    if (((t00 | t01 | t10 | t11) >> 24u) == 0) return;  // wholly clear here
    const auto fx = static_cast<std::uint32_t>(sx >> 8) & 0xffu,
               fy = static_cast<std::uint32_t>(sy >> 8) & 0xffu;
    // The share of the sample in the pixel, 0..65536: coverage times the tint's alpha.
    const std::uint64_t k = cover * ta;
    if (((t00 & t01 & t10 & t11) >> 24u) == 255) {
      // Opaque all round (most of a picture): the four channels are filtered side by side.
      const std::uint32_t mixed = Mix(t00, t01, t10, t11, fx, fy);
      if (k == 65536 && untinted) {
        pixel = mixed;
        return;
      }
      return Over(pixel, (mixed >> 16u) & 0xffu, (mixed >> 8u) & 0xffu, mixed & 0xffu, kOpaque, k);
    }
    // Part clear: colours are weighted by their alpha, so that clear pixels lend no colour.
    const std::uint32_t taps[4] = {t00, t01, t10, t11};
    const std::uint32_t weights[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy,
                                      fx * fy};
    std::uint64_t r = 0, g = 0, b = 0, a = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint64_t aw = (taps[i] >> 24u) * weights[i];
      a += aw;
      r += ((taps[i] >> 16u) & 0xffu) * aw;
      g += ((taps[i] >> 8u) & 0xffu) * aw;
      b += (taps[i] & 0xffu) * aw;
    }
    if (a == 0) return;
    // Back to straight colour, with the alpha as summed.
    Over(pixel, (r + a / 2) / a, (g + a / 2) / a, (b + a / 2) / a, a, k);
  }

 private:
  static constexpr std::uint64_t kLanes = 0x00ff00ff00ff00ffu;
  /// The alpha of four opaque taps summed over their weights.
  static constexpr std::uint64_t kOpaque = 255u * 65536u;
  /// 0..255 to 0..256, so that full is exactly one.
  static std::uint32_t Widen(std::uint8_t v) { return v + (v >> 7u); }
  /// 0xAARRGGBB as four 16-bit lanes.
  static std::uint64_t Spread(std::uint32_t p) {
    return (p & 0xffu) | (std::uint64_t{p & 0xff00u} << 8u) | (std::uint64_t{p & 0xff0000u} << 16u) |
           (std::uint64_t{p & 0xff000000u} << 24u);
  }
  static std::uint32_t Gather(std::uint64_t lanes) {
    return static_cast<std::uint32_t>((lanes & 0xffu) | ((lanes >> 8u) & 0xff00u) |
                                      ((lanes >> 16u) & 0xff0000u) | ((lanes >> 24u) & 0xff000000u));
  }
  static std::uint64_t Lerp(std::uint64_t from, std::uint64_t to, std::uint32_t f) {
    return ((from * (256 - f) + to * f) >> 8u) & kLanes;
  }
  /// The four taps filtered, across (`fx`, 0..255) and then down (`fy`), each channel in whole
  /// numbers.
  [[gnu::always_inline]] static std::uint32_t Mix(std::uint32_t t00, std::uint32_t t01,
                                                  std::uint32_t t10, std::uint32_t t11,
                                                  std::uint32_t fx, std::uint32_t fy) {
#if defined(__SSE2__)
    // The same sums as Lerp, two taps to a register in 16-bit lanes.
    const __m128i zero = _mm_setzero_si128();
    const __m128i across = _mm_set1_epi16(static_cast<short>(fx));
    const __m128i weights = _mm_unpacklo_epi64(_mm_sub_epi16(_mm_set1_epi16(256), across), across);
    auto row = [&](std::uint32_t left, std::uint32_t right) {
      const __m128i taps = _mm_unpacklo_epi8(
          _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(left)),
                             _mm_cvtsi32_si128(static_cast<int>(right))),
          zero);
      const __m128i weighed = _mm_mullo_epi16(taps, weights);
      return _mm_srli_epi16(_mm_add_epi16(weighed, _mm_srli_si128(weighed, 8)), 8);
    };
    const __m128i top = row(t00, t01), bottom = row(t10, t11);
    const __m128i down = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - fy))),
                      _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(fy)))),
        8);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(down, zero)));
#else
    return Gather(Lerp(Lerp(Spread(t00), Spread(t01), fx), Lerp(Spread(t10), Spread(t11), fx), fy));
#endif
  }
  /// Blends straight colour (r, g, b) of alpha `alpha` (0..kOpaque: the taps' alpha summed
  /// over their weights) over `pixel` at `k` (0..65536) of it.
  [[gnu::always_inline]] void Over(std::uint32_t& pixel, std::uint64_t r, std::uint64_t g,
                                   std::uint64_t b, std::uint64_t alpha, std::uint64_t k) const {
    // The sample's share of the pixel over 0..2^24.
    const std::uint64_t a24 = alpha * k / (255 * 256);
    const std::uint64_t a8 = (a24 + (1u << 15u)) >> 16u;  // 0..256
    if (a8 == 0) return;
    const std::uint32_t keep = static_cast<std::uint32_t>(256 - a8);
    const std::uint32_t d = pixel;
    // Premultiplied: colour x alpha x tint, each channel, rounded.
    auto channel = [&](std::uint64_t c, std::uint64_t tint, std::uint32_t below) {
      const std::uint64_t s = (c * a24 * tint + (std::uint64_t{1} << 31u)) >> 32u;
      return std::min<std::uint32_t>(255, static_cast<std::uint32_t>(s) + ((below * keep + 128) >> 8u));
    };
    const std::uint32_t sa = static_cast<std::uint32_t>(std::min<std::uint64_t>(255, (a24 * 255 + (1u << 23u)) >> 24u));
    pixel = (std::min<std::uint32_t>(255, sa + (((d >> 24u) * keep + 128) >> 8u)) << 24u) |
            (channel(r, tr, (d >> 16u) & 0xffu) << 16u) | (channel(g, tg, (d >> 8u) & 0xffu) << 8u) |
            channel(b, tb, d & 0xffu);
  }

  const std::uint8_t* pixels;
  const std::ptrdiff_t pitch;
  const std::int64_t maxX, maxY;
  const int lastX, lastY;
  const std::uint32_t tr, tg, tb, ta;
  const bool untinted;
};

/// Whether the point at (u, v) of a picture (v down) is inside the filled part, smoothed over
/// `edgeU` and `edgeV` pixels per unit of u and v.
inline float FillCoverage(const PictureFill& fill, float u, float v, float pixelsU, float pixelsV) {
  float amount = fill.amount;
  switch (fill.method) {
    case PictureFill::Method::None:
      return 1;
    case PictureFill::Method::Horizontal:
      return mathf::Clamp01(((fill.origin == 0 ? amount - u : u - (1 - amount))) * pixelsU + 0.5f);
    case PictureFill::Method::Vertical:
      return mathf::Clamp01(((fill.origin == 0 ? v - (1 - amount) : amount - v)) * pixelsV + 0.5f);
    case PictureFill::Method::Radial: {
      if (amount >= 1) return 1;
      if (amount <= 0) return 0;
      static constexpr float kStart[4] = {-90, 180, 90, 0};
      float angle = std::atan2(0.5f - v, u - 0.5f) * mathf::kRad2Deg;
      float start = kStart[std::clamp(fill.origin, 0, 3)];
      float swept = mathf::Repeat360(fill.clockwise ? start - angle : angle - start);
      return swept <= amount * 360 ? 1.0f : 0.0f;
    }
  }
  return 1;
}

}  // namespace

Rgba ToRgba(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

Painter::Painter(Bitmap& target_, PictureCache& cache_, Mode mode)
    : target(target_), cache(cache_), preparing(mode == Mode::Prepare) {
  ResetClip();
}

const Bitmap* Painter::CopyOf(const Sprite& sprite, const PictureKey& key) {
  if (!preparing) return cache.Get(sprite, key);
  if (!cache.Prepare(sprite, key)) ++unprepared;
  return nullptr;
}

void Painter::SetClip(const SDL_Rect& c) {
  SDL_Rect whole{0, 0, target.Width(), target.Height()};
  if (!SDL_IntersectRect(&c, &whole, &clip)) clip = {0, 0, 0, 0};
  SDL_SetClipRect(target.Surface(), &clip);
}

void Painter::ResetClip() { SetClip({0, 0, target.Width(), target.Height()}); }

void Painter::Clear(Color color) {
  if (preparing) return;
  Rgba c = ToRgba(color);
  SDL_FillRect(target.Surface(), &clip, Bitmap::Pack(c));
}

void Painter::FillRect(const SDL_FRect& rect, Color color) {
  Rgba c = ToRgba(color);
  if (c.a == 0 || preparing) return;
  SDL_Rect r{
      static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
      static_cast<int>(std::lround(rect.x + rect.w)) - static_cast<int>(std::lround(rect.x)),
      static_cast<int>(std::lround(rect.y + rect.h)) - static_cast<int>(std::lround(rect.y))};
  SDL_Rect area;
  if (!SDL_IntersectRect(&r, &clip, &area)) return;
  if (c.a == 255) {
    SDL_FillRect(target.Surface(), &area, Bitmap::Pack(c));
    return;
  }
  // Whole-number blending, two channels per multiply, which the compiler vectorises: a
  // screen-wide veil (a fade) costs about as much as copying the screen once.
  const std::uint32_t a = c.a + (c.a >> 7u);  // 0..256
  const std::uint32_t keep = 256 - a;
  const std::uint32_t add = Bitmap::Pack({static_cast<std::uint8_t>((c.r * a) >> 8u),
                                          static_cast<std::uint8_t>((c.g * a) >> 8u),
                                          static_cast<std::uint8_t>((c.b * a) >> 8u),
                                          static_cast<std::uint8_t>((255u * a) >> 8u)});
#if defined(__SSE2__)
  // Four pixels at a time, each channel in 16 bits: the same sums, without 32-bit multiplies
  // that the baseline instruction set has no vector form of.
  const __m128i zero = _mm_setzero_si128(), keep16 = _mm_set1_epi16(static_cast<short>(keep));
  const __m128i add4 = _mm_set1_epi32(static_cast<int>(add));
#endif
  for (int y = area.y; y < area.y + area.h; ++y) {
    std::uint32_t* row = target.Row(y) + area.x;
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= area.w; x += 4) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), keep16), 8);
      const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), keep16), 8);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                       _mm_add_epi8(_mm_packus_epi16(lo, hi), add4));
    }
#endif
    for (; x < area.w; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t rb = (((p & 0x00ff00ffu) * keep) >> 8u) & 0x00ff00ffu;
      const std::uint32_t ag = (((p >> 8u) & 0x00ff00ffu) * keep) & 0xff00ff00u;
      row[x] = (rb | ag) + add;
    }
  }
}

void Painter::Blit(const Bitmap& picture, SDL_Rect source, int x, int y, std::uint8_t fade) {
  SDL_Rect at{x, y, source.w, source.h};
  if (fade == 255) {
    SDL_BlitSurface(picture.Surface(), &source, target.Surface(), &at);
    return;
  }
  // A fading picture is blended from its plain copy with whole numbers, rather than from a
  // new tinted copy for every step of the fade.
  SDL_Rect seen;
  if (!SDL_IntersectRect(&at, &clip, &seen)) return;
  const int dx = seen.x - x, dy = seen.y - y;
  const std::uint32_t f = fade + (fade >> 7u);  // 0..256
  for (int row = 0; row < seen.h; ++row) {
    const std::uint32_t* from = picture.Row(source.y + dy + row) + source.x + dx;
    std::uint32_t* to = target.Row(seen.y + row) + seen.x;
    for (int col = 0; col < seen.w; ++col) {
      const std::uint32_t p = from[col];
      const std::uint32_t a = (((p >> 24u) * f) >> 8u);
      if (a == 0) continue;
      const std::uint32_t wa = a + (a >> 7u), keep = 256 - wa;
      const std::uint32_t d = to[col];
      const std::uint32_t rb = ((((p & 0x00ff00ffu) * wa) + ((d & 0x00ff00ffu) * keep)) >> 8u) &
                               0x00ff00ffu;
      const std::uint32_t g = ((((p >> 8u) & 0xffu) * wa + ((d >> 8u) & 0xffu) * keep) >> 8u);
      const std::uint32_t da = ((d >> 24u) * keep) >> 8u;
      to[col] = ((a + da) << 24u) | rb | (g << 8u);
    }
  }
}

void Painter::DrawSprite(const Sprite& sprite, Vec2 topLeft, Vec2 topRight, Vec2 bottomLeft,
                         Color tint, float slicedScale, const PictureFill& fill) {
  if (sprite.Width() <= 0 || sprite.Height() <= 0 || tint.a <= 0 || clip.w <= 0 || clip.h <= 0)
    return;
  if (fill.method != PictureFill::Method::None && fill.amount <= 0) return;
  // Filled all the way, a picture is drawn as a plain one (from its copy, not pixel by pixel).
  if (fill.method != PictureFill::Method::None && fill.amount >= 1)
    return DrawSprite(sprite, topLeft, topRight, bottomLeft, tint, slicedScale, {});
  Rgba tintRgba = ToRgba(tint);
  // Fades step in 64 levels, so that a fading sprite needs few drawn copies.
  if (tintRgba.a < 255)
    tintRgba.a = static_cast<std::uint8_t>(std::min(252, (tintRgba.a + 2) / 4 * 4));

  Vec2 across = topRight - topLeft, down = bottomLeft - topLeft;
  bool aligned = std::fabs(across.y) < kAlignedSlack && std::fabs(down.x) < kAlignedSlack;
  PictureKey key{sprite.serial, 0, 0, false, false, Bitmap::Pack(tintRgba), slicedScale, false};
  if (aligned) {
    // The size is rounded apart from the place, so that a sprite moving by fractions of a
    // pixel keeps one copy rather than one more each time an edge crosses a pixel.
    int x0 = static_cast<int>(std::lround(std::min(topLeft.x, topRight.x)));
    int y0 = static_cast<int>(std::lround(std::min(topLeft.y, bottomLeft.y)));
    key.width = static_cast<int>(std::lround(std::fabs(across.x)));
    key.height = static_cast<int>(std::lround(std::fabs(down.y)));
    if (key.width <= 0 || key.height <= 0) return;
    SDL_Rect box{x0, y0, key.width, key.height}, seen;
    if (!SDL_IntersectRect(&box, &clip, &seen)) return;
    // A plain fill needs no picture at all, whatever its size and tint (the screen's fades).
    if (fill.method == PictureFill::Method::None)
      if (std::optional<Rgba> plain = sprite.UniformColor())
        return FillRect({static_cast<float>(x0), static_cast<float>(y0),
                         static_cast<float>(key.width), static_cast<float>(key.height)},
                        {plain->r / 255.0f * tint.r, plain->g / 255.0f * tint.g,
                         plain->b / 255.0f * tint.b, plain->a / 255.0f * tint.a});
    key.flipX = across.x < 0, key.flipY = down.y < 0;
    // A fade is blended at the exact opacity from the copy in the sprite's colour, rather
    // than from a new copy for each step of it.
    const bool fading = tintRgba.a < 255 && fill.method != PictureFill::Method::Radial;
    const std::uint8_t fade = fading ? ToRgba(tint).a : 255;
    if (fading) key.tint = Bitmap::Pack({tintRgba.r, tintRgba.g, tintRgba.b, 255});
    // Blended by hand, a fading copy is read pixel by pixel, so it is kept unpacked.
    key.mapped = fill.method == PictureFill::Method::Radial || fading;
    const Bitmap* picture =
        WorthACopy(key.width, key.height, target) ? CopyOf(sprite, key) : nullptr;
    if (preparing) return;
    if (picture) {
      int w = key.width, h = key.height;
      switch (fill.method) {
        case PictureFill::Method::None:
          return Blit(*picture, {0, 0, w, h}, x0, y0, fade);
        case PictureFill::Method::Horizontal: {
          int shown =
              static_cast<int>(std::lround(static_cast<float>(w) * mathf::Clamp01(fill.amount)));
          int from = fill.origin == 0 ? 0 : w - shown;
          return Blit(*picture, {from, 0, shown, h}, x0 + from, y0, fade);
        }
        case PictureFill::Method::Vertical: {
          int shown =
              static_cast<int>(std::lround(static_cast<float>(h) * mathf::Clamp01(fill.amount)));
          int from = fill.origin == 0 ? h - shown : 0;
          return Blit(*picture, {0, from, w, shown}, x0, y0 + from, fade);
        }
        case PictureFill::Method::Radial: {
          Vec2 tl{static_cast<float>(x0), static_cast<float>(y0)};
          return MapPicture(*picture, tl, tl + Vec2{static_cast<float>(w), 0},
                            tl + Vec2{0, static_cast<float>(h)}, {255, 255, 255, 255}, fill);
        }
      }
      return;
    }
    return MapPicture(sprite.Native(), topLeft, topRight, bottomLeft, tintRgba, fill);
  }
  key.width = static_cast<int>(std::lround(across.Length()));
  key.height = static_cast<int>(std::lround(down.Length()));
  if (key.width <= 0 || key.height <= 0) return;
  key.mapped = true;
  // Turned drawing reads every pixel anyway, so it tints as it goes, from the plain copy.
  key.tint = 0xffffffff;
  const Bitmap* picture =
      WorthACopy(key.width, key.height, target) ? CopyOf(sprite, key) : nullptr;
  if (preparing) return;
  if (picture) return MapPicture(*picture, topLeft, topRight, bottomLeft, ToRgba(tint), fill);
  MapPicture(sprite.Native(), topLeft, topRight, bottomLeft, tintRgba, fill);
}

void Painter::MapSprite(const Sprite& sprite, int pictureWidth, int pictureHeight, Vec2 topLeft,
                        Vec2 topRight, Vec2 bottomLeft, Color tint) {
  if (sprite.Width() <= 0 || tint.a <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return;
  PictureKey key{sprite.serial, pictureWidth, pictureHeight, false, false, 0xffffffff, 0, true};
  const Bitmap* picture = CopyOf(sprite, key);
  if (preparing) return;
  MapPicture(picture ? *picture : sprite.Native(), topLeft, topRight, bottomLeft, ToRgba(tint), {});
}

void Painter::MapPicture(const Bitmap& picture, Vec2 topLeft, Vec2 topRight, Vec2 bottomLeft,
                         Rgba tint, const PictureFill& fill) {
  Vec2 e1 = topRight - topLeft, e2 = bottomLeft - topLeft;
  float det = e1.x * e2.y - e1.y * e2.x;
  if (!std::isfinite(det) || std::fabs(det) < 1e-6f || picture.Empty()) return;
  // Pixels across the picture per unit of u and of v: how far an edge is in pixels.
  const double pixelsU = std::fabs(det) / e2.Length(), pixelsV = std::fabs(det) / e1.Length();
  Vec2 corners[4] = {topLeft, topRight, bottomLeft, topRight + e2};
  PixelBox box = BoxOf(corners, 4, clip);
  const double dudx = e2.y / det, dvdx = -e1.y / det;
  const double w = picture.Width(), h = picture.Height();
  // Smooth edges fade over a pixel: each row has a band that may be touched and, inside it,
  // a band wholly covered, where no coverage is worked out.
  const double edgeU = 0.5 / pixelsU, edgeV = 0.5 / pixelsV;
  const bool plain = fill.method == PictureFill::Method::None;
  const Sampler sampler(picture, tint);
  const std::int64_t stepX = std::llround(dudx * w * 65536), stepY = std::llround(dvdx * h * 65536);
  for (int y = box.y0; y < box.y1; ++y) {
    std::uint32_t* row = target.Row(y);
    // u and v at the centre of pixel x are u0 + dudx * x and v0 + dvdx * x.
    const double dy = static_cast<double>(y) + 0.5 - topLeft.y, dx = 0.5 - topLeft.x;
    const double u0 = (dx * e2.y - dy * e2.x) / det, v0 = (e1.x * dy - e1.y * dx) / det;
    const Span su = Between(u0, dudx, -edgeU, 1 + edgeU, box.x0, box.x1, 1);
    const Span sv = Between(v0, dvdx, -edgeV, 1 + edgeV, su.from, su.to, 1);
    if (sv.from >= sv.to) continue;
    Span inner = Between(u0, dudx, edgeU, 1 - edgeU, sv.from, sv.to, -1);
    inner = Between(v0, dvdx, edgeV, 1 - edgeV, inner.from, inner.to, -1);
    if (!plain || inner.from >= inner.to) inner = {sv.to, sv.to};
    auto edge = [&](int x) {
      const double u = u0 + dudx * x, v = v0 + dvdx * x;
      float cover = static_cast<float>(std::clamp(std::min(u, 1 - u) * pixelsU + 0.5, 0.0, 1.0) *
                                       std::clamp(std::min(v, 1 - v) * pixelsV + 0.5, 0.0, 1.0));
      if (cover <= 0) return;
      cover *= FillCoverage(fill, static_cast<float>(u), static_cast<float>(v),
                            static_cast<float>(pixelsU), static_cast<float>(pixelsV));
      const auto whole = static_cast<std::uint32_t>(cover * 256 + 0.5f);
      if (whole > 0)
        sampler.Put(row[x], Fixed(u * w - 0.5), Fixed(v * h - 0.5), whole);
    };
    for (int x = sv.from; x < inner.from; ++x) edge(x);
    if (inner.from < inner.to) {
      const double u = u0 + dudx * inner.from, v = v0 + dvdx * inner.from;
      std::int64_t sx = Fixed(u * w - 0.5), sy = Fixed(v * h - 0.5);
      for (int x = inner.from; x < inner.to; ++x, sx += stepX, sy += stepY)
        sampler.Put(row[x], sx, sy, 256);
    }
    for (int x = inner.to; x < sv.to; ++x) edge(x);
  }
}

void Painter::FillConvex(const Vec2* corners, int count, Color color) {
  if (count < 3 || color.a <= 0 || preparing) return;
  Rgba c = ToRgba(color);
  // Inward normals: flip them when the corners run the other way round.
  float area = 0;
  for (int i = 0; i < count; ++i) {
    Vec2 a = corners[i], b = corners[(i + 1) % count];
    area += a.x * b.y - b.x * a.y;
  }
  if (std::fabs(area) < 1e-6f) return;
  float side = area > 0 ? 1.0f : -1.0f;
  struct Edge {
    float nx, ny, offset;
  };
  Edge edges[16];
  int n = std::min(count, 16);
  for (int i = 0; i < n; ++i) {
    Vec2 a = corners[i], b = corners[(i + 1) % n];
    Vec2 d = b - a;
    float len = d.Length();
    if (len < 1e-6f) {
      edges[i] = {0, 0, 1e9f};
      continue;
    }
    float nx = -d.y / len * side, ny = d.x / len * side;
    edges[i] = {nx, ny, -(nx * a.x + ny * a.y)};
  }
  PixelBox box = BoxOf(corners, n, clip);
  const float a = c.a / 255.0f;
  for (int y = box.y0; y < box.y1; ++y) {
    std::uint32_t* row = target.Row(y);
    float py = static_cast<float>(y) + 0.5f;
    for (int x = box.x0; x < box.x1; ++x) {
      float px = static_cast<float>(x) + 0.5f;
      float inside = 1e9f;
      for (int i = 0; i < n; ++i)
        inside = std::min(inside, edges[i].nx * px + edges[i].ny * py + edges[i].offset);
      float cover = mathf::Clamp01(inside + 0.5f) * a;
      if (cover > 0) Blend(row[x], c.r * cover, c.g * cover, c.b * cover, cover);
    }
  }
}

void Painter::FillCircle(Vec2 centre, float radius, Color color) {
  if (radius <= 0 || color.a <= 0 || preparing) return;
  Rgba c = ToRgba(color);
  Vec2 corners[2] = {centre - Vec2{radius, radius}, centre + Vec2{radius, radius}};
  PixelBox box = BoxOf(corners, 2, clip);
  const float a = c.a / 255.0f;
  for (int y = box.y0; y < box.y1; ++y) {
    std::uint32_t* row = target.Row(y);
    for (int x = box.x0; x < box.x1; ++x) {
      Vec2 d = Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - centre;
      float cover = mathf::Clamp01(radius - d.Length() + 0.5f) * a;
      if (cover > 0) Blend(row[x], c.r * cover, c.g * cover, c.b * cover, cover);
    }
  }
}

}  // namespace cb
