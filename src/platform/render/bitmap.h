#pragma once
// A picture in memory: 8-bit RGBA pixels with straight alpha, rows from the top down, held in an
// SDL surface (ARGB8888) so that SDL can blit, load and save it. Move-only.

#include <cstdint>
#include <string_view>

struct SDL_Surface;

namespace cb {

/// One pixel, 0..255 per channel.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

class Bitmap {
 public:
  Bitmap() = default;
  /// A transparent picture of `width` x `height` pixels (empty when either is not positive).
  Bitmap(int width, int height);
  /// Takes ownership of `surface`, converting it to ARGB8888 when it is in another format.
  static Bitmap Adopt(SDL_Surface* surface);
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(Bitmap&& other) noexcept;
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  ~Bitmap();

  int Width() const;
  int Height() const;
  bool Empty() const { return surface == nullptr; }
  SDL_Surface* Surface() const { return surface; }

  /// Pixel (x, y), x from the left and y from the top; transparent outside the picture.
  Rgba Pixel(int x, int y) const;
  void SetPixel(int x, int y, Rgba value);
  /// Row `y` as packed 0xAARRGGBB words.
  std::uint32_t* Row(int y);
  const std::uint32_t* Row(int y) const;
  /// Every pixel fully opaque.
  bool IsOpaque() const;
  Bitmap Copy() const;

  static constexpr std::uint32_t Pack(Rgba c) {
    return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) |
           c.b;
  }
  static constexpr Rgba Unpack(std::uint32_t p) {
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)};
  }

 private:
  SDL_Surface* surface = nullptr;
};

/// Reads "#rrggbb" or "#rrggbbaa"; false (and `out` unchanged) for anything else.
bool ParseHexColor(std::string_view text, Rgba* out);

}  // namespace cb
