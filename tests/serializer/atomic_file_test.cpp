/*
 * Runs the atomic writer and its stale-file sweep against real files in a temporary folder, then
 * judges them by what is left on disk and by the reason text. Failures come from a fault switch
 * set before a write, or from a folder that does not exist.
 */
#include "platform/serializer/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "level_data_samples.h"

namespace cb {
namespace {

using testing_support::TempFolder;

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// The fault setting outlives a single call, so the destructor puts it back to None even when a
// test leaves the scope early; otherwise later writes would fail too.
struct FaultGuard {
  explicit FaultGuard(AtomicWriteFault f) { SetAtomicWriteFaultForTesting(f); }
  ~FaultGuard() { SetAtomicWriteFaultForTesting(AtomicWriteFault::None); }
};

TEST(AtomicFile, AFailedWriteLeavesTheEarlierFileAndNoTemporary) {
  const std::pair<AtomicWriteFault, const char*> faults[] = {
      {AtomicWriteFault::Create, "creating the temporary file failed"},
      {AtomicWriteFault::Write, "writing failed"},
      {AtomicWriteFault::Sync, "flushing to disk failed"},
      {AtomicWriteFault::Rename, "replacing the earlier file failed"},
  };
  TempFolder folder;
  const std::string path = folder / "save.dat";
  std::string reason;
  ASSERT_TRUE(WriteFileAtomically(path, Bytes("earlier"), &reason)) << reason;
  for (const auto& [fault, step] : faults) {
    SCOPED_TRACE(step);
    {
      FaultGuard guard(fault);
      EXPECT_FALSE(WriteFileAtomically(path, Bytes("the new contents"), &reason));
    }
    // Searching with rfind from position 0 tests for a prefix, so further detail may follow the
    // step's wording.
    EXPECT_EQ(reason.rfind(path + ": " + step, 0), 0u) << reason;
    EXPECT_EQ(testing_support::ReadText(path), "earlier");
    // One entry means save.dat alone; a leftover temporary would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);
  }
  ASSERT_TRUE(WriteFileAtomically(path, Bytes("later"), &reason)) << reason;
  EXPECT_EQ(testing_support::ReadText(path), "later");
}

TEST(AtomicFile, WritingIntoAMissingFolderFailsWithTheFileNamed) {
  TempFolder folder;
  std::string reason;
  EXPECT_FALSE(WriteFileAtomically(folder / "no/such/save.dat", Bytes("x"), &reason));
  EXPECT_NE(reason.find("no/such/save.dat: creating the temporary file failed"), std::string::npos) << reason;
}

TEST(AtomicFile, OnlyTheWritersOwnStaleTemporariesAreRemoved) {
  namespace fs = std::filesystem;
  TempFolder folder;
  // A stale name has some text, then ".tmp-", digits, a dash and digits up to the end.
  const std::vector<std::string> stale = {"progress.store.tmp-4242-0",
                                          "3. Classroom Scene.dat.tmp-1-17"};
  // Near misses: "3x" ends in a letter, "12-" and "--3" lack a number, ".tmp-1-2" has nothing in
  // front, and the last two carry on after the second number.
  const std::vector<std::string> others = {"progress.store",        "progress.store.damaged-1",
                                           "notes.tmp-12-3x",       "save.dat.tmp-12-",
                                           "save.dat.tmp--3",       ".tmp-1-2",
                                           "save.dat.tmp-1-2.keep", "save.dat.tmp-1-2-3"};
  for (const auto& name : stale) testing_support::WriteText(folder / name, "half a save");
  for (const auto& name : others) testing_support::WriteText(folder / name, "keep me");
  // These two names fit the pattern, but a directory and a symlink are not regular files, so the
  // count stays at 2.
  fs::create_directory(folder / "old.dat.tmp-1-2");
  fs::create_symlink(folder / "progress.store", folder / "link.dat.tmp-5-6");

  EXPECT_EQ(RemoveStaleTemporaryFiles(folder.path), 2);
  for (const auto& name : stale) EXPECT_FALSE(fs::exists(folder / name)) << name;
  for (const auto& name : others)
    EXPECT_EQ(testing_support::ReadText(folder / name), "keep me") << name;
  EXPECT_TRUE(fs::is_directory(folder / "old.dat.tmp-1-2"));
  EXPECT_TRUE(fs::is_symlink(folder / "link.dat.tmp-5-6"));
}

}  // namespace
}  // namespace cb
