/*
 * Makes, keeps and drops the drawn copies of sprites. Get and Prepare both look a key up with Find
 * and, on a miss, build the picture in MakeCopy, which scales, mirrors and tints in that order. A
 * copy made by Get waits in `passing`, moves to `passedLastFrame` at BeginFrame, and enters
 * `entries` only if Find meets it there; Prepare puts its copies into `entries` directly. Keep
 * counts the bytes and calls Evict when they exceed the capacity. BeginFrame must run once per
 * frame, because the budgets, the ages and this handover depend on it.
 */
#include "platform/render/picture_cache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace cb {

namespace {

/// Screens' worth of copies kept (FitScreen): enough for the widest room's backdrop and what
/// stands in front of it, with room for a pop-up's pictures (two screens' worth makes the
/// classroom draw its copies again and again).
constexpr std::size_t kScreensKept = 4;

/// For each output index along one axis, the source indices and weights it averages.
struct Tap {
  int index;
  float weight;
};

std::vector<std::vector<Tap>> Taps(int sourceLength, int outputLength) {
  std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(outputLength));
  float scale = static_cast<float>(sourceLength) / static_cast<float>(outputLength);
  for (int i = 0; i < outputLength; ++i) {
    auto& t = taps[static_cast<std::size_t>(i)];
    // Shrinking weights each source pixel by the part of it the output pixel covers. From 5 to 2
    // pixels the scale is 2.5, so output 0 takes sources 0 and 1 at 0.4 each and half of source 2
    // at 0.2.
    if (scale > 1) {
      float begin = static_cast<float>(i) * scale, end = begin + scale;
      for (int s = static_cast<int>(begin); s < end && s < sourceLength; ++s) {
        float w = std::min(end, static_cast<float>(s + 1)) - std::max(begin, static_cast<float>(s));
        if (w > 0) t.push_back({s, w / scale});
      }
    } else {
      // Pixel centres are matched, hence the two halves. From 2 to 4 pixels, output 1 lies at 0.25
      // and takes 0.75 of source 0 and 0.25 of source 1. Past the ends, clamping repeats the edge
      // pixel, and the weights still add up to 1.
      float centre = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
      int s0 = static_cast<int>(std::floor(centre));
      float f = centre - static_cast<float>(s0);
      t.push_back({std::clamp(s0, 0, sourceLength - 1), 1 - f});
      t.push_back({std::clamp(s0 + 1, 0, sourceLength - 1), f});
    }
  }
  return taps;
}

// Colour channels multiplied by alpha, so they range up to 255 * 255 while `a` stays within
// 0..255.
struct Premultiplied {
  float r = 0, g = 0, b = 0, a = 0;
};

void Blit(const Bitmap& from, Bitmap& to, int x, int y) {
  SDL_Rect at{x, y, from.Width(), from.Height()};
  // Without blending the pixels are copied with their alpha, which a piece of a larger picture
  // needs.
  SDL_SetSurfaceBlendMode(from.Surface(), SDL_BLENDMODE_NONE);
  SDL_BlitSurface(from.Surface(), nullptr, to.Surface(), &at);
}

void Tint(Bitmap& image, std::uint32_t tint) {
  if (tint == 0xffffffff) return;
  Rgba t = Bitmap::Unpack(tint);
  for (int y = 0; y < image.Height(); ++y) {
    std::uint32_t* row = image.Row(y);
    for (int x = 0; x < image.Width(); ++x) {
      Rgba p = Bitmap::Unpack(row[x]);
      // Adding 127 rounds to the nearest value, and a tint channel of 255 leaves the pixel's
      // channel unchanged.
      row[x] = Bitmap::Pack({static_cast<std::uint8_t>((p.r * t.r + 127) / 255),
                             static_cast<std::uint8_t>((p.g * t.g + 127) / 255),
                             static_cast<std::uint8_t>((p.b * t.b + 127) / 255),
                             static_cast<std::uint8_t>((p.a * t.a + 127) / 255)});
    }
  }
}

