/*
 * Writes stores to a temporary folder, harms the file in a chosen way, and reads it back through a
 * new KeyValueStore, as a restarted game would. Damaged text is expected to be set aside under
 * another name with its readable values kept, while a path that cannot be read at all is left
 * alone and saving is refused. What the store reports is checked beside its values: the captured
 * log, the reason given by Save and the problem it states at the start.
 */
#include "platform/storage/key_value_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "platform/base/log.h"
#include "support/hang_guard.h"
#include "support/not_a_file.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using cb::KeyValueStore;
using cb::testing::HangGuard;
using cb::testing::NotAFile;
using cb::testing::NotFiles;

namespace {

class StoreTest : public ::testing::Test {
 protected:
  // Sorted because a directory iterator gives its entries in no fixed order, and the tests compare
  // the whole list.
  std::vector<fs::path> Files() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }
  // Binary here and in WriteText, so the tests see and change the exact bytes, line endings
  // included.
  std::string Text() const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void WriteText(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
  /// A file holding a = 1, b = 2, c = 3.
  void StoreThree() const {
    // The store is local, so it is gone before a test touches the file it wrote.
    KeyValueStore store(file);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Save());
  }

  cb::testing::TempFolder folder;
  // Members are initialised in the order they are declared: folder must come before dir, and dir
  // before file.
  const fs::path dir = folder.path;
  const fs::path file = dir / "progress.store";
};

TEST_F(StoreTest, ValuesSurviveARestartIncludingAwkwardKeys) {
  {
    KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("LevelComplete"), 0);
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    store.SetInt("LevelComplete", 1);
    // The lowest 32-bit value, written as a difference because 2147483648 does not fit an int
    // before the minus is applied.
    store.SetInt("3. Classroom Scene", -2147483647 - 1);
    // A tab also stands between value and key in the file, and a newline ends a line, so this key
    // would break its own line if written as it is.
    store.SetInt("odd\tkey%with\nbreaks", 42);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
  }
  KeyValueStore again(file);
  EXPECT_TRUE(again.HasKey("LevelComplete"));
  EXPECT_EQ(again.GetInt("LevelComplete"), 1);
  EXPECT_EQ(again.GetInt("3. Classroom Scene"), -2147483647 - 1);
  EXPECT_EQ(again.GetInt("odd\tkey%with\nbreaks"), 42);
  EXPECT_FALSE(again.HasKey("missing"));
}

TEST_F(StoreTest, AWriterKilledWhileWritingLeavesACompleteFile) {
  {
    KeyValueStore store(file);
    // All keys hold the same number in each round: 1 here, then 2, 3 and so on in the child. A
    // file mixed from two rounds would show up as keys that disagree.
    for (int i = 0; i < 2000; ++i) store.SetInt("key" + std::to_string(i), 1);
    ASSERT_TRUE(store.Save());
  }
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Rewrites the store as fast as it can, every value bumped each round.
    KeyValueStore store(file);
    for (int round = 2;; ++round) {
      for (int i = 0; i < 2000; ++i) store.SetInt("key" + std::to_string(i), round);
      store.Save();
      // Sent after the Save of round 3 has returned, so the parent kills a child that is already
      // in the middle of later rounds.
      if (round == 3) (void)!::write(ready[1], "x", 1);
    }
  }
  char c;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);

  cb::LogCapture log;
  KeyValueStore after(file);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  ASSERT_EQ(after.Entries().size(), 2000u);
  // The round the kill fell in is unknown, so key0 tells which one was kept and the other keys
  // must match it. It is at least 3, since that round was saved before the signal.
  int round = after.GetInt("key0");
  EXPECT_GE(round, 3);
  for (const auto& [key, value] : after.Entries()) EXPECT_EQ(value, round) << key;
}

