// What the program does with its data folder at start and at the end of a run.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/storage/data_folder_lock.h"
#include "platform/storage/key_value_store.h"
#include "run_program.h"
#include "support/temp_folder.h"

namespace cb::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Starts the built program through a shell on a throwaway folder and judges it from outside: by
// exit status, by stdout and stderr merged into one string, and by the files it leaves. A test
// first prepares the folder or a script, then runs the program to its end, then checks. RunOn
// covers the usual flags; tests that need the network off, a quiet terminal or a shell limit call
// RunProgram themselves. File names are sorted because directory order is unspecified, so expected
// lists must be in sorted order too.
std::vector<std::string> Files(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

/// A headless run of the main menu, which stores an answer to the consent question when the
/// network is reachable: a run with progress to save. Five frames unless `play` says otherwise.
std::pair<int, std::string> RunOn(const fs::path& dataFolder,
                                  const std::string& play = "--frames 5") {
  // Passing `play` drops the default --frames 5, so callers put their own --frames or --script in
  // it.
  return RunProgram(CHALKBOARD_ASSET_DIR, "--headless --verbose --network on --data-dir '" +
                                              dataFolder.string() + "' " + play);
}

TEST(GameApp, ASecondCopyOnTheSameFolderSaysSoAndWritesNothing) {
  TempFolder folder;
  // The test process plays the first copy: the lock must stay in scope until the run below has
  // ended.
  DataFolderLock first(folder.path);
  ASSERT_EQ(first.Status(), DataFolderLock::State::Held);
  auto [status, out] = RunOn(folder.path);
  EXPECT_NE(status, 0);
  EXPECT_THAT(out,
              HasSubstr("the game is already running on the data folder " + folder.path.string()));
  // The exact list also rules out a log or a store made by the refused copy.
  EXPECT_EQ(Files(folder.path), std::vector<std::string>{DataFolderLock::kFileName});
}

TEST(GameApp, TemporariesOfInterruptedSavesAreRemovedAtStart) {
  TempFolder folder;
  // Two names carry a .tmp- ending and must go, which gives the 2 in the log line below; notes.txt
  // is a bystander that must stay.
  for (const char* name :
       {"progress.store.tmp-99999-0", "3. Classroom Scene.dat.tmp-7-1", "notes.txt"})
    std::ofstream(folder / name) << "half a save";
  auto [status, out] = RunOn(folder.path);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(Files(folder.path),
            (std::vector<std::string>{DataFolderLock::kFileName, "chalkboard.log", "notes.txt",
                                      "progress.store"}));
  // Said in the run's log, which is opened before the folder is cleared.
  std::stringstream log;
  log << std::ifstream(folder / "chalkboard.log").rdbuf();
  EXPECT_THAT(log.str(), HasSubstr("Removed 2 temporary files"));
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
         // A regular file as the parent stops the folder from being created whatever the user's
         // rights, so this holds for root too.
         std::ofstream(root / "file") << "in the way";
         return root / "file" / "chalkboard";
       },
       "Store file not written: "},
      {"a store that cannot be read",
       [](const fs::path& root) {
         // The data folder itself is fine here; just the store's name is taken by a folder.
         fs::create_directories(root / "chalkboard" / "progress.store");
         return root / "chalkboard";
       },
       "can't be read (it is a folder, not a file)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder root;
    const fs::path data = c.make(root.path);
    // Twelve seconds of play leave time for a repeated report to show up in the count below.
    std::ofstream(root / "play.script") << "wait 12\n";
    auto [status, out] = RunOn(data, "--script '" + (root / "play.script").string() + "'");
    EXPECT_NE(status, 0);
    EXPECT_THAT(out, HasSubstr("progress not saved: " + (data / "progress.store").string()));
    // Counts matches in the printed output, which carries the log because RunOn passes --verbose.
    std::size_t reports = 0;
    for (std::size_t at = out.find(c.logged); at != std::string::npos;
         at = out.find(c.logged, at + 1))
      ++reports;
    EXPECT_EQ(reports, 1u) << "reported once in 12 seconds of play:\n" << out;
  }
}

