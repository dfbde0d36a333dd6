/*
 * Makes sprites from their names and keeps them. A name is a prefixed recipe (emoji, text, shape),
 * a picture registered at run time, an entry of the JSON definition files, or a PNG under the
 * asset folder's sprites directory. Get answers from the cache and otherwise has Resolve build the
 * picture, recursing through definitions and, by way of Compose, through layers; Exists runs the
 * same Resolve without a sprite to fill, as a check. All of it shares one LibraryState, which
 * SetAssetDir must load before definitions and files can be found.
 */
#include "platform/render/sprite_library.h"

#include <SDL2/SDL_image.h>

#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <unordered_map>

#include "platform/base/log.h"
#include "platform/content/json_file.h"
#include "platform/render/font_library.h"
#include "platform/render/picture_cache.h"
#include "platform/render/sprite_renderer.h"

namespace cb {

/// One picture drawn into a composed sprite, in pixels of the composition.
struct SpriteLayer {
  // A sprite name in any form Resolve accepts, so a layer may be text, a shape or another
  // definition.
  std::string source;
  // Top left corner in the composition; it may be negative, which cuts off part of the layer.
  std::array<int, 2> at{0, 0};
  /// Drawn at the source's own size when absent.
  std::optional<std::array<int, 2>> size;
};

/// A named sprite of a definition file: its source (or layers) and the placement it overrides.
struct SpriteDefinition {
  // A definition that was read has either a source or layers, not both and not neither.
  std::string source;
  std::optional<Vec2> pivot;
  std::optional<float> pixelsPerUnit;
  std::optional<std::array<float, 4>> border;
  /// x, y from the top left, width, height.
  std::optional<std::array<int, 4>> crop;
  // The canvas of a composition, required when there are layers.
  std::optional<std::array<int, 2>> size;
  // In drawing order: later layers cover earlier ones.
  std::vector<SpriteLayer> layers;
};

namespace {

/// Reads N whole numbers from a JSON array; those from `positiveFrom` on must be at least 1.
template <std::size_t N>
std::optional<std::array<int, N>> ReadInts(const nlohmann::json& v, std::size_t positiveFrom) {
  // The length must match exactly and 2.0 does not count as whole. For a crop, positiveFrom is 2:
  // x and y may be negative, width and height may not be below 1. Passing N checks no sign at all.
  if (!v.is_array() || v.size() != N) return std::nullopt;
  std::array<int, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    if (!v[i].is_number_integer()) return std::nullopt;
    out[i] = v[i].get<int>();
    if (i >= positiveFrom && out[i] < 1) return std::nullopt;
  }
  return out;
}

// An unknown key rejects the whole layer, so a misspelt one is reported instead of ignored.
std::optional<SpriteLayer> ReadLayer(const nlohmann::json& v) {
  if (!v.is_object() || !v.contains("source") || !v["source"].is_string()) return std::nullopt;
  SpriteLayer layer;
  for (const auto& [key, value] : v.items()) {
    if (key == "source") {
      layer.source = value.get<std::string>();
    } else if (key == "at") {
      auto at = ReadInts<2>(value, 2);
      if (!at) return std::nullopt;
      layer.at = *at;
    } else if (key == "size") {
      layer.size = ReadInts<2>(value, 0);
      if (!layer.size) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return layer;
}

std::optional<std::vector<SpriteLayer>> ReadLayers(const nlohmann::json& v) {
  // An empty list is refused, because elsewhere "no layers" means that the definition has a
  // source.
  if (!v.is_array() || v.empty()) return std::nullopt;
  std::vector<SpriteLayer> layers;
  for (const auto& e : v) {
    std::optional<SpriteLayer> layer = ReadLayer(e);
    if (!layer) return std::nullopt;
    layers.push_back(std::move(*layer));
  }
  return layers;
}

/// `source`'s pixels in the rectangle `crop`, transparent beyond its edges.
Bitmap Cut(const Bitmap& source, const std::array<int, 4>& crop) {
  Bitmap out(crop[2], crop[3]);
  // Only the part of the crop inside the source has pixels; the rest stays transparent.
  const int x0 = std::max(0, crop[0]), x1 = std::min(source.Width(), crop[0] + crop[2]);
  const int y0 = std::max(0, crop[1]), y1 = std::min(source.Height(), crop[1] + crop[3]);
  for (int y = y0; y < y1; ++y)
    std::copy(source.Row(y) + x0, source.Row(y) + x1, out.Row(y - crop[1]) + (x0 - crop[0]));
  return out;
}

/// Draws `picture` over `target` with its top left at `at` (straight alpha, "over"), row by
/// row over the part that lands inside the target.
void DrawOver(Bitmap& target, const Bitmap& picture, std::array<int, 2> at) {
  // x and y count in the picture's pixels: placed at -3, the picture is read from column 3.
  const int x0 = std::max(0, -at[0]), x1 = std::min(picture.Width(), target.Width() - at[0]);
  const int y0 = std::max(0, -at[1]), y1 = std::min(picture.Height(), target.Height() - at[1]);
  for (int y = y0; y < y1; ++y) {
    const std::uint32_t* from = picture.Row(y);
    std::uint32_t* to = target.Row(at[1] + y) + at[0];
    for (int x = x0; x < x1; ++x) {
      const Rgba top = Bitmap::Unpack(from[x]);
      // Clear and opaque pixels need no mixing. What remains has a top alpha above 0, so `sum`
      // below cannot be 0.
      if (top.a == 0) continue;
      if (top.a == 255) {
        to[x] = from[x];
        continue;
      }
      const Rgba below = Bitmap::Unpack(to[x]);
      // Weights in 1/65025ths: the top's alpha, and what shows of the picture below it.
      const int a = top.a * 255, b = below.a * (255 - top.a), sum = a + b;
      auto mix = [&](int t, int u) {
        return static_cast<std::uint8_t>((t * a + u * b + sum / 2) / sum);
      };
      to[x] = Bitmap::Pack({mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b),
                            static_cast<std::uint8_t>((sum + 127) / 255)});
    }
  }
}

// Bounds chains of definitions, so that two naming each other end in an error instead of endless
// recursion.
constexpr int kMaxDefinitionDepth = 8;

struct LibraryState {
  std::filesystem::path assetDir;
  std::map<std::string, SpriteDefinition, std::less<>> definitions;
  // Messages from the last reading of the definition files.
  std::vector<std::string> problems;
  // Held by pointer, so the address Get hands out survives growth of the map; it ends when the
  // entry is erased.
  std::unordered_map<std::string, std::unique_ptr<Sprite>> made;
  // Names that could not be made, remembered so that each is tried and logged once until the asset
  // folder is set again.
  std::set<std::string, std::less<>> failed;
  // Not reset with the asset folder, because runtime pictures survive that and their names must
  // stay unique.
  int nextRuntime = 1;
  // The innermost allowance alive, or null when making pictures is not limited.
  SpriteLibrary::Allowance* allowance = nullptr;
  /// Sprites being made now (a definition's source is made inside its own making).
  int making = 0;
};

LibraryState& State() {
  static LibraryState state;
  return state;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// Asking for a size makes the sprite if need be. One that fails, or is refused by the allowance,
// counts as 0 x 0.
Vec2 SizeOf(const SpriteRef& ref) {
  const Sprite* s = SpriteLibrary::Get(ref.name);
  return s ? s->SizeInUnits() : Vec2{0, 0};
}

Vec2 PivotOf(const SpriteRef& ref) {
  const Sprite* s = SpriteLibrary::Get(ref.name);
  return s ? s->pivot : Vec2{0.5f, 0.5f};
}

/// Reads "text:" options into `style`; false with a reason for an unknown key or bad value.
bool ReadTextOptions(std::string_view description, std::string* words, TextStyle* style,
                     std::string* why) {
  // The words end at the first ';', so they cannot contain one. Without any, `cut` is npos and the
  // loop is skipped.
  std::size_t cut = description.find(';');
  *words = std::string(description.substr(0, cut));
  bool outlineWidthSet = false;
  while (cut != std::string_view::npos) {
    description = description.substr(cut + 1);
    cut = description.find(';');
    std::string_view option = description.substr(0, cut);
    if (option.empty()) continue;
    std::size_t eq = option.find('=');
    std::string_view key = option.substr(0, eq);
    std::string_view value =
        eq == std::string_view::npos ? std::string_view{} : option.substr(eq + 1);
    // The digits must fill the whole value: "12px" fails, and so does an empty value.
    auto integer = [&](int* out, int minimum) {
      auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), *out);
      return ec == std::errc() && ptr == value.data() + value.size() && *out >= minimum;
    };
    int flag = 0;
    bool ok = true;
    if (eq == std::string_view::npos)
      ok = false;
    else if (key == "size")
      ok = integer(&style->size, 1) && style->size <= 512;
    else if (key == "color")
      ok = ParseHexColor(value, &style->color);
    else if (key == "outline") {
      ok = ParseHexColor(value, &style->outline);
      // An outline colour alone implies a width of 4. The flag lets "ow=2;outline=#000000" keep
      // its 2, so the order of the two options makes no difference.
      if (!outlineWidthSet) style->outlineWidth = 4;
    } else if (key == "ow")
      ok = integer(&style->outlineWidth, 0), outlineWidthSet = true;
    else if (key == "bold")
      ok = integer(&flag, 0) && flag <= 1, style->bold = flag == 1;
    else if (key == "wrap")
      ok = integer(&style->wrapWidth, 0);
    else {
      if (why) *why = "unknown text option '" + std::string(key) + "'";
      return false;
    }
    if (!ok) {
      if (why) *why = "bad text option '" + std::string(option) + "'";
      return false;
    }
  }
  // Checked last, so a bad option is reported before missing words.
  if (words->empty()) {
    if (why) *why = "the text is empty";
    return false;
  }
  return true;
}

/// A file name under the sprite folder that stays inside it.
bool SafeRelativeName(std::string_view name) {
  // Judged from the text alone, after normalising: "a/../b" becomes "b" and passes, while
  // "a/../../b" becomes "../b" and is refused, like an absolute path.
  if (name.empty() || name.front() == '/') return false;
  return std::filesystem::path(name).lexically_normal().string().substr(0, 2) != "..";
}

void ReadDefinitions(LibraryState& state) {
  std::filesystem::path folder = state.assetDir / "sprites";
  std::error_code ec;
  // A project without a sprites folder just has no definitions; that is not recorded as a problem.
  if (!std::filesystem::is_directory(folder, ec)) return;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified. Sorting makes it predictable which of two files defining the
  // same name is read first and wins.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::string where = file.string();
    auto problem = [&](const std::string& message) {
      state.problems.push_back(where + ": " + message);
    };
    std::string why;
    std::optional<nlohmann::json> read = ReadJsonFile(file, &why);
    if (!read) {
      // A broken file costs its own definitions only; the others are still read.
      problem(why);
      continue;
    }
    const nlohmann::json& doc = *read;
    if (!doc.is_object()) {
      problem("expected an object mapping sprite names to definitions");
      continue;
    }
    for (const auto& item : doc.items()) {
      // Named, not bound: a lambda below needs the name, and clang before 16 can't capture a
      // structured binding.
      const std::string& name = item.key();
      const nlohmann::json& value = item.value();
      SpriteDefinition d;
      auto bad = [&](const std::string& what) { problem("sprite '" + name + "': " + what); };
      // "name": "other" is short for an object with just a source.
      if (value.is_string()) {
        d.source = value.get<std::string>();
      } else if (value.is_object()) {
        // The loop goes on after a bad key so that each one is reported; the definition is dropped
        // afterwards.
        bool ok = true;
        for (const auto& [key, v] : value.items()) {
          if (key == "source" && v.is_string()) {
            d.source = v.get<std::string>();
          } else if (key == "pivot" && v.is_array() && v.size() == 2 && v[0].is_number() &&
                     v[1].is_number()) {
            d.pivot = Vec2{v[0].get<float>(), v[1].get<float>()};
          } else if (key == "pixelsPerUnit" && v.is_number() && v.get<float>() > 0) {
            d.pixelsPerUnit = v.get<float>();
          } else if (key == "border" && v.is_array() && v.size() == 4 &&
                     std::all_of(v.begin(), v.end(), [](const auto& e) {
                       return e.is_number() && e.template get<float>() >= 0;
                     })) {
            d.border = std::array<float, 4>{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                                            v[3].get<float>()};
          } else if (key == "crop" && ReadInts<4>(v, 2)) {
            d.crop = ReadInts<4>(v, 2);
          } else if (key == "size" && ReadInts<2>(v, 0)) {
            d.size = ReadInts<2>(v, 0);
          } else if (key == "layers" && ReadLayers(v)) {
            d.layers = *ReadLayers(v);
          } else {
            bad("bad '" + key +
                "' (source: a sprite name, pivot: [x, y], pixelsPerUnit: a positive number, "
                "border: [left, bottom, right, top], crop: [x, y, w, h], size: [w, h], "
                "layers: [{source, at: [x, y], size: [w, h]}, ...])");
            ok = false;
          }
        }
        if (!ok) continue;
        // The two are equal when both or neither are given, and the source then tells which
        // message fits.
        if (d.layers.empty() == d.source.empty()) {
          bad(d.source.empty() ? "has no source" : "has both a source and layers");
          continue;
        }
        if (!d.layers.empty() && !d.size) {
          bad("has layers but no size");
          continue;
        }
      } else {
        bad("expected a source name or an object");
        continue;
      }
      // The first definition stays in force; later ones are reported and dropped.
      if (state.definitions.count(name)) {
        bad("is defined twice");
        continue;
      }
      state.definitions[name] = std::move(d);
    }
  }
  for (const auto& p : state.problems) Log(p);
}

}  // namespace