void Mirror(Bitmap& image, bool flipX, bool flipY) {
  int w = image.Width(), h = image.Height();
  if (flipX)
    for (int y = 0; y < h; ++y) std::reverse(image.Row(y), image.Row(y) + w);
  // Rows are swapped in pairs up to the middle; with an odd height the middle row stays where it
  // is.
  if (flipY)
    for (int y = 0; y < h / 2; ++y)
      std::swap_ranges(image.Row(y), image.Row(y) + w, image.Row(h - 1 - y));
}

}  // namespace

PictureCache& PictureCache::Shared() {
  static PictureCache cache;
  return cache;
}

std::size_t PictureCache::KeyHash::operator()(const PictureKey& k) const {
  std::size_t h = std::hash<std::uint64_t>()(k.serial);
  // Each step depends on the hash so far, so 10 x 20 and 20 x 10 mix differently. A field added to
  // PictureKey belongs here too, or keys that differ only in it will collide.
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<std::size_t>(k.width));
  mix(static_cast<std::size_t>(k.height));
  mix(k.tint);
  mix((k.flipX ? 1u : 0u) | (k.flipY ? 2u : 0u) | (k.mapped ? 4u : 0u));
  mix(std::hash<float>()(k.slicedScale));
  return h;
}

Bitmap PictureCache::Resample(const Bitmap& source, int x0, int y0, int sw, int sh, int w, int h) {
  Bitmap out(w, h);
  if (out.Empty() || sw <= 0 || sh <= 0) return out;
  auto columns = Taps(sw, w), rows = Taps(sh, h);
  // Horizontal pass into premultiplied floats, then vertical: edges of transparent areas keep
  // their colour instead of darkening.
  std::vector<Premultiplied> across(static_cast<std::size_t>(w) * static_cast<std::size_t>(sh));
  for (int y = 0; y < sh; ++y) {
    // Tap indices count from the corner of the source rectangle and stay inside it, so a
    // nine-piece part takes no colour from its neighbours.
    const std::uint32_t* row = source.Row(y0 + y) + x0;
    for (int x = 0; x < w; ++x) {
      Premultiplied sum;
      for (const Tap& t : columns[static_cast<std::size_t>(x)]) {
        Rgba p = Bitmap::Unpack(row[t.index]);
        float a = p.a * t.weight;
        sum.r += p.r * a, sum.g += p.g * a, sum.b += p.b * a, sum.a += a;
      }
      across[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
             static_cast<std::size_t>(x)] = sum;
    }
  }
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = out.Row(y);
    for (int x = 0; x < w; ++x) {
      Premultiplied sum;
      for (const Tap& t : rows[static_cast<std::size_t>(y)]) {
        const Premultiplied& p =
            across[static_cast<std::size_t>(t.index) * static_cast<std::size_t>(w) +
                   static_cast<std::size_t>(x)];
        sum.r += p.r * t.weight, sum.g += p.g * t.weight, sum.b += p.b * t.weight,
            sum.a += p.a * t.weight;
      }
      // Nearly transparent pixels are left as the new bitmap has them, which also keeps the
      // division below away from zero. Otherwise dividing by alpha restores the colour: opaque red
      // averaged equally with a clear pixel stays 255 red at alpha 128.
      if (sum.a <= 0.5f) continue;
      auto channel = [&](float v) {
        return static_cast<std::uint8_t>(std::clamp(v / sum.a + 0.5f, 0.0f, 255.0f));
      };
      row[x] = Bitmap::Pack({channel(sum.r), channel(sum.g), channel(sum.b),
                             static_cast<std::uint8_t>(std::clamp(sum.a + 0.5f, 0.0f, 255.0f))});
    }
  }
  return out;
}

