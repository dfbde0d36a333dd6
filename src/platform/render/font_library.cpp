/*
 * Opens fonts through SDL_ttf and turns a text or an emoji into a bitmap. Every font comes from
 * Open, which starts the library on first need and keeps what it opens in one process-wide table,
 * so callers borrow the pointers and must not close them. An emoji is drawn only after its glyph
 * is found in the font. A text is rendered once for the body and, with an outline, a second time
 * from a separate outlined font, and the body is then laid onto that. A null `error` is accepted
 * throughout.
 */
#include "platform/render/font_library.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <tuple>

namespace cb {

namespace {

constexpr int kEmojiSize = 109;

/// The first character of a UTF-8 string; 0 when it is malformed.
Uint32 FirstCodepoint(std::string_view s) {
  if (s.empty()) return 0;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = byte(0);
  // The high bits of the first byte give the length: 0xF0 >> 3 is 30, so four bytes. A
  // continuation byte in first place matches no case and gives 0.
  int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (length == 0 || s.size() < static_cast<std::size_t>(length)) return 0;
  if (length == 1) return c;
  // Masks off the length bits; each further byte then adds six bits, so F0 9F 98 80 runs 0, 0x1F,
  // 0x7D8, 0x1F600.
  Uint32 code = c & (0x7f >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(static_cast<std::size_t>(i)) >> 6) != 2) return 0;
    code = (code << 6) | (byte(static_cast<std::size_t>(i)) & 0x3f);
  }
  return code;
}

SDL_Color ToSdl(Rgba c) { return {c.r, c.g, c.b, c.a}; }

/// Every font opened, by file, size and outline; closed when the process ends.
struct OpenFonts {
  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;
  ~OpenFonts() {
    // Fonts have to be closed before TTF_Quit shuts down the library they depend on.
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
  }
};

}  // namespace

TTF_Font* FontLibrary::Open(const char* path, int size, int outline, std::string* error) {
  static OpenFonts open;
  auto& fonts = open.fonts;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (error) *error = std::string("the font library could not start: ") + TTF_GetError();
    return nullptr;
  }
  // The outline is part of the key because it is set on the font itself: with one shared font, the
  // plain body would come out outlined too.
  auto key = std::make_tuple(std::string(path), size, outline);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  // A failed open is not stored, so the next call for the same font tries again.
  TTF_Font* font = TTF_OpenFont(path, size);
  if (!font) {
    if (error) *error = std::string("cannot open the font ") + path + ": " + TTF_GetError();
    return nullptr;
  }
  if (outline > 0) TTF_SetFontOutline(font, outline);
  fonts[key] = font;
  return font;
}

bool FontLibrary::HasEmoji(std::string_view utf8, std::string* error) {
  TTF_Font* font = Open(kEmojiFont, kEmojiSize, 0, error);
  if (!font) return false;
  Uint32 code = FirstCodepoint(utf8);
  if (code == 0) {
    if (error) *error = "the emoji is empty or not UTF-8";
    return false;
  }
  // Only the first code point is looked up, so a sequence of several passes on its first character
  // alone.
  if (!TTF_GlyphIsProvided32(font, code)) {
    if (error) *error = "the emoji font has no picture for '" + std::string(utf8) + "'";
    return false;
  }
  return true;
}

Bitmap FontLibrary::RenderEmoji(std::string_view utf8, std::string* error) {
  if (!HasEmoji(utf8, error)) return {};
  TTF_Font* font = Open(kEmojiFont, kEmojiSize, 0, error);
  std::string text(utf8);
  Bitmap image = Bitmap::Adopt(TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255}));
  if (image.Empty() && error)
    *error = std::string("the emoji could not be drawn: ") + TTF_GetError();
  return image;
}

int FontLibrary::SizeFittingEveryWord(std::string_view text, const TextStyle& style) {
  if (style.wrapWidth <= 0 || text.empty()) return style.size;
  TTF_Font* font = Open(style.bold ? kBoldFont : kTextFont, std::max(1, style.size), 0, nullptr);
  if (!font) return style.size;
  int widest = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of(" \n", start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) {
      const std::string word(text.substr(start, end - start));
      int w = 0, h = 0;
      if (TTF_SizeUTF8(font, word.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    // Steps over the separator; two in a row give an empty word, which is not measured.
    start = end + 1;
  }
  // The outline takes its width from both sides of the line.
  const int room = style.wrapWidth - 2 * std::max(0, style.outlineWidth);
  if (widest <= room || room <= 0) return style.size;
  // Scales in whole numbers, rounding down: size 64, room 292 and a widest word of 400 give 46.
  return std::max(1, style.size * room / widest);
}

Bitmap FontLibrary::RenderText(std::string_view text, const TextStyle& style, std::string* error) {
  if (text.empty()) return {};
  const char* path = style.bold ? kBoldFont : kTextFont;
  int size = std::max(1, style.size);
  TTF_Font* font = Open(path, size, 0, error);
  if (!font) return {};
  std::string s(text);
  int wrapAlign = style.align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                  : style.align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                     : TTF_WRAPPED_ALIGN_RIGHT;
  auto render = [&](TTF_Font* f, Rgba colour) {
    // The font is shared between calls and keeps its last alignment, so this is set before every
    // render.
    TTF_SetFontWrappedAlign(f, wrapAlign);
    return Bitmap::Adopt(TTF_RenderUTF8_Blended_Wrapped(
        f, s.c_str(), ToSdl(colour), static_cast<Uint32>(std::max(0, style.wrapWidth))));
  };
  Bitmap body = render(font, style.color);
  if (body.Empty()) {
    if (error) *error = std::string("the text could not be set: ") + TTF_GetError();
    return {};
  }
  if (style.outlineWidth <= 0) return body;
  TTF_Font* outlined = Open(path, size, style.outlineWidth, error);
  if (!outlined) return body;
  Bitmap ring = render(outlined, style.outline);
  if (ring.Empty()) return body;
  // The outlined glyphs are larger by the outline on every side; the body goes in the middle.
  SDL_Rect at{style.outlineWidth, style.outlineWidth, body.Width(), body.Height()};
  // With blending on, the ring stays visible through the clear pixels of the body.
  SDL_SetSurfaceBlendMode(body.Surface(), SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(body.Surface(), nullptr, ring.Surface(), &at);
  return ring;
}

}  // namespace cb
