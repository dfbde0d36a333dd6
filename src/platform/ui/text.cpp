/*
 * Draws a text as a sprite of ready-set glyphs. Paint measures the on-screen scale from the
 * transformed rectangle, sets the glyphs anew when the text, pixel size, wrap width, column or
 * boldness differs from last time, and places the block by the alignment.
 */
#include "platform/ui/text.h"

#include <cmath>

#include "platform/render/font_library.h"
#include "platform/render/painter.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace cb {

void Text::Paint(Painter& painter, int targetHeight) const {
  const auto* rect = Owner()->GetComponent<RectTransform>();
  if (!rect || text.empty()) return;
  Bounds b = rect->Rect();
  const Transform& t = Owner()->transform;
  Vec2 left = t.TransformPoint({b.min.x, 0, 0}).xy(),
       right = t.TransformPoint({b.max.x, 0, 0}).xy();
  float width = b.max.x - b.min.x;
  if (width <= 0) return;
  // Screen pixels per reference pixel along the text's baseline.
  float scale = (right - left).Length() / width;
  int pixels = static_cast<int>(std::lround(static_cast<float>(fontSize) * scale));
  if (pixels < 2) return;
  // Anchors count in rows of three: LowerCenter is 7, which gives column 1 here and row 2 below.
  int column = static_cast<int>(alignment) % 3;
  TextStyle style;
  style.size = pixels;
  style.bold = bold;
  // Glyphs are set in white and coloured at the draw, so a new colour or tint needs no new
  // setting.
  style.color = {255, 255, 255, 255};
  style.wrapWidth = wrap ? static_cast<int>((right - left).Length()) : 0;
  style.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
  std::string key = std::to_string(pixels) + "/" + std::to_string(style.wrapWidth) + "/" +
                    std::to_string(column) + (bold ? "b/" : "/") + text;
  if (key != setFor) {
    // Stored before rendering, so a text that yields no glyphs is not tried again until the key
    // changes.
    setFor = key;
    // A word too long for the rectangle is set smaller rather than broken in two.
    style.size = FontLibrary::SizeFittingEveryWord(text, style);
    std::string error;
    Bitmap glyphs = FontLibrary::RenderText(text, style, &error);
    setText.reset();
    if (!glyphs.Empty()) {
      setText = std::make_unique<Sprite>();
      setText->serial = Sprite::NextSerial();
      setText->image = std::move(glyphs);
    }
  }
  if (!setText) return;
  // The block of glyphs in the rectangle's space, placed by the alignment.
  float w = static_cast<float>(setText->Width()) / scale,
        h = static_cast<float>(setText->Height()) / scale;
  int row = static_cast<int>(alignment) / 3;
  float x0 = column == 0 ? b.min.x : column == 1 ? (b.min.x + b.max.x - w) / 2 : b.max.x - w;
  // y grows upwards here and y1 is the top edge: a block 40 high centred in -50..50 has its top at
  // 20.
  float y1 = row == 0 ? b.max.y : row == 1 ? (b.min.y + b.max.y + h) / 2 : b.min.y + h;
  auto target = [&](float x, float y) { return ToTarget(t, x, y, targetHeight); };

  painter.DrawSprite(*setText, target(x0, y1), target(x0 + w, y1), target(x0, y1 - h),
                     DrawnColor());
}

}  // namespace cb