Bitmap PictureCache::Make(const Sprite& sprite, int w, int h, float slicedScale) {
  const int sw = sprite.Width(), sh = sprite.Height();
  if (sprite.shape) {
    // Unsliced shapes take the smaller of the two ratios: a 100 x 50 shape drawn at 200 x 200 gets
    // min(2, 4) = 2.
    float detail = slicedScale > 0 ? slicedScale
                                   : std::min(static_cast<float>(w) / sprite.shape->width,
                                              static_cast<float>(h) / sprite.shape->height);
    return sprite.shape->Rasterize(w, h, detail);
  }
  if (slicedScale <= 0 || sw == 0 || sh == 0) {
    // At its own size (words, most emoji) a picture is copied as it is.
    if (w == sw && h == sh) return sprite.image.Copy();
    return Resample(sprite.image, 0, 0, sw, sh, w, h);
  }
  // Nine pieces: corners scaled evenly by `slicedScale`, edges stretched along one axis.
  const auto& b = sprite.border;
  // The border is read as left, bottom, right, top, while the rows here run from the top down, so
  // row 1 starts after b[3].
  int srcCol[4] = {0, static_cast<int>(b[0]), sw - static_cast<int>(b[2]), sw};
  int srcRow[4] = {0, static_cast<int>(b[3]), sh - static_cast<int>(b[1]), sh};
  float left = b[0] * slicedScale, right = b[2] * slicedScale;
  float top = b[3] * slicedScale, bottom = b[1] * slicedScale;
  // Borders wider than the drawn size shrink together.
  float fitX = left + right > static_cast<float>(w) ? static_cast<float>(w) / (left + right) : 1;
  float fitY = top + bottom > static_cast<float>(h) ? static_cast<float>(h) / (top + bottom) : 1;
  // Far borders are measured back from the full size, so rounding cannot leave a gap at the edge.
  // Two borders of 30 in a width of 40 shrink to 20 each, giving 0, 20, 20, 40, and the empty
  // middle column is skipped below.
  int dstCol[4] = {0, static_cast<int>(std::lround(left * fitX)),
                   w - static_cast<int>(std::lround(right * fitX)), w};
  int dstRow[4] = {0, static_cast<int>(std::lround(top * fitY)),
                   h - static_cast<int>(std::lround(bottom * fitY)), h};
  Bitmap out(w, h);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      int pw = dstCol[c + 1] - dstCol[c], ph = dstRow[r + 1] - dstRow[r];
      int qw = srcCol[c + 1] - srcCol[c], qh = srcRow[r + 1] - srcRow[r];
      if (pw <= 0 || ph <= 0 || qw <= 0 || qh <= 0) continue;
      Bitmap piece = Resample(sprite.image, srcCol[c], srcRow[r], qw, qh, pw, ph);
      Blit(piece, out, dstCol[c], dstRow[r]);
    }
  return out;
}

Bitmap PictureCache::MakeCopy(const Sprite& sprite, const PictureKey& key) {
  // From the plain copy when one is at hand: a new colour costs one pass over its pixels. No
  // plain copy is made for the purpose, so a picture is not held twice.
  PictureKey plainKey = key;
  plainKey.tint = 0xffffffff;
  // Copies under mapped keys are never run-length packed by Keep, so their pixels can be read
  // here. Size, flips and sliced scale stay in the key, so a plain copy found is already mirrored.
  plainKey.mapped = true;
  Bitmap image;
  if (!(plainKey == key)) {
    // The picture found is duplicated because Tint works in place and would recolour the cached
    // one.
    if (auto it = entries.find(plainKey); it != entries.end())
      image = it->second.image.Copy();
    else if (auto seen = passing.find(plainKey); seen != passing.end())
      image = seen->second.Copy();
  }
  if (image.Empty()) {
    image = Make(sprite, key.width, key.height, key.slicedScale);
    if (image.Empty()) return image;
    Mirror(image, key.flipX, key.flipY);
  }
  Tint(image, key.tint);
  // Opaque copies are blitted without blending; Keep also reads this mode to decide on run-length
  // packing.
  bool opaque = (key.tint >> 24) == 0xff && image.IsOpaque();
  SDL_SetSurfaceBlendMode(image.Surface(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return image;
}

const Bitmap* PictureCache::Find(const PictureKey& key) {
  if (auto it = entries.find(key); it != entries.end()) {
    it->second.lastUsed = frame;
    return &it->second.image;
  }
  if (auto it = passing.find(key); it != passing.end()) return &it->second;
  // A second frame asks for this copy, so it is promoted. One made in frame 7 is found here in
  // frame 8; if frame 8 does not ask for it, the next BeginFrame drops it. The image is moved out
  // before its map node is erased.
  if (auto it = passedLastFrame.find(key); it != passedLastFrame.end()) {
    Bitmap image = std::move(it->second);
    passedLastFrame.erase(it);
    return Keep(key, std::move(image));
  }
  return nullptr;
}

const Bitmap* PictureCache::Keep(const PictureKey& key, Bitmap image) {
  // Run-length skipping pays off only for a copy that is blitted again and again.
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetSurfaceBlendMode(image.Surface(), &mode);
  if (!key.mapped && mode == SDL_BLENDMODE_BLEND) SDL_SetSurfaceRLE(image.Surface(), 1);
  // The key must not be in `entries` yet, or its bytes would be counted twice; both callers get
  // here only after that lookup has missed.
  bytes += static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height()) * 4;
  Entry& e = entries[key];
  e.image = std::move(image);
  e.lastUsed = frame;
  // The new entry carries the current frame number, so Evict passes over it and the pointer
  // returned below stays good.
  if (bytes > capacityBytes) Evict();
  return &entries[key].image;
}

const Bitmap* PictureCache::Get(const Sprite& sprite, const PictureKey& key) {
  if (const Bitmap* found = Find(key)) return found;
  std::size_t pixels = static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height);
  // The first copy of a frame is made whatever its size; otherwise a picture larger than the whole
  // budget would never get one.
  if (madeThisFrame > 0 && madeThisFrame + pixels > framePixelBudget) return nullptr;
  Bitmap image = MakeCopy(sprite, key);
  if (image.Empty()) return nullptr;
  madeThisFrame += pixels;
  // Map elements keep their address while others are added or removed, so the pointer lasts at
  // least until the next BeginFrame.
  return &(passing[key] = std::move(image));
}

