/*
 * Turns the words an object shows into spoken clips. SetAssetDir fills a process-wide table of
 * clip names and texts; SayShown gathers words through WordsOn, Say looks each text up with
 * ClipFor, and the clips go to the SoundManager instance in the given order. Until the table is
 * loaded, every lookup gives an unset clip.
 */
#include "core/instructions.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace cb {

namespace {
using Lines = std::vector<std::pair<std::string, std::string>>;

Lines& TableState() {
  static Lines table;
  return table;
}

/// `text` with every run of spaces and line breaks made one space, and none at either end: a
/// line broken to fit its bubble is still the same instruction.
std::string Normalised(std::string_view text) {
  std::string out;
  bool space = false;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      // A space is only noted here and written before the next visible character, so none is left
      // at either end: "  Wash\n the cup " becomes "Wash the cup".
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

std::string WordsOnItself(const SceneObject& object) {
  if (const auto* text = object.GetComponent<Text>(); text && !text->text.empty())
    return text->text;
  if (const auto* image = object.GetComponent<Image>())
    if (std::string words = SpriteLibrary::WordsOf(image->sprite.name); !words.empty())
      return words;
  if (const auto* sprite = object.GetComponent<SpriteRenderer>())
    return SpriteLibrary::WordsOf(sprite->sprite.name);
  return {};
}
}  // namespace

void Instructions::SetAssetDir(const std::filesystem::path& assetDir) {
  Lines& table = TableState();
  // Cleared before reading, so a failed reload leaves an empty table and not the previous one.
  table.clear();
  const std::filesystem::path file = assetDir / "sounds" / "instructions.json";
  std::ifstream in(file);
  // With exceptions off, a missing or malformed file gives a discarded value, which is not an
  // object and ends in the log line below.
  nlohmann::json lines = nlohmann::json::parse(in, nullptr, false);
  if (!lines.is_object()) {
    Log("No spoken instructions: " + file.string() + " is not a table of texts");
    return;
  }
  for (const auto& [clip, text] : lines.items())
    if (text.is_string()) table.emplace_back(clip, text.get<std::string>());
}

const std::vector<std::pair<std::string, std::string>>& Instructions::Table() {
  return TableState();
}

AudioClipRef Instructions::ClipFor(std::string_view text) {
  const std::string wanted = Normalised(text);
  // The JSON object was read in key order, so of two clips with the same words the alphabetically
  // first one wins.
  for (const auto& [clip, words] : TableState())
    if (!wanted.empty() && Normalised(words) == wanted) return AudioClipRef{{clip}};
  return {};
}

std::string Instructions::WordsOn(const SceneObject& object) {
  if (std::string words = WordsOnItself(object); !words.empty()) return words;
  for (int i = 0; i < object.ChildCount(); ++i)
    if (std::string words = WordsOn(*object.GetChild(i)); !words.empty()) return words;
  return {};
}

void Instructions::Say(const std::vector<std::string>& texts, Turn turn) {
  if (!SoundManager::instance) return;
  std::vector<AudioClipRef> clips;
  // A text without a clip still adds an unset entry, so the list stays as long as `texts`.
  for (const std::string& text : texts) clips.push_back(ClipFor(text));
  SoundManager::instance->Say(clips, turn);
}

void Instructions::SayShown(const std::vector<Ref<SceneObject>>& objects, Turn turn) {
  std::vector<std::string> texts;
  for (const Ref<SceneObject>& object : objects)
    if (object) texts.push_back(WordsOn(*object));
  Say(texts, turn);
}

}  // namespace cb
