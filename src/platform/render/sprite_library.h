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
// Two more keys cut and compose pictures (in pixels, x from the left and y from the top):
//   "crop": [x, y, w, h]    only that rectangle of the source's pixels (a shape is drawn at its
//                           own size first); beyond the source's edge it is transparent
//   "size": [w, h], "layers": [ { "source": <name>, "at": [x, y], "size": [w, h] }, ... ]
//                           instead of a source: a transparent picture of `size` with each layer
//                           drawn over the ones before it, its top left at `at`, at its own size
//                           or stretched to its `size` (shapes are drawn sharp at that size)
// e.g. a picture of two layers and one quarter of it:
//   { "Scene": { "size": [200, 200], "layers": [ { "source": "shape:rect;w=200;h=200" },
//                { "source": "emoji:🌞", "at": [20, 20], "size": [80, 80] } ] },
//     "SceneCorner": { "source": "Scene", "crop": [0, 0, 100, 100] } }
//
// Call SetAssetDir once at start-up: it reads the definitions and lets sprite renderers know
// their sprites' sizes. Nothing here needs a display.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/render/sprite.h"

namespace cb {

struct SpriteDefinition;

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
  /// The words a "text:" sprite shows, its definitions followed to their source; empty for
  /// any other sprite.
  static std::string WordsOf(const std::string& name);

  /// While one lives, Get makes new sprites only until their pictures add up to `pixels` (the
  /// first is always made); past that it answers null for a sprite not made yet, without
  /// taking it for one that cannot be made: for making pictures ahead, a share each frame.
  class Allowance {
   public:
    explicit Allowance(std::size_t pixels);
    ~Allowance();
    Allowance(const Allowance&) = delete;
    Allowance& operator=(const Allowance&) = delete;
    /// Sprites left for later.
    int Refused() const { return refused; }

   private:
    friend class SpriteLibrary;
    std::size_t pixels, spent = 0;
    int refused = 0;
    Allowance* outer;
  };

  /// Makes a sprite from pixels made at run time (a photo); its name is "runtime:<n>".
  static SpriteRef Create(Bitmap image, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
  /// Frees a sprite made by Create, or the picture of a "text:" sprite (made again when next
  /// asked for), so that words changing while the game runs do not pile up.
  static void Release(const SpriteRef& sprite);

 private:
  static bool Resolve(const std::string& name, Sprite* made, std::string* why, int depth);
  /// Draws the layers of `d` into `made` (only checks them when `made` is null).
  static bool Compose(const SpriteDefinition& d, Sprite* made, std::string* why, int depth);
  /// Whether `name` is a definition drawn from layers.
  static bool IsComposed(std::string_view name);
};

/// Whether the sprite `name` exists (for the scene checker's missing-asset reports).
bool SpriteExists(const std::string& name);

}  // namespace cb