// Sprites from the old folder are destroyed, so pointers obtained from Get before this call must
// not be used again, except those to runtime pictures. The folder is set before ReadDefinitions,
// which reads from it.
void SpriteLibrary::SetAssetDir(const std::filesystem::path& assetDir) {
  LibraryState& state = State();
  state.assetDir = assetDir;
  state.definitions.clear();
  state.problems.clear();
  state.failed.clear();
  std::erase_if(state.made, [](const auto& entry) { return !StartsWith(entry.first, "runtime:"); });
  ReadDefinitions(state);
  SetSpriteSizeQuery(&SizeOf);
  SetSpritePivotQuery(&PivotOf);
}

const std::vector<std::string>& SpriteLibrary::DefinitionProblems() { return State().problems; }

// Follows sources until it meets a text sprite: if "title" is defined as "text:Hi;size=40", the
// answer is "Hi". Compositions, files and other recipes give an empty string, as does a chain that
// is too long. Nothing is rendered.
std::string SpriteLibrary::WordsOf(const std::string& name) {
  const LibraryState& state = State();
  std::string source = name;
  for (int depth = 0; depth <= kMaxDefinitionDepth; ++depth) {
    if (StartsWith(source, "text:")) {
      std::string_view words = std::string_view(source).substr(5);
      return std::string(words.substr(0, words.find(';')));
    }
    auto it = state.definitions.find(source);
    if (it == state.definitions.end() || !it->second.layers.empty()) return {};
    source = it->second.source;
  }
  return {};
}

