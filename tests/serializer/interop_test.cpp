// Our save files against Mono's BinaryFormatter, through the peer in tests/serializer/peer: the
// peer reads our file and prints the values it found; it writes the same record from its text and
// we read that file.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/my_level_data.h"
#include "level_data_samples.h"

extern char** environ;

namespace cb {
namespace {

using testing_support::CanonicalText;
using testing_support::ReadText;
using testing_support::SampleRecord;
using testing_support::TempFolder;

// Runs the program named by the first argument and waits for it. The result is its exit code, 0 to
// 255, or -1 when it could not be started or waited for, or was ended by a signal. The list must
// not be empty, and the program needs a path, since posix_spawn does not search PATH.
int RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // posix_spawn wants char* entries, so these point into the strings of args, which outlive the
  // call.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PeerInterop : public ::testing::TestWithParam<SampleRecord> {
 protected:
  // Without a peer the test is skipped on a developer's machine but fails when CI is "true", so a
  // build server cannot pass by skipping. Either way gtest does not run the test body.
  void SetUp() override {
    if (std::string(CHALKBOARD_SAVE_PEER).empty()) {
      const char* ci = std::getenv("CI");
      if (ci && std::string(ci) == "true")
        FAIL() << "mcs or mono was not found when the build was configured; tools/install.sh installs mono-devel";
      GTEST_SKIP() << "mcs or mono not installed; the save-file interop test needs mono-devel";
    }
  }
};

TEST_P(PeerInterop, EachSideReadsTheOthersFile) {
  const MyLevelData& data = GetParam().data;
  TempFolder folder;
  std::string reason;
  ASSERT_TRUE(WriteLevelData(folder / "ours.dat", data, &reason)) << reason;
  testing_support::WriteText(folder / "record.txt", CanonicalText(data));

  // One run covers both directions. It is an ASSERT because the checks below read the two files
  // this run produces.
  ASSERT_EQ(RunProgram({CHALKBOARD_MONO, CHALKBOARD_SAVE_PEER, "dump", folder / "ours.dat", folder / "ours.txt", "write",
                 folder / "record.txt", folder / "peer.dat"}),
            0)
      << "the peer failed (its message is above)";

  EXPECT_EQ(ReadText(folder / "ours.txt"), CanonicalText(data)) << "the peer read other values from our file";
  auto theirs = ReadLevelData(folder / "peer.dat", &reason);
  ASSERT_TRUE(theirs) << reason;
  EXPECT_EQ(CanonicalText(*theirs), CanonicalText(data)) << "we read other values from the peer's file";
}

// The sample names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Samples, PeerInterop, ::testing::ValuesIn(testing_support::SampleRecords()),
                         [](const ::testing::TestParamInfo<SampleRecord>& sample) { return std::string(sample.param.name); });

}  // namespace
}  // namespace cb
