// The sandbox yard played by script in the real program (tests/e2e/sandbox_four_shapes.script):
// four shapes, the word bar to the end, and the start of a second round.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/run_program.h"
#include "platform/storage/key_value_store.h"

namespace cb::testing {
namespace {

namespace fs = std::filesystem;

TEST(SandboxPlaythrough, FourShapesAndEveryWordTickTheSandTask) {
  const fs::path folder = fs::path(::testing::TempDir()) / "chalkboard_sandbox_playthrough";
  fs::remove_all(folder);
  // The game's own content, with the sandbox yard among its scenes.
  const fs::path assets = folder / "assets";
  fs::create_directories(assets / "scenes");
  for (const auto& entry : fs::directory_iterator(CHALKBOARD_ASSET_DIR))
    if (entry.path().filename() != "scenes")
      fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
  for (const fs::path& dir : {fs::path(CHALKBOARD_ASSET_DIR) / "scenes",
                              fs::path(CHALKBOARD_FIXTURE_DIR) / "sandbox" / "scenes"})
    for (const auto& scene : fs::directory_iterator(dir))
      fs::create_symlink(scene.path(), assets / "scenes" / scene.path().filename());
  fs::create_directories(folder / "data");
  fs::create_directories(folder / "shots");
  const std::string script =
      std::string(CHALKBOARD_FIXTURE_DIR) + "/../e2e/sandbox_four_shapes.script";
  auto [status, output] =
      RunProgram(assets.string(),
                 "--headless --verbose --scene 'Sandbox Yard' --seed 1 --fixed-dt 0.0166667"
                 " --network off --data-dir '" +
                     (folder / "data").string() + "' --screenshots '" +
                     (folder / "shots").string() + "' --script '" + script + "'");
  ASSERT_EQ(status, 0) << output;
  KeyValueStore store(folder / "data" / "progress.store");
  EXPECT_EQ(store.GetInt("WordBar"), 1);
  EXPECT_EQ(store.GetInt("YardSandTask"), 1);
  EXPECT_TRUE(fs::exists(folder / "shots" / "sandbox_second_round.png"));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace cb::testing
