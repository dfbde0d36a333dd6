// The slime and the balloon played by script in the real program as a child plays them
// (tests/e2e/lab_bench_*.script), on the small laboratory bench of tests/fixtures/lab_bench
// beside the game's own scenes, prefabs and art, from a fresh data folder; the run ends with
// the bench back and the experiment's flag stored.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/run_program.h"
#include "platform/storage/key_value_store.h"

namespace cb::testing {
namespace {

namespace fs = std::filesystem;

struct Playthrough {
  const char* script;
  /// The experiment's played-through flag, the name of its pop-up.
  const char* flag;
};

void PrintTo(const Playthrough& p, std::ostream* out) { *out << p.script; }

/// An asset folder in `folder` holding the game's content and the bench scene beside its
/// scenes.
fs::path AssetsWithBench(const fs::path& folder) {
  const fs::path game = CHALKBOARD_ASSET_DIR;
  const fs::path assets = folder / "assets";
  fs::create_directories(assets / "scenes");
  for (const auto& scene : fs::directory_iterator(game / "scenes"))
    fs::create_symlink(scene.path(), assets / "scenes" / scene.path().filename());
  fs::create_symlink(fs::path(CHALKBOARD_FIXTURE_DIR) / "lab_bench" / "scenes" / "LabBench.json",
                     assets / "scenes" / "LabBench.json");
  for (const char* content : {"prefabs", "sprites", "animations", "sounds"})
    fs::create_directory_symlink(game / content, assets / content);
  return assets;
}

class LabBench : public ::testing::TestWithParam<Playthrough> {};

TEST_P(LabBench, TheExperimentIsPlayedThroughAndStoresItsFlag) {
  const Playthrough& p = GetParam();
  const fs::path folder =
      fs::path(::testing::TempDir()) / ("chalkboard-lab-bench-" + std::string(p.flag));
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const fs::path assets = AssetsWithBench(folder);
  const std::string data = "'" + (folder / "data").string() + "'";
  auto [status, log] =
      RunProgram(assets.string(),
                 "--headless --verbose --scene LabBench --seed 1 --fixed-dt 0.0166667 --network off"
                 " --data-dir " +
                     data + " --screenshots " + data + " --script '" +
                     std::string(CHALKBOARD_FIXTURE_DIR) + "/../e2e/" + p.script + "'");
  ASSERT_EQ(status, 0) << log;
  KeyValueStore after(folder / "data" / "progress.store");
  EXPECT_EQ(after.GetInt(p.flag), 1);
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Experiments, LabBench,
                         ::testing::Values(Playthrough{"lab_bench_slime.script", "SlimExperiment"},
                                           Playthrough{"lab_bench_balloon.script",
                                                       "BalloonExperiment"}),
                         [](const auto& played) { return std::string(played.param.flag); });

}  // namespace
}  // namespace cb::testing
