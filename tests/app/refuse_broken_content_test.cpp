#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

/// Runs the chalkboard program with `args` and the given asset folder; its exit status and
/// everything it printed.
std::pair<int, std::string> RunProgram(const std::string& assets, const std::string& args) {
  std::string command = "CHALKBOARD_ASSETS='" + assets + "' '" CHALKBOARD_BINARY "' " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe)) out += buf;
  int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(Program, RefusesToStartOnBrokenContentWithTheCheckersMessages) {
  const std::string broken = std::string(CHALKBOARD_FIXTURE_DIR) + "/scene_loader/broken";
  auto [checkStatus, checkOut] = RunProgram(broken, "--check-scenes");
  EXPECT_EQ(checkStatus, 1);
  EXPECT_THAT(checkOut, ::testing::HasSubstr("UnknownType.json: Desk: unknown component type 'Flubber'"));

  auto [runStatus, runOut] = RunProgram(broken, "--headless --frames 1 --data-dir /tmp/cb-refuse-test");
  EXPECT_EQ(runStatus, 1);
  EXPECT_THAT(runOut, ::testing::HasSubstr("UnknownType.json: Desk: unknown component type 'Flubber'"));
  EXPECT_THAT(runOut, ::testing::HasSubstr("not starting"));
}

TEST(Program, ABadArgumentExitsWithUsageStatus) {
  auto [status, out] = RunProgram(CHALKBOARD_ASSET_DIR, "--frames many");
  EXPECT_EQ(status, 2);
  EXPECT_THAT(out, ::testing::HasSubstr("--frames needs a positive whole number, got 'many'"));
}

}  // namespace
