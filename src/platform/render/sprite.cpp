/*
 * Answers a sprite's size, pixels and single colour from its shape if it has one, otherwise from
 * its image, and keeps the drawn pixels and the colour for later calls.
 */
#include "platform/render/sprite.h"

#include <cmath>

namespace cb {

int Sprite::Width() const {
  return shape ? static_cast<int>(std::lround(shape->width)) : image.Width();
}

int Sprite::Height() const {
  return shape ? static_cast<int>(std::lround(shape->height)) : image.Height();
}

const Bitmap& Sprite::Native() const {
  if (shape && image.Empty()) image = shape->Rasterize(Width(), Height(), 1);
  return image;
}

std::optional<Rgba> Sprite::UniformColor() const {
  // Serial 0 equals the initial `uniformChecked`, so it must not count as looked at.
  if (uniformChecked == serial && serial != 0) return uniformColor;
  uniformChecked = serial;
  uniformColor.reset();
  // A shape is drawn afresh at each size, so its description answers without drawing it.
  if (shape) {
    // An outline in the fill's own colour does not show.
    const bool plain = shape->kind == Shape::Kind::Rect && shape->fill && !shape->gradient &&
                       (!shape->outline || *shape->outline == *shape->fill);
    if (plain) uniformColor = shape->fill;
    return uniformColor;
  }
  const Bitmap& pixels = image;
  if (pixels.Empty()) return uniformColor;
  const std::uint32_t first = pixels.Row(0)[0];
  for (int y = 0; y < pixels.Height(); ++y) {
    const std::uint32_t* row = pixels.Row(y);
    for (int x = 0; x < pixels.Width(); ++x)
      if (row[x] != first) return uniformColor;
  }
  uniformColor = Bitmap::Unpack(first);
  return uniformColor;
}

std::uint64_t Sprite::NextSerial() {
  // Starts at 1, leaving 0 for sprites without a serial.
  static std::uint64_t next = 1;
  return next++;
}

}  // namespace cb
