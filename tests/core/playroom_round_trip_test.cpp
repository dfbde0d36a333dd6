// The Playroom played by script in the real program: a visit, leaving it through its button,
// and a second visit that finds everything as it was left; and a visit with a broken save file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/run_program.h"
#include "core/my_level_data.h"

namespace cb::testing {
namespace {

namespace fs = std::filesystem;

class PlayroomRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    data = fs::path(::testing::TempDir()) /
           ("chalkboard-playroom-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(data);
    fs::create_directories(data);
  }
  void TearDown() override { fs::remove_all(data); }

  /// Plays tests/e2e/`script` in the Playroom; the exit status and what the program printed.
  std::pair<int, std::string> Play(const std::string& script) const {
    const std::string folder = "'" + data.string() + "'";
    return RunProgram(CHALKBOARD_ASSET_DIR,
                      "--headless --verbose --scene Playroom --seed 1 --fixed-dt 0.0166667"
                      " --data-dir " +
                          folder + " --screenshots " + folder + " --script '" +
                          std::string(CHALKBOARD_FIXTURE_DIR) + "/../e2e/" + script + "'");
  }
  fs::path SaveFile() const { return data / "Playroom.dat"; }

  fs::path data;
};

TEST_F(PlayroomRoundTrip, EverythingIsBackOnTheSecondVisit) {
  auto [left, leaveLog] = Play("playroom_leave.script");
  ASSERT_EQ(left, 0) << leaveLog;
  std::string reason;
  ASSERT_TRUE(ReadLevelData(SaveFile(), &reason).has_value()) << reason;
  auto [back, returnLog] = Play("playroom_return.script");
  EXPECT_EQ(back, 0) << returnLog;
}

TEST_F(PlayroomRoundTrip, ABrokenSaveFileGivesAFirstVisitAndIsReplacedOnLeaving) {
  std::ofstream(SaveFile(), std::ios::binary) << "not a save file at all";
  auto [status, log] = Play("playroom_damaged.script");
  EXPECT_EQ(status, 0) << log;
  EXPECT_THAT(log, ::testing::HasSubstr("Save file " + SaveFile().string() + " is not used: "));
  EXPECT_TRUE(fs::exists(SaveFile().string() + ".unusable-1"));
  std::string reason;
  EXPECT_TRUE(ReadLevelData(SaveFile(), &reason).has_value()) << reason;
}

}  // namespace
}  // namespace cb::testing
