#pragma once
// A user-interface text in Comic Neue, set at its on-screen size (so it stays crisp at any
// window size), wrapped to its rectangle's width and placed in it by `alignment`. Does not
// catch the pointer unless asked.

#include <memory>
#include <string>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace cb {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
constexpr int EnumCount(TextAnchor) { return 9; }

class Text : public Graphic {
 public:
  std::string text;
  /// Reference pixels.
  int fontSize = 48;
  bool bold = true;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  /// Wraps long lines at the rectangle's width.
  bool wrap = true;

  Text() { raycastTarget = false; }
  void Paint(Painter& painter, int targetHeight) const override;

  CB_REFLECT(Text) {
    r.Field("text", &Text::text);
    Graphic::ReflectBase(r);
    r.Field("fontSize", &Text::fontSize);
    r.Field("bold", &Text::bold);
    r.Field("alignment", &Text::alignment);
    r.Field("wrap", &Text::wrap);
  }

 private:
  /// The glyphs as last set, and what they were set for.
  mutable std::unique_ptr<Sprite> setText;
  mutable std::string setFor;
};

}  // namespace cb