TEST(GameApp, ARoomWhoseSaveCannotBeWrittenFailsTheRunAndNamesTheFile) {
  // The classroom, entered and closed: the close saves it. Files are limited to 1 KiB, which the
  // store keeps within and the room's save does not; the limit's signal is ignored, so that the
  // write fails as on a full disk.
  TempFolder folder;
  std::ofstream(folder / "play.script") << "tap object DeclineButton\n"
                                           "wait 4.5\n"
                                           "tap object PlayButton\n"
                                           "wait until scene \"2. Selection Scene\" timeout 10\n"
                                           "wait 2.5\n"
                                           "tap object LevelButton0\n"
                                           "wait until scene \"3. Classroom Scene\" timeout 12\n"
                                           "wait 2\n"
                                           "close\n";
  const fs::path data = folder / "data";
  // The last argument runs in the same shell ahead of the program, which inherits both the limit
  // and the ignored signal. Two blocks of 512 bytes make the 1 KiB. The closing semicolon matters:
  // RunProgram appends the asset variable directly after it, and that must prefix the program's
  // command, not the trap.
  auto [status, out] = RunProgram(CHALKBOARD_ASSET_DIR,
                                  "--headless --network off --seed 1 --fixed-dt 0.0166667 "
                                  "--data-dir '" + data.string() + "' --script '" +
                                      (folder / "play.script").string() + "'",
                                  "ulimit -f 2; trap '' XFSZ; ");
  // Exactly 1, since RunProgram gives -1 for a run that a signal killed, which a mere non-zero
  // check would accept.
  EXPECT_EQ(status, 1) << out;
  EXPECT_THAT(out, HasSubstr("a room's progress not saved: " +
                             (data / "3. Classroom Scene.dat").string() + ": writing failed"));
  // The failed write must leave no partial room file, while the store beside it shows that the
  // folder was writable.
  EXPECT_FALSE(fs::exists(data / "3. Classroom Scene.dat"));
  EXPECT_TRUE(fs::exists(data / "progress.store"));
}

TEST(GameApp, ADamagedStoreIsToldToTheGrownUpOnScreen) {
  TempFolder folder;
  const fs::path data = folder / "data";
  // An ofstream doesn't create folders; without this the store would silently not be written and
  // the run would find nothing damaged.
  fs::create_directories(data);
  const std::string answered = "0\tConsentSet";
  // The first record's checksum covers its text up to, but not including, the tab before the sum,
  // and is written in hex. The second record has a fixed word in that place.
  std::ofstream(data / "progress.store") << "chalkboard-store 1\n"
                                         << answered << '\t' << std::hex << Crc32(answered)
                                         << "\n1\tShowOnce\tdeadbeef\n";
  const fs::path script =
      fs::path(CHALKBOARD_FIXTURE_DIR).parent_path() / "e2e" / "progress_notice.script";
  auto [status, out] = RunProgram(CHALKBOARD_ASSET_DIR,
                                  "--headless --network off --seed 1 --fixed-dt 0.0166667 "
                                  "--data-dir '" + data.string() + "' --script '" +
                                      script.string() + "' --screenshots '" +
                                      (folder / "shots").string() + "'");
  // The sole check here, so the notice is tested as far as the script makes the run fail without
  // it.
  EXPECT_EQ(status, 0) << out;
}

TEST(GameApp, TheLogGoesToTheDataFolderAndToTheTerminalOnlyWhenAsked) {
  TempFolder folder;
  // Not RunOn, which would add --verbose.
  auto [status, out] = RunProgram(CHALKBOARD_ASSET_DIR,
                                  "--headless --network on --frames 5 "
                                  "--data-dir '" +
                                      folder.path.string() + "'");
  ASSERT_EQ(status, 0) << out;
  std::ifstream log(folder.path / "chalkboard.log");
  std::stringstream lines;
  lines << log.rdbuf();
  // Finding the line in the file first gives its absence from the terminal a meaning.
  EXPECT_THAT(lines.str(), HasSubstr("Advert request"));
  EXPECT_THAT(out, ::testing::Not(HasSubstr("Advert request")));
  auto [verboseStatus, verbose] = RunOn(folder.path);
  EXPECT_THAT(verbose, HasSubstr("Advert request"));
}

