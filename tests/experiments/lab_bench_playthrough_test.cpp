// The two experiments played by script in the real program, on the laboratory bench, as a child
// plays them: tests/e2e/lab_bench_*.script, from a fresh data folder; the run ends with the
// bench back and the experiment's flag stored.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/run_program.h"
#include "platform/key_value_store.h"

namespace cb::testing {
namespace {

namespace fs = std::filesystem;

struct Playthrough {
  const char* script;
  const char* flag;
};

class LabBench : public ::testing::TestWithParam<Playthrough> {};

TEST_P(LabBench, TheExperimentIsPlayedThroughAndStoresItsFlag) {
  const Playthrough& run = GetParam();
  const fs::path data =
      fs::path(::testing::TempDir()) / ("chalkboard-lab-bench-" + std::string(run.flag));
  fs::remove_all(data);
  fs::create_directories(data);
  const std::string folder = "'" + data.string() + "'";
  auto [status, log] = RunProgram(
      CHALKBOARD_ASSET_DIR,
      "--headless --verbose --scene 'Lab Bench' --seed 1 --fixed-dt 0.0166667 --network off"
      " --data-dir " +
          folder + " --screenshots " + folder + " --script '" +
          std::string(CHALKBOARD_FIXTURE_DIR) + "/../e2e/" + run.script + "'");
  ASSERT_EQ(status, 0) << log;
  KeyValueStore after(data / "progress.store");
  EXPECT_EQ(after.GetInt(run.flag), 1);
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Experiments, LabBench,
                         ::testing::Values(Playthrough{"lab_bench_slime.script", "SlimExperiment"},
                                           Playthrough{"lab_bench_balloon.script",
                                                       "BalloonExperiment"}),
                         [](const auto& played) { return std::string(played.param.flag); });

}  // namespace
}  // namespace cb::testing
