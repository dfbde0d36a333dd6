// The scripted volcano of tests/e2e, played by the chalkboard program in the small laboratory of
// tests/fixtures/volcano, beside the game's own scenes, prefabs and art.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/storage/key_value_store.h"

namespace cb::testing {
namespace {

namespace fs = std::filesystem;

// The test prepares a private assets folder of links, runs the real program as a child process,
// then judges the run by its exit status, its saved store and its screenshots.
TEST(VolcanoPlaythrough, AChildMakesTheVolcanoFromStartToEruption) {
  const fs::path game = CHALKBOARD_ASSET_DIR;
  const fs::path fixtures = CHALKBOARD_FIXTURE_DIR;
  const fs::path folder = fs::path(::testing::TempDir()) / "chalkboard_volcano_playthrough";
  // A failed ASSERT returns before the clean-up at the end, so leftovers may be here, and
  // create_symlink throws on a name that already exists.
  fs::remove_all(folder);
  const fs::path assets = folder / "assets";
  fs::create_directories(assets / "scenes");
  fs::create_directories(folder / "data");
  // The scenes are linked one by one because VolcanoLab.json has to sit among them; linking the
  // whole folder would put that extra link inside the game's own assets.
  for (const auto& scene : fs::directory_iterator(game / "scenes"))
    fs::create_symlink(scene.path(), assets / "scenes" / scene.path().filename());
  fs::create_symlink(fixtures / "volcano" / "scenes" / "VolcanoLab.json",
                     assets / "scenes" / "VolcanoLab.json");
  for (const char* content : {"prefabs", "sprites", "animations", "sounds"})
    fs::create_directory_symlink(game / content, assets / content);

  const fs::path script = fixtures.parent_path() / "e2e" / "volcano_first_eruption.script";
  const fs::path output = folder / "output.txt";
  const std::string command = "CHALKBOARD_ASSETS='" + assets.string() + "' '" + CHALKBOARD_BINARY +
                              "' --headless --seed 1 --fixed-dt 0.0166667" +
                              " --network off --scene VolcanoLab --script '" + script.string() +
                              "' --data-dir '" + (folder / "data").string() + "' --screenshots '" +
                              (folder / "shots").string() + "' > '" + output.string() + "' 2>&1";
  // std::system answers a wait status, not an exit code, hence the WIFEXITED and WEXITSTATUS
  // below.
  const int raw = std::system(command.c_str());
  std::stringstream said;
  said << std::ifstream(output).rdbuf();
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << said.str();

  // The store is opened after the program has ended, so this reads what really reached the disk.
  KeyValueStore after(folder / "data" / "progress.store");
  EXPECT_EQ(after.GetInt("VolcanoExperiment"), 1) << "the first finish is recorded";
  for (const char* shot : {"volcano_dots", "volcano_cut", "volcano_painted_green",
                           "volcano_vinegar_pouring", "volcano_eruption", "volcano_room_again"})
    EXPECT_TRUE(fs::exists(folder / "shots" / (std::string(shot) + ".png"))) << shot;
  // remove_all deletes the links themselves and does not follow them into the game's assets.
  fs::remove_all(folder);
}

}  // namespace
}  // namespace cb::testing
