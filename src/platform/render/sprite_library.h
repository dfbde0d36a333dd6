#pragma once
// Every sprite the game names, made on first use and kept for the process (shared by every
// scene). A sprite name is one of
//   emoji:<characters>      a colour emoji from Noto Color Emoji
//   text:<words>[;key=value...]  words in Comic Neue; keys: size (pixels, 64), color
//                           ("#333333"), outline (a colour), ow (outline pixels, 4 with an
//                           outline), bold (1 or 0, 1), wrap (pixels, 0 = no wrapping); the words
//                           cannot contain ';'
//   shape:<kind>;...        procedural art (shape.h)
//   runtime:<n>             a picture made while the game runs (Create)
//   <name>                  a definition in assets/sprites/*.json, else assets/sprites/<name>.png
//
// A definition file maps names to a source (any of the above) with optional placement:
//   { "Board": { "source": "shape:roundrect;w=800;h=500;fill=#2e5e3e", "pivot": [0.5, 0],
//                "pixelsPerUnit": 100, "border": [20, 20, 20, 20] },
//     "Apple": "emoji:🍎" }
// Pixels per unit default to 100, the pivot to the centre, the border to the shape's corners.
//
// Call SetAssetDir once at start-up: it reads the definitions and lets sprite renderers know
// their sprites' sizes. Nothing here needs a display.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/render/sprite.h"

namespace cb {

class SpriteLibrary {
 public:
  /// Forgets every sprite and reads the definitions under `assetDir`/sprites.
  static void SetAssetDir(const std::filesystem::path& assetDir);
  /// Problems found in the definition files, each naming the file.
  static const std::vector<std::string>& DefinitionProblems();

  /// The sprite named `name`, made now if needed; null (logged once) when it cannot be made.
  static const Sprite* Get(const std::string& name);
  /// Whether `name` names a sprite that can be made, without making it; `why` says what is
  /// wrong when not.
  static bool Exists(const std::string& name, std::string* why = nullptr);

  /// Makes a sprite from pixels made at run time (a photo); its name is "runtime:<n>".
  static SpriteRef Create(Bitmap image, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
  /// Frees a sprite made by Create, or the picture of a "text:" sprite (made again when next
  /// asked for), so that words changing while the game runs do not pile up.
  static void Release(const SpriteRef& sprite);

 private:
  static bool Resolve(const std::string& name, Sprite* made, std::string* why, int depth);
};

/// Whether the sprite `name` exists (for the scene checker's missing-asset reports).
bool SpriteExists(const std::string& name);

}  // namespace cb
