#pragma once
// A picture the game can draw: its pixels at their own size, the pivot it is placed by, how
// many pixels make one world unit, and the border that sliced drawing keeps unstretched.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/math.h"
#include "platform/render/bitmap.h"
#include "platform/render/shape.h"

namespace cb {

struct Sprite {
  std::string name;
  /// Unique among every picture made in this process; keys drawn copies of it.
  std::uint64_t serial = 0;
  /// The pixels at the sprite's own size; for a shape made only when first asked for (Native).
  mutable Bitmap image;
  /// Set for procedural art, which is drawn again at every size instead of being resampled.
  std::optional<Shape> shape;
  /// Fraction of the size from the bottom left (0.5, 0.5 is the centre).
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  /// Sprite pixels kept unstretched in sliced drawing: left, bottom, right, top.
  std::array<float, 4> border{0, 0, 0, 0};

  int Width() const;
  int Height() const;
  /// The pixels at the sprite's own size.
  const Bitmap& Native() const;
  /// The one colour of every pixel when the picture is a plain fill (drawn as a filled
  /// rectangle, at any size, without a copy); nothing for any other picture. Looked at once.
  std::optional<Rgba> UniformColor() const;
  /// The size in world units.
  Vec2 SizeInUnits() const {
    return {static_cast<float>(Width()) / pixelsPerUnit,
            static_cast<float>(Height()) / pixelsPerUnit};
  }

  /// A fresh serial for a new picture.
  static std::uint64_t NextSerial();

 private:
  /// The serial whose pixels were looked at (a picture's pixels change only with its serial).
  mutable std::uint64_t uniformChecked = 0;
  mutable std::optional<Rgba> uniformColor;
};

}  // namespace cb