TEST(GameApp, AScreenshotFolderIsMadeAndAnUnknownSceneListsTheScenes) {
  TempFolder folder;
  // Two levels deep, so the parent is missing as well.
  const fs::path shots = folder.path / "shots" / "today";
  auto [status, out] =
      RunOn(folder.path / "data", "--frames 2 --screenshots '" + shots.string() + "'");
  EXPECT_EQ(status, 0) << out;
  EXPECT_TRUE(fs::is_directory(shots));
  auto [unknown, listed] = RunOn(folder.path / "data", "--frames 2 --scene Nowhere");
  EXPECT_NE(unknown, 0);
  EXPECT_THAT(listed, HasSubstr("the scene 'Nowhere' couldn't be loaded; the scenes are:"));
  EXPECT_THAT(listed, HasSubstr("3. Classroom Scene"));
}

TEST(GameApp, AScriptWithoutAScreenshotFolderSkipsItsScreenshotsAndSaysSoOnce) {
  TempFolder folder;
  const fs::path script = folder.path / "two.script";
  std::ofstream(script) << "screenshot first\nscreenshot second\n";
  // The child inherits the working folder, so a picture written to a relative path would land
  // where the checks below look. The setting is process-wide and is put back before any check can
  // leave the test.
  const fs::path here = fs::current_path();
  fs::current_path(folder.path);
  auto [status, out] = RunOn(folder.path / "data", "--script '" + script.string() + "'");
  fs::current_path(here);
  EXPECT_EQ(status, 0) << out;
  EXPECT_FALSE(fs::exists(folder.path / "first.png"));
  EXPECT_FALSE(fs::exists(folder.path / "second.png"));
  const std::string said = "Script screenshots are skipped";
  // Must come first: with no match, find and rfind both give npos and the comparison below would
  // pass.
  ASSERT_THAT(out, HasSubstr(said));
  EXPECT_EQ(out.find(said), out.rfind(said)) << "said once";
}

TEST(GameApp, AnUnseededRunNamesItsSeedAndASeededOneKeepsIt) {
  TempFolder folder;
  auto [first, once] = RunOn(folder.path / "a", "--frames 1");
  auto [second, again] = RunOn(folder.path / "b", "--frames 1");
  auto seedOf = [](const std::string& out) {
    // The label is 12 characters long, so the search for the closing space starts at the number:
    // in "Random seed 42 x" it finds position 14 and the result is "Random seed 42".
    const auto at = out.find("Random seed ");
    return at == std::string::npos ? std::string() : out.substr(at, out.find(' ', at + 12) - at);
  };
  ASSERT_FALSE(seedOf(once).empty()) << once;
  EXPECT_NE(seedOf(once), seedOf(again)) << "a new question at every launch";
  auto [seeded, given] = RunOn(folder.path / "c", "--frames 1 --seed 42");
  EXPECT_EQ(seedOf(given), "Random seed 42");
}

TEST(GameApp, TheHeadlessTourOfPlayShPlaysToItsEndAndLeavesEveryPicture) {
  TempFolder folder;
  const fs::path tour = fs::path(CHALKBOARD_ASSET_DIR).parent_path() / "tools" / "tour.txt";
  auto [status, out] = RunProgram(CHALKBOARD_ASSET_DIR,
                                  "--headless --network off --script '" + tour.string() +
                                      "' --screenshots '" + (folder / "shots").string() +
                                      "' --data-dir '" + (folder / "data").string() + "'");
  ASSERT_EQ(status, 0) << out;
  std::ifstream script(tour);
  int pictures = 0;
  for (std::string line; std::getline(script, line);)
    if (line.rfind("screenshot ", 0) == 0) {
      // The prefix with its space is 11 characters, so "screenshot first" asks for first.png.
      ++pictures;
      const fs::path png = folder / "shots" / (line.substr(11) + ".png");
      EXPECT_TRUE(fs::exists(png)) << png;
    }
  // A script that is empty or can't be opened would skip the loop and check nothing; this minimum
  // catches that.
  EXPECT_GE(pictures, 19);
}

}  // namespace
}  // namespace cb::testing