// With `made` null this is a check that draws and decodes nothing. The prefixes are tested before
// the definitions, so a definition cannot replace a recipe name, and definitions come before
// files, so one can stand in for a PNG of the same name.
bool SpriteLibrary::Resolve(const std::string& name, Sprite* made, std::string* why, int depth) {
  LibraryState& state = State();
  auto fail = [&](std::string message) {
    if (why) *why = std::move(message);
    return false;
  };
  if (depth > kMaxDefinitionDepth) return fail("its definitions refer to each other in a loop");
  if (StartsWith(name, "emoji:")) {
    std::string_view utf8 = std::string_view(name).substr(6);
    if (!made) return FontLibrary::HasEmoji(utf8, why);
    made->image = FontLibrary::RenderEmoji(utf8, why);
    return !made->image.Empty();
  }
  if (StartsWith(name, "text:")) {
    std::string words;
    TextStyle style;
    if (!ReadTextOptions(std::string_view(name).substr(5), &words, &style, why)) return false;
    // The check confirms the options and the font file, not the rendering, which can still fail
    // later.
    if (!made) {
      std::error_code ec;
      const char* font = style.bold ? FontLibrary::kBoldFont : FontLibrary::kTextFont;
      return std::filesystem::exists(font, ec) ||
             fail(std::string("the font ") + font + " is not installed");
    }
    made->image = FontLibrary::RenderText(words, style, why);
    return !made->image.Empty();
  }
  if (StartsWith(name, "shape:")) {
    std::optional<Shape> shape = Shape::Parse(std::string_view(name).substr(6), why);
    if (!shape) return false;
    if (!made) return true;
    // `image` stays empty here: the shape is drawn when its pixels are first asked for, or at the
    // size needed.
    float border = shape->Border();
    made->border = {border, border, border, border};
    made->shape = std::move(shape);
    return true;
  }
  // Callers look among the finished sprites first, so a runtime name that gets this far is unknown
  // or released.
  if (StartsWith(name, "runtime:")) return fail("no picture made at run time has this name");
  if (auto it = state.definitions.find(name); it != state.definitions.end()) {
    const SpriteDefinition& d = it->second;
    std::string inner;
    if (made && d.crop && IsComposed(d.source)) {
      // Every piece cut from a composed picture shares the one composition.
      const Sprite* whole = Get(d.source);
      if (!whole) return fail("its source '" + d.source + "' cannot be made");
      made->image = Cut(whole->Native(), *d.crop);
      made->pivot = {0.5f, 0.5f};
    } else {
      if (!d.layers.empty()) {
        if (!Compose(d, made, &inner, depth)) return fail(inner);
      } else if (!Resolve(d.source, made, &inner, depth + 1)) {
        // Each level adds its own source to the reason, so the message shows the path down to the
        // part that failed.
        return fail("its source '" + d.source + "' cannot be made: " + inner);
      }
      if (made && d.crop) {
        made->Native();  // a shape is drawn at its own size before it is cut
        Bitmap whole = std::move(made->image);
        made->image = Cut(whole, *d.crop);
        // The cut pixels are the picture now; if the shape stayed, drawing would go back to the
        // uncut original. The whole's pivot and border do not fit the piece either.
        made->shape.reset();
        made->pivot = {0.5f, 0.5f};
        made->border = {0, 0, 0, 0};
      }
    }
    // Applied after the source is resolved, so the outermost definition has the last word and
    // whatever it leaves out comes from below.
    if (made) {
      if (d.pivot) made->pivot = *d.pivot;
      if (d.pixelsPerUnit) made->pixelsPerUnit = *d.pixelsPerUnit;
      if (d.border) made->border = *d.border;
    }
    return true;
  }
  if (!SafeRelativeName(name)) return fail("not a sprite name");
  if (state.assetDir.empty()) return fail("no asset folder is set");
  std::filesystem::path file = state.assetDir / "sprites" / name;
  // Appends instead of replacing an extension: "hero" becomes hero.png and "hero.v2" becomes
  // hero.v2.png.
  if (file.extension() != ".png") file += ".png";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    return fail("no definition of it and no file " + file.string());
  if (!made) return true;
  made->image = Bitmap::Adopt(IMG_Load(file.string().c_str()));
  return !made->image.Empty() || fail(file.string() + " is not a readable PNG: " + IMG_GetError());
}