TEST_F(StoreTest, ADamagedFileIsSetAsideAndTheReadableValuesKept) {
  StoreThree();
  std::string text = Text();
  // Turns the value of b from 2 into 9 and leaves the rest of its line as it was.
  text.replace(text.find("2\tb"), 3, "9\tb");  // a flipped digit: its checksum no longer fits
  text += "7\tcut-of";                         // a torn last line
  WriteText(text);
  cb::LogCapture log;
  KeyValueStore store(file);
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_EQ(store.GetInt("c"), 3);
  EXPECT_FALSE(store.HasKey("cut-of"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find((dir / "progress.store.damaged-1").string()), std::string::npos);
  // The two are the changed line of b and the torn line at the end.
  EXPECT_NE(log.Lines()[0].find("2 unreadable"), std::string::npos);
  // Said to the grown-up too, in words.
  EXPECT_EQ(store.ProblemAtStart(),
            "The saved progress was damaged: 2 lines could not be read. The game kept the 2 "
            "values it could read; the damaged file is kept as progress.store.damaged-1.");
  ASSERT_TRUE(store.Save());
  // Saving makes a new progress.store and leaves the damaged copy beside it.
  EXPECT_EQ(Files(), (std::vector<fs::path>{"progress.store", "progress.store.damaged-1"}));
  KeyValueStore reread(file);
  // Just a and c: a value that was dropped does not come back through the save.
  EXPECT_EQ(reread.Entries().size(), 2u);
}

TEST_F(StoreTest, AFileThatIsNotAStoreIsSetAsideWhole) {
  WriteText("\x89PNG garbage");
  cb::LogCapture log;
  KeyValueStore store(file);
  EXPECT_TRUE(store.Entries().empty());
  EXPECT_TRUE(fs::exists(dir / "progress.store.damaged-1"));
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(StoreTest, LinesEndingInCrLfAreRead) {
  StoreThree();
  std::string text;
  // Puts a carriage return before each newline, as an editor or a transfer that converts line ends
  // would.
  for (char c : Text()) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
  WriteText(text);
  cb::LogCapture log;
  KeyValueStore store(file);
  EXPECT_EQ(store.Entries(), (std::map<std::string, std::int32_t>{{"a", 1}, {"b", 2}, {"c", 3}}));
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  EXPECT_EQ(Files(), (std::vector<fs::path>{"progress.store"}));
  EXPECT_EQ(store.ProblemAtStart(), "");
}

TEST_F(StoreTest, ADamagedHeaderCostsNoValue) {
  // Each entry edits the text in place. The first flips bit 0x04 of the s in the first "store",
  // which makes it a w; the second cuts everything up to and including the first newline, so the
  // file begins with a value line.
  const std::pair<const char*, std::function<void(std::string&)>> damages[] = {
      {"a flipped bit", [](std::string& text) { text[text.find("store")] ^= 0x04; }},
      {"no header line", [](std::string& text) { text.erase(0, text.find('\n') + 1); }},
  };
  for (const auto& [what, damage] : damages) {
    SCOPED_TRACE(what);
    // Starts each case in an empty folder; the copy set aside in the case before would otherwise
    // still be there when damaged-1 is looked for.
    fs::remove_all(dir);
    fs::create_directories(dir);
    StoreThree();
    std::string text = Text();
    damage(text);
    WriteText(text);
    cb::LogCapture log;
    KeyValueStore store(file);
    EXPECT_EQ(store.Entries(), (std::map<std::string, std::int32_t>{{"a", 1}, {"b", 2}, {"c", 3}}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("a damaged header and 0 unreadable lines"), std::string::npos)
        << log.Lines()[0];
    EXPECT_TRUE(fs::exists(dir / "progress.store.damaged-1")) << "set aside, not lost";
    ASSERT_TRUE(store.Save());
    // Forgets the report on the damaged file, so the last check hears only the reading of the
    // saved one.
    log.Clear();
    EXPECT_EQ(KeyValueStore(file).Entries().size(), 3u);
    EXPECT_TRUE(log.Lines().empty()) << "written back whole";
  }
}

TEST_F(StoreTest, AFileThatIsThereButCannotBeReadIsNeverWritten) {
  const auto cases = NotFiles({{"a link loop", [](const fs::path& p) { fs::create_symlink(p, p); },
                                "Too many levels of symbolic links"},
                               {"a link to a missing file",
                                [](const fs::path& p) { fs::create_symlink("/media/stick/p", p); },
                                "symbolic link to something that does not exist"}});
  for (const NotAFile& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make(file);
    // symlink_status looks at the link itself and does not follow it. That works for a loop or a
    // missing target, and it would show a link replaced by a regular file.
    const fs::file_type found = fs::symlink_status(file).type();
    cb::LogCapture log;
    HangGuard guard;
    KeyValueStore store(file);
    store.SetInt("CurrentLevel", 2);
    std::string reason;
    EXPECT_FALSE(store.Save(&reason));
    EXPECT_NE(reason.find(file.string()), std::string::npos) << reason;
    EXPECT_NE(store.NotWrittenBecause().find(c.reason), std::string::npos)
        << store.NotWrittenBecause();
    // One line in all, although both the reading and the Save above have failed by now.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(file.string()), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find(c.reason), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("not saved"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(store.ProblemAtStart().find("could not be read"), std::string::npos);
    EXPECT_EQ(fs::symlink_status(file).type(), found) << "left as it is";
    // Nothing is set aside and no temporary file stays behind, unlike with a damaged store.
    EXPECT_EQ(Files(), (std::vector<fs::path>{"progress.store"}));
    EXPECT_EQ(store.GetInt("CurrentLevel"), 2) << "the game plays on";
  }
}

}  // namespace
