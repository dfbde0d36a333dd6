// What the program does with its data folder at the end of a run.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/temp_folder.h"
#include "run_program.h"

namespace cb::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

/// A headless run of the main menu, which stores an answer to the consent question when the
/// network is reachable: a run with progress to save. Five frames unless `play` says otherwise.
std::pair<int, std::string> RunOn(const fs::path& dataFolder,
                                  const std::string& play = "--frames 5") {
  return RunProgram(CHALKBOARD_ASSET_DIR,
                    "--headless --network on --data-dir '" + dataFolder.string() + "' " + play);
}

TEST(GameApp, AScriptedRunThatCouldNotSaveItsProgressFails) {
  struct Case {
    const char* what;
    /// Makes the data folder's trouble under `root`; the data folder.
    fs::path (*make)(const fs::path& root);
    const char* logged;
  };
  const Case cases[] = {
      {"a folder that cannot be created",
       [](const fs::path& root) {
         std::ofstream(root / "file") << "in the way";
         return root / "file" / "chalkboard";
       },
       "Store file not written: "},
      {"a store that cannot be read",
       [](const fs::path& root) {
         fs::create_directories(root / "chalkboard" / "progress.store");
         return root / "chalkboard";
       },
       "can't be read (it is a folder, not a file)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder root;
    const fs::path data = c.make(root.path);
    std::ofstream(root / "play.script") << "wait 12\n";
    auto [status, out] = RunOn(data, "--script '" + (root / "play.script").string() + "'");
    EXPECT_NE(status, 0);
    EXPECT_THAT(out, HasSubstr("progress not saved: " + (data / "progress.store").string()));
    std::size_t reports = 0;
    for (std::size_t at = out.find(c.logged); at != std::string::npos;
         at = out.find(c.logged, at + 1))
      ++reports;
    EXPECT_EQ(reports, 1u) << "reported once in 12 seconds of play:\n" << out;
  }
}

}  // namespace
}  // namespace cb::testing