// Looks at the name's own definition only; one whose source is a composition does not count.
bool SpriteLibrary::IsComposed(std::string_view name) {
  const LibraryState& state = State();
  auto it = state.definitions.find(name);
  return it != state.definitions.end() && !it->second.layers.empty();
}

bool SpriteLibrary::Compose(const SpriteDefinition& d, Sprite* made, std::string* why, int depth) {
  // ReadDefinitions refuses layers without a size, so the size is present here.
  if (made) made->image = Bitmap((*d.size)[0], (*d.size)[1]);
  for (const SpriteLayer& layer : d.layers) {
    Sprite part;
    std::string inner;
    // Layers are resolved directly instead of through Get, so they are not kept as sprites of
    // their own. In a check each layer is still verified, but nothing is drawn.
    if (!Resolve(layer.source, made ? &part : nullptr, &inner, depth + 1)) {
      if (why) *why = "its layer '" + layer.source + "' cannot be made: " + inner;
      return false;
    }
    if (!made) continue;
    const std::array<int, 2> size = layer.size.value_or(std::array{part.Width(), part.Height()});
    DrawOver(made->image, PictureCache::Make(part, size[0], size[1], 0), layer.at);
  }
  return true;
}

// The sprite belongs to the library. Null means an empty name, a failure or a spent allowance;
// just the failure is remembered, so a refused name can succeed on a later call.
const Sprite* SpriteLibrary::Get(const std::string& name) {
  LibraryState& state = State();
  if (auto it = state.made.find(name); it != state.made.end()) return it->second.get();
  if (name.empty() || state.failed.count(name)) return nullptr;
  // Pictures made inside the making of another are not refused or charged separately, or a
  // composition could fail halfway.
  Allowance* allowance = state.making == 0 ? state.allowance : nullptr;
  // The first picture is let through whatever its size, so progress is made even with a tiny
  // allowance. With 1000 pixels, pictures of 900 and 500 are both made, as 900 is still below
  // 1000; the third is refused.
  if (allowance && allowance->spent > 0 && allowance->spent >= allowance->pixels) {
    ++allowance->refused;
    return nullptr;
  }
  auto sprite = std::make_unique<Sprite>();
  std::string why;
  ++state.making;
  const bool madeIt = Resolve(name, sprite.get(), &why, 0);
  --state.making;
  if (!madeIt) {
    Log("Sprite '" + name + "' cannot be made: " + why);
    state.failed.insert(name);
    return nullptr;
  }
  // Costs at least 1, so shapes, which have no pixels yet, count as well and `spent` leaves 0.
  if (allowance)
    allowance->spent += std::max<std::size_t>(
        1, static_cast<std::size_t>(sprite->image.Width()) *
               static_cast<std::size_t>(sprite->image.Height()));
  sprite->name = name;
  // A name made again gets a new serial, so drawn copies of the earlier picture are not taken for
  // it.
  sprite->serial = Sprite::NextSerial();
  return (state.made[name] = std::move(sprite)).get();
}

