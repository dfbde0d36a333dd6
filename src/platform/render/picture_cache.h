#pragma once
// Copies of sprites already at the size, flip and colour they are drawn with. SDL's software
// blitter copies unscaled, unmodulated pictures with run-length skipping of transparent pixels
// thirty to fifty times faster than it scales or tints them, so every sprite is drawn from such a
// copy. The copies are shared by every target, bounded in memory (the least recently used go
// first; a few screens' worth) and in how many pixels are made per frame (beyond that, Get
// answers null and the caller draws the slow way until the next frame). While the screen is
// covered, copies are made ahead of their drawing (Prepare), a share each frame.
//
// A copy is kept only once a second drawn frame asks for it: a look that lasts one frame (a
// step of a fade, a size in the middle of a growing animation) is made for that frame and
// dropped, instead of pushing the pictures that stay out of the cache.

#include <cstdint>
#include <unordered_map>

#include "platform/render/bitmap.h"
#include "platform/render/sprite.h"

namespace cb {

/// What a drawn copy is made of.
struct PictureKey {
  std::uint64_t serial = 0;
  int width = 0, height = 0;
  bool flipX = false, flipY = false;
  /// 0xAARRGGBB tint multiplied into every pixel.
  std::uint32_t tint = 0xffffffff;
  /// Target pixels per sprite pixel for the unstretched border; 0 draws the sprite stretched.
  float slicedScale = 0;
  /// Read pixel by pixel (turned drawing) rather than blitted, so kept unpacked.
  bool mapped = false;
  bool operator==(const PictureKey&) const = default;
};

class PictureCache {
 public:
  /// Bytes of copies kept at most.
  std::size_t capacityBytes = std::size_t{160} << 20;
  /// Pixels of new copies made per frame at most (a window's frame; headless frames have no
  /// limit).
  std::size_t framePixelBudget = std::size_t{3} << 20;
  /// Pixels of copies made ahead (Prepare) per frame at most, headless as in a window: about
  /// half a 1080p screen, a few milliseconds.
  std::size_t coverPixelBudget = std::size_t{1} << 20;

  static PictureCache& Shared();

  /// The copy of `sprite` for `key` (made now if the frame's budget allows), or null.
  const Bitmap* Get(const Sprite& sprite, const PictureKey& key);
  /// Makes the copy of `sprite` for `key` ahead of its drawing, within the pixels BeginPreparing
  /// allows; false when it is left for a later frame.
  bool Prepare(const Sprite& sprite, const PictureKey& key);
  /// Lets Prepare make copies of `pixels` from now on (the first whatever its size, unless 0).
  void BeginPreparing(std::size_t pixels) {
    preparedThisFrame = 0;
    preparePixels = pixels;
  }
  /// Starts a new frame's budget, ages the copies and drops the last frame's passing ones.
  void BeginFrame();
  /// Sizes the cache for a screen of `width` x `height` pixels.
  void FitScreen(int width, int height);
  /// Bytes of the copies kept.
  std::size_t Bytes() const { return bytes; }

  /// `source` resampled to `w` x `h` (area average when shrinking, bilinear when growing).
  static Bitmap Resample(const Bitmap& source, int x, int y, int sw, int sh, int w, int h);
  /// `sprite` drawn at `w` x `h`, sliced when `slicedScale` > 0.
  static Bitmap Make(const Sprite& sprite, int w, int h, float slicedScale);

 private:
  struct KeyHash {
    std::size_t operator()(const PictureKey& k) const;
  };
  struct Entry {
    Bitmap image;
    std::uint64_t lastUsed = 0;
  };
  void Evict();
  /// Makes the copy for `key`; empty when it can't be made.
  Bitmap MakeCopy(const Sprite& sprite, const PictureKey& key);
  /// The copy for `key` if it is kept or was made for this frame or the last (the last frame's
  /// is kept from now on), else null.
  const Bitmap* Find(const PictureKey& key);
  /// Keeps `image` as the copy for `key`.
  const Bitmap* Keep(const PictureKey& key, Bitmap image);

  std::unordered_map<PictureKey, Entry, KeyHash> entries;
  /// Copies made for one drawn frame: this one's, and the last one's, which are kept when this
  /// frame asks for them again.
  std::unordered_map<PictureKey, Bitmap, KeyHash> passing, passedLastFrame;
  std::size_t bytes = 0;
  std::size_t madeThisFrame = 0;
  std::size_t preparedThisFrame = 0, preparePixels = 0;
  std::uint64_t frame = 0;
};

}  // namespace cb
