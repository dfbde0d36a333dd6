#pragma once
// Writes pictures as PNG files. The small setting uses SDL_image (libpng at its default
// compression: 0.2 to 0.4 s for a busy 1280x720 frame); the fast one, for runs that take many
// screenshots, is our own encoder: each row is stored as differences from the pixel to its
// left and compressed with runs only (repeats of a byte, or of the row above), which suits
// flat-coloured art, in a few milliseconds.

#include <string>
#include <vector>

#include "platform/render/bitmap.h"

namespace cb {

enum class PngCompression { Fast, Small };

class PngWriter {
 public:
  /// Writes `image` (without its alpha) to `path`; false with a message naming the file.
  static bool Write(const Bitmap& image, const std::string& path, PngCompression compression,
                    std::string* error);
  /// The PNG file bytes of `image` from the fast encoder.
  static std::vector<unsigned char> EncodeFast(const Bitmap& image);
};

}  // namespace cb