// Allowances nest like a stack through `outer` and must end in reverse order of creation. What is
// spent under an inner one is not added to the outer.
SpriteLibrary::Allowance::Allowance(std::size_t pixels_) : pixels(pixels_) {
  LibraryState& state = State();
  outer = state.allowance;
  state.allowance = this;
}

SpriteLibrary::Allowance::~Allowance() { State().allowance = outer; }

// Leaves the caches untouched and logs nothing. It does not look at remembered failures, so the
// check is run anew for a name that Get has given up on.
bool SpriteLibrary::Exists(const std::string& name, std::string* why) {
  if (name.empty()) {
    if (why) *why = "the name is empty";
    return false;
  }
  if (State().made.count(name)) return true;
  return Resolve(name, nullptr, why, 0);
}

// Registers the picture under a fresh name that Get then finds like any other. It stays until
// released and is not charged to an allowance. A scale of 0 or less becomes 100.
SpriteRef SpriteLibrary::Create(Bitmap image, Vec2 pivot, float pixelsPerUnit) {
  LibraryState& state = State();
  auto sprite = std::make_unique<Sprite>();
  sprite->name = "runtime:" + std::to_string(state.nextRuntime++);
  sprite->serial = Sprite::NextSerial();
  sprite->image = std::move(image);
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  SpriteRef ref;
  ref.name = sprite->name;
  state.made[ref.name] = std::move(sprite);
  return ref;
}

// Pointers to the sprite end here. A text sprite is rendered again when next asked for, but a
// runtime picture is gone for good. Other names are left in the cache, where different users may
// share them.
void SpriteLibrary::Release(const SpriteRef& sprite) {
  if (StartsWith(sprite.name, "runtime:") || StartsWith(sprite.name, "text:"))
    State().made.erase(sprite.name);
}

bool SpriteExists(const std::string& name) { return SpriteLibrary::Exists(name); }

}  // namespace cb
