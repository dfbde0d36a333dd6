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

std::uint64_t Sprite::NextSerial() {
  static std::uint64_t next = 1;
  return next++;
}

}  // namespace cb