bool PictureCache::Prepare(const Sprite& sprite, const PictureKey& key) {
  // Finding a copy also marks it as used or promotes it, so pictures prepared earlier stay fresh
  // while the cover is up.
  if (Find(key)) return true;
  std::size_t pixels = static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height);
  if (preparePixels == 0 || (preparedThisFrame > 0 && preparedThisFrame + pixels > preparePixels))
    return false;
  Bitmap image = MakeCopy(sprite, key);
  preparedThisFrame += pixels;
  // Made ahead, a copy is kept at once: the frames it is made for come after the cover.
  if (!image.Empty()) Keep(key, std::move(image));
  // True also when no picture could be made, so the caller does not count it as left for later.
  return true;
}

void PictureCache::Evict() {
  std::vector<std::pair<std::uint64_t, PictureKey>> byAge;
  // Copies used in this frame are spared because callers may still hold pointers to them; the
  // cache can therefore stay above its capacity for a while.
  for (const auto& [k, e] : entries)
    if (e.lastUsed != frame) byAge.push_back({e.lastUsed, k});
  std::sort(byAge.begin(), byAge.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [age, k] : byAge) {
    // Going down to three quarters leaves room for new copies, so that not every Keep has to sort
    // and evict again: from 160 MiB it stops at 120 or less.
    if (bytes <= capacityBytes * 3 / 4) break;
    auto it = entries.find(k);
    bytes -= static_cast<std::size_t>(it->second.image.Width()) *
             static_cast<std::size_t>(it->second.image.Height()) * 4;
    entries.erase(it);
  }
}

void PictureCache::BeginFrame() {
  ++frame;
  madeThisFrame = 0;
  // The assignment frees the older frame's copies that nobody asked for again. The clear that
  // follows is needed because a moved-from map has no guaranteed content.
  passedLastFrame = std::move(passing);
  passing.clear();
}

void PictureCache::FitScreen(int width, int height) {
  const std::size_t screen = static_cast<std::size_t>(std::max(width, 1)) *
                             static_cast<std::size_t>(std::max(height, 1)) * 4;
  // 1920 x 1080 at 4 bytes gives 8,294,400 per screen and 33,177,600 in all; smaller windows such
  // as 800 x 600 get the floor of 16 MiB.
  capacityBytes = std::max(kScreensKept * screen, std::size_t{16} << 20);
  if (bytes > capacityBytes) Evict();
}

}  // namespace cb
