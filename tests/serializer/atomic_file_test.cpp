#include "platform/serializer/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "level_data_samples.h"

namespace cb {
namespace {

using testing_support::TempFolder;

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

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
    EXPECT_EQ(reason.rfind(path + ": " + step, 0), 0u) << reason;
    EXPECT_EQ(testing_support::ReadText(path), "earlier");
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

}  // namespace
}  // namespace cb
