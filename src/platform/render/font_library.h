#pragma once
// The two fonts of the game, opened once per size and kept for the process: Noto Color Emoji
// (a bitmap font that only renders at size 109) and Comic Neue for every text. Needs no display.

#include <string>
#include <string_view>

#include "platform/render/bitmap.h"

typedef struct _TTF_Font TTF_Font;

namespace cb {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

/// How a text is set.
struct TextStyle {
  /// Glyph height in pixels.
  int size = 64;
  bool bold = true;
  Rgba color{51, 51, 51, 255};
  /// Pixels of outline around the glyphs (0: none).
  int outlineWidth = 0;
  Rgba outline{255, 255, 255, 255};
  /// Wraps at this many pixels (0: one line per '\n').
  int wrapWidth = 0;
  TextAlign align = TextAlign::Center;
};

class FontLibrary {
 public:
  static constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  static constexpr const char* kTextFont =
      "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf";
  static constexpr const char* kBoldFont =
      "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";

  /// The emoji `utf8` in colour at the font's own size; empty with a reason when it has none.
  static Bitmap RenderEmoji(std::string_view utf8, std::string* error);
  /// Whether the emoji font has a picture for the first character of `utf8`.
  static bool HasEmoji(std::string_view utf8, std::string* error);
  /// `text` set in Comic Neue; empty with a reason when it cannot be (an empty text is empty).
  static Bitmap RenderText(std::string_view text, const TextStyle& style, std::string* error);
  /// The glyph size at which the widest word of `text` fits in `style.wrapWidth`: `style.size`
  /// where every word fits (or nothing wraps), smaller where one would be broken in two.
  static int SizeFittingEveryWord(std::string_view text, const TextStyle& style);

 private:
  static TTF_Font* Open(const char* path, int size, int outline, std::string* error);
};

}  // namespace cb
