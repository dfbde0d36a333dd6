// The table of spoken instructions: each line is shown somewhere and found by its words.

#include "core/instructions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace cb {
namespace {

namespace fs = std::filesystem;

class InstructionTable : public ::testing::Test {
 protected:
  // The directory is set before each test because both the table and the clip lookup depend on it.
  void SetUp() override { Instructions::SetAssetDir(CHALKBOARD_ASSET_DIR); }
};

/// Every text the content files show: texts of user-interface texts and words of "text:" sprites.
void CollectShown(const nlohmann::json& node, std::set<std::string>& shown) {
  if (node.is_object())
    for (const auto& [key, value] : node.items()) {
      // Only string values count here. The value is still visited below, so an object or array
      // under this key is searched as well.
      if (key == "text" && value.is_string()) shown.insert(value.get<std::string>());
      CollectShown(value, shown);
    }
  if (node.is_array())
    for (const auto& item : node) CollectShown(item, shown);
  // Reached for any string at any depth, whatever its key. "text:Hello;big" loses its first five
  // characters and ends at the semicolon, leaving "Hello"; without a semicolon find gives npos and
  // substr keeps everything.
  if (node.is_string() && node.get<std::string>().starts_with("text:")) {
    const std::string words = node.get<std::string>().substr(5);
    shown.insert(words.substr(0, words.find(';')));
  }
}

TEST_F(InstructionTable, EveryLineIsShownByTheContent) {
  std::set<std::string> shown;
  for (const char* folder : {"scenes", "prefabs", "sprites"})
    for (const auto& entry : fs::directory_iterator(fs::path(CHALKBOARD_ASSET_DIR) / folder))
      if (entry.path().extension() == ".json")
        CollectShown(nlohmann::json::parse(std::ifstream(entry.path())), shown);
  // The check runs backwards: each shown text is looked up as the program would do it, and the
  // clips found are collected. Texts without a clip are ignored.
  std::set<std::string> shownClips;
  for (const std::string& text : shown)
    if (AudioClipRef clip = Instructions::ClipFor(text); clip.IsSet()) shownClips.insert(clip.name);
  // Without this an empty table would pass, as the loop below would have nothing to check.
  ASSERT_FALSE(Instructions::Table().empty());
  for (const auto& [clip, text] : Instructions::Table())
    EXPECT_TRUE(shownClips.contains(clip)) << "nothing shows '" << text << "'";
}

TEST_F(InstructionTable, TextsAreFoundWhateverTheirLineBreaksAndSpacing) {
  // Runs of spaces, line breaks and outer blanks make no difference, but letter case and the final
  // mark do. An empty clip name means that nothing was found.
  const struct {
    const char* shown;
    const char* clip;
  } cases[] = {
      {"Welcome to class!", "say_welcome_to_class"},
      {"  Welcome   to class!\n", "say_welcome_to_class"},
      {"Look at the letter!\nTap the picture that starts with it.", "say_look_at_the_letter"},
      {"welcome to class!", ""},
      {"Welcome to class", ""},
      {"", ""},
      {"Classroom", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Instructions::ClipFor(c.shown).name, c.clip) << '"' << c.shown << '"';
}

}  // namespace
}  // namespace cb
