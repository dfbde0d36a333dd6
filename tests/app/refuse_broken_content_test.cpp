/*
 * Runs the whole program as a child process and checks its exit status and printed text: 1 when
 * the scene content is broken, 2 when an argument is.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "run_program.h"

namespace {

using cb::testing::RunProgram;

TEST(Program, RefusesToStartOnBrokenContentWithTheCheckersMessages) {
  const std::string broken = std::string(CHALKBOARD_FIXTURE_DIR) + "/scene_loader/broken";
  auto [checkStatus, checkOut] = RunProgram(broken, "--check-scenes");
  EXPECT_EQ(checkStatus, 1);
  EXPECT_THAT(checkOut, ::testing::HasSubstr("UnknownType.json: Desk: unknown component type 'Flubber'"));

  // A normal start must stop on the same message as the checker, so broken content is caught
  // without a separate --check-scenes run.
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
