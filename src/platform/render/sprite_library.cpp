#include "platform/render/sprite_library.h"

#include <SDL2/SDL_image.h>

#include <charconv>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "platform/log.h"
#include "platform/render/font_library.h"
#include "platform/sprite_renderer.h"

namespace cb {

namespace {

/// A named sprite of a definition file: its source and the placement it overrides.
struct Definition {
  std::string source;
  std::optional<Vec2> pivot;
  std::optional<float> pixelsPerUnit;
  std::optional<std::array<float, 4>> border;
};

constexpr int kMaxDefinitionDepth = 8;

struct LibraryState {
  std::filesystem::path assetDir;
  std::map<std::string, Definition, std::less<>> definitions;
  std::vector<std::string> problems;
  std::unordered_map<std::string, std::unique_ptr<Sprite>> made;
  std::set<std::string, std::less<>> failed;
  int nextRuntime = 1;
};

LibraryState& State() {
  static LibraryState state;
  return state;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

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
  if (words->empty()) {
    if (why) *why = "the text is empty";
    return false;
  }
  return true;
}

/// A file name under the sprite folder that stays inside it.
bool SafeRelativeName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  return std::filesystem::path(name).lexically_normal().string().substr(0, 2) != "..";
}

void ReadDefinitions(LibraryState& state) {
  std::filesystem::path folder = state.assetDir / "sprites";
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::string where = file.string();
    auto problem = [&](const std::string& message) {
      state.problems.push_back(where + ": " + message);
    };
    std::ifstream in(file);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
      problem("not valid JSON");
      continue;
    }
    if (!doc.is_object()) {
      problem("expected an object mapping sprite names to definitions");
      continue;
    }
    for (const auto& [name, value] : doc.items()) {
      Definition d;
      auto bad = [&](const std::string& what) { problem("sprite '" + name + "': " + what); };
      if (value.is_string()) {
        d.source = value.get<std::string>();
      } else if (value.is_object()) {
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
          } else {
            bad("bad '" + key +
                "' (source: a sprite name, pivot: [x, y], pixelsPerUnit: a positive number, "
                "border: [left, bottom, right, top])");
            ok = false;
          }
        }
        if (!ok) continue;
        if (d.source.empty()) {
          bad("has no source");
          continue;
        }
      } else {
        bad("expected a source name or an object");
        continue;
      }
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
    float border = shape->Border();
    made->border = {border, border, border, border};
    made->shape = std::move(shape);
    return true;
  }
  if (StartsWith(name, "runtime:")) return fail("no picture made at run time has this name");
  if (auto it = state.definitions.find(name); it != state.definitions.end()) {
    const Definition& d = it->second;
    std::string inner;
    if (!Resolve(d.source, made, &inner, depth + 1))
      return fail("its source '" + d.source + "' cannot be made: " + inner);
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
  if (file.extension() != ".png") file += ".png";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    return fail("no definition of it and no file " + file.string());
  if (!made) return true;
  made->image = Bitmap::Adopt(IMG_Load(file.string().c_str()));
  return !made->image.Empty() || fail(file.string() + " is not a readable PNG: " + IMG_GetError());
}

const Sprite* SpriteLibrary::Get(const std::string& name) {
  LibraryState& state = State();
  if (auto it = state.made.find(name); it != state.made.end()) return it->second.get();
  if (name.empty() || state.failed.count(name)) return nullptr;
  auto sprite = std::make_unique<Sprite>();
  std::string why;
  if (!Resolve(name, sprite.get(), &why, 0)) {
    Log("Sprite '" + name + "' cannot be made: " + why);
    state.failed.insert(name);
    return nullptr;
  }
  sprite->name = name;
  sprite->serial = Sprite::NextSerial();
  return (state.made[name] = std::move(sprite)).get();
}

bool SpriteLibrary::Exists(const std::string& name, std::string* why) {
  if (name.empty()) {
    if (why) *why = "the name is empty";
    return false;
  }
  if (State().made.count(name)) return true;
  return Resolve(name, nullptr, why, 0);
}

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

void SpriteLibrary::Release(const SpriteRef& sprite) {
  if (StartsWith(sprite.name, "runtime:") || StartsWith(sprite.name, "text:"))
    State().made.erase(sprite.name);
}

bool SpriteExists(const std::string& name) { return SpriteLibrary::Exists(name); }

}  // namespace cb
