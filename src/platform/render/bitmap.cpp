/*
 * Owns one SDL surface, with null standing for the empty picture that an invalid size or a failed
 * creation leaves behind. Surfaces made here or taken in by Adopt are ARGB8888, which lets Row
 * hand out pixels as 32-bit words for Pack and Unpack. Pixel and SetPixel check their coordinates
 * before they call Row, which checks nothing.
 */
#include "platform/render/bitmap.h"

#include <SDL2/SDL.h>

#include <utility>

namespace cb {

Bitmap::Bitmap(int width, int height) {
  if (width <= 0 || height <= 0) return;
  surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface) SDL_FillRect(surface, nullptr, 0);
}

// A surface in another format is freed here even when its conversion fails, and the result is then
// empty, so the caller must not touch `s` again.
Bitmap Bitmap::Adopt(SDL_Surface* s) {
  Bitmap image;
  if (!s) return image;
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    s = converted;
  }
  image.surface = s;
  return image;
}

Bitmap::Bitmap(Bitmap&& other) noexcept : surface(std::exchange(other.surface, nullptr)) {}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  if (this != &other) {
    if (surface) SDL_FreeSurface(surface);
    surface = std::exchange(other.surface, nullptr);
  }
  return *this;
}

Bitmap::~Bitmap() {
  if (surface) SDL_FreeSurface(surface);
}

int Bitmap::Width() const { return surface ? surface->w : 0; }
int Bitmap::Height() const { return surface ? surface->h : 0; }

// Needs a non-empty picture and `y` from 0 to Height() - 1. Rows are stepped by the pitch in bytes
// because SDL may pad them beyond width * 4.
std::uint32_t* Bitmap::Row(int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

const std::uint32_t* Bitmap::Row(int y) const {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

Rgba Bitmap::Pixel(int x, int y) const {
  if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return {};
  return Unpack(Row(y)[x]);
}

void Bitmap::SetPixel(int x, int y, Rgba value) {
  if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return;
  Row(y)[x] = Pack(value);
}

// Stops at the first alpha below 255; an empty picture counts as not opaque.
bool Bitmap::IsOpaque() const {
  if (!surface) return false;
  for (int y = 0; y < surface->h; ++y) {
    const std::uint32_t* row = Row(y);
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] >> 24) != 0xff) return false;
  }
  return true;
}

Bitmap Bitmap::Copy() const {
  if (!surface) return {};
  return Adopt(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
}

bool ParseHexColor(std::string_view text, Rgba* out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  auto nibble = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  // Alpha stays 255 for the six-digit form. In "#ff8000", i = 3 reads '8' and '0', so channel 1
  // becomes 8 * 16 + 0 = 128.
  std::uint8_t channels[4] = {0, 0, 0, 255};
  for (std::size_t i = 1; i < text.size(); i += 2) {
    int hi = nibble(text[i]), lo = nibble(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[(i - 1) / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  *out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace cb
