/*
 * Exercises the save-file codec in memory and on disk. Sample records go through the encoder, or
 * through the test writer's alternative layouts, and must decode to the same bits, while stored
 * runtime files are compared as canonical text. Truncated streams must be refused with a reason,
 * and a decode that follows a broken one must give the same result as a decode on its own. The
 * disk tests write into a TempFolder and check that a refused write leaves the earlier save
 * readable and that the reason handed back also reaches the log.
 */
#include "core/my_level_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "level_data_layouts.h"
#include "level_data_samples.h"
#include "platform/base/log.h"

namespace cb {
namespace {

using testing_support::CanonicalText;
using testing_support::Layout;
using testing_support::SampleRecords;
using testing_support::TempFolder;

// Uses EXPECT_TRUE because the ASSERT macros need a function returning void; after a failed encode
// the test goes on with whatever `bytes` holds.
std::vector<std::uint8_t> Encode(const MyLevelData& d) {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  EXPECT_TRUE(EncodeLevelData(d, bytes, &reason)) << reason;
  return bytes;
}

TEST(MyLevelData, IsBuiltWithTheFiveSizesInOrder) {
  // The five sizes all differ, so two swapped constructor arguments cannot go unnoticed.
  MyLevelData d(5, 7, 2, 3, 4);
  for (std::size_t size : {d.arrayOfPositionsX.size(), d.arrayOfPositionsY.size(), d.arrayOfPositionsZ.size(),
                           d.arrayOfLocalScaleX.size(), d.arrayOfBaseSortingOrder.size(),
                           d.arrayOfSortingLayerName.size(), d.arrayOfIsAllowToDrag.size(),
                           d.arrayOfActiveStatus.size()})
    EXPECT_EQ(size, 5u);
  EXPECT_EQ(d.arrayOfStructure.size(), 7u);
  EXPECT_EQ(d.arrayOfGeneratorObjectUsed.size(), 2u);
  EXPECT_EQ(d.arrayOfSwitcherObjectsUsed.size(), 3u);
  EXPECT_EQ(d.arrayOfStateChangerObjectsUsed.size(), 4u);
  EXPECT_EQ(d.CameraX, 0.f);
}

TEST(LevelDataFile, EverySampleReadsBackBitForBit) {
  for (const auto& sample : SampleRecords()) {
    SCOPED_TRACE(sample.name);
    std::string reason;
    auto back = DecodeLevelData(Encode(sample.data), &reason);
    ASSERT_TRUE(back) << reason;
    // The canonical text writes floats as their bits, so a NaN matches itself, and a mismatch
    // prints both texts where SameBits only gives false.
    EXPECT_EQ(CanonicalText(*back), CanonicalText(sample.data));
    EXPECT_TRUE(back->SameBits(sample.data));
  }
}

TEST(LevelDataFile, ReaderAcceptsEveryLayoutOfTheSameRecord) {
  // The last entry combines six switches and leaves out arraysBeforeRoot, stringsAtTop and
  // noStringSharing. A new Layout switch is tested only once it has an entry here.
  const Layout layouts[] = {
      {.name = "plain"},
      {.name = "root last", .arraysBeforeRoot = true},
      {.name = "arrays inline", .inlineArrays = true},
      {.name = "BinaryArray for everything", .binaryArrays = true},
      {.name = "metadata repeated", .repeatMetadata = true},
      {.name = "negative structure ids", .negativeStructureIds = true},
      {.name = "library late", .arraysBeforeRoot = true, .libraryBeforeFirstClass = true},
      {.name = "strings after their array", .stringsAtTop = true},
      {.name = "nulls one by one, no sharing", .nullsOneByOne = true, .noStringSharing = true},
      {.name = "all at once", .inlineArrays = true, .binaryArrays = true, .repeatMetadata = true,
       .negativeStructureIds = true, .libraryBeforeFirstClass = true, .nullsOneByOne = true},
  };
  for (const auto& sample : SampleRecords()) {
    for (const auto& layout : layouts) {
      SCOPED_TRACE(std::string(sample.name) + ", " + layout.name);
      std::string reason;
      auto back = DecodeLevelData(testing_support::WriteWithLayout(sample.data, layout), &reason);
      ASSERT_TRUE(back) << reason;
      EXPECT_TRUE(back->SameBits(sample.data));
    }
  }
}

// Files written by Mono's BinaryFormatter through our peer (tests/serializer/peer), kept so that
// the runtime's own layout is checked even where Mono is not installed.
TEST(LevelDataFile, ReadsFilesTheRuntimeWrote) {
  // Each name stands for a pair of fixtures, such as mono_empty.dat and mono_empty.txt. The text
  // is the expected value, so the two must be replaced together.
  const std::string folder = std::string(CHALKBOARD_FIXTURE_DIR) + "/serializer/";
  for (const char* name : {"ordinary", "empty", "null_runs", "non_finite"}) {
    SCOPED_TRACE(name);
    std::string reason;
    auto d = ReadLevelData(folder + "mono_" + name + ".dat", &reason);
    ASSERT_TRUE(d) << reason;
    EXPECT_EQ(CanonicalText(*d), testing_support::ReadText(folder + "mono_" + name + ".txt"));
  }
}

// The reader keeps its pools from one file to the next: a file reads the same whatever was read
// before it, larger, smaller or broken off half-way.
TEST(LevelDataFile, EachFileReadsAsIfAloneWhateverWasReadBefore) {
  const auto& samples = SampleRecords();
  std::vector<std::uint8_t> cut = Encode(samples.back().data);
  cut.resize(cut.size() / 2);
  // The second round lets the first sample follow the last, an order that a single pass would not
  // reach.
  for (int round = 0; round < 2; ++round)
    for (const auto& sample : samples) {
      SCOPED_TRACE(sample.name);
      std::string reason;
      // The half file comes directly before each good one, so the decoder has just given up midway
      // when it must start afresh.
      EXPECT_FALSE(DecodeLevelData(cut, &reason));
      auto back = DecodeLevelData(Encode(sample.data), &reason);
      ASSERT_TRUE(back) << reason;
      EXPECT_TRUE(back->SameBits(sample.data));
    }
}

TEST(LevelDataFile, EveryTruncationIsRejected) {
  // Sample 0 has only four objects and six structure entries. A small record matters here, because
  // one decode per length makes the work grow roughly with the square of the file size.
  auto bytes = Encode(SampleRecords()[0].data);
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    // Declared inside the loop so that a text left from the previous length cannot satisfy the
    // check for an empty reason.
    std::string reason;
    EXPECT_FALSE(DecodeLevelData(std::span(bytes.data(), length), &reason)) << "cut at " << length;
    EXPECT_FALSE(reason.empty());
  }
}

TEST(LevelDataFile, SavingReplacesTheEarlierFile) {
  TempFolder folder;
  const std::string path = folder / "3. Classroom Scene.dat";
  auto samples = SampleRecords();
  std::string reason;
  ASSERT_TRUE(WriteLevelData(path, samples[0].data, &reason)) << reason;
  ASSERT_TRUE(WriteLevelData(path, samples[2].data, &reason)) << reason;
  auto back = ReadLevelData(path, &reason);
  ASSERT_TRUE(back) << reason;
  EXPECT_TRUE(back->SameBits(samples[2].data));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1) << "a temporary file was left";
}

TEST(LevelDataFile, RecordBreakingItsRulesIsNotSavedAndTheEarlierFileStays) {
  struct Case {
    const char* what;
    void (*damage)(MyLevelData&);
    const char* reason;
  };
  // The expected numbers come from sample 0, with four objects and six structure entries: pop_back
  // leaves 3 against 4, and child 6 is one past the last valid index 5. Changing that sample means
  // changing these texts.
  const Case cases[] = {
      {"short y", [](MyLevelData& d) { d.arrayOfPositionsY.pop_back(); },
       "arrayOfPositionsY has 3 entries but arrayOfPositionsX has 4"},
      {"long layer list", [](MyLevelData& d) { d.arrayOfSortingLayerName.emplace_back("x"); },
       "arrayOfSortingLayerName has 5 entries"},
      {"child outside", [](MyLevelData& d) { d.arrayOfStructure[1].childIndex = 6; },
       "arrayOfStructure[1].childIndex is 6, outside 0..5"},
      {"parent below -1", [](MyLevelData& d) { d.arrayOfStructure[2].parentIndex = -2; },
       "arrayOfStructure[2].parentIndex is -2, outside -1..5"},
  };
  TempFolder folder;
  const std::string path = folder / "save.dat";
  const MyLevelData earlier = SampleRecords()[0].data;
  std::string reason;
  ASSERT_TRUE(WriteLevelData(path, earlier, &reason));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts from a fresh copy, so the damage of one case does not carry over into the next.
    MyLevelData d = earlier;
    c.damage(d);
    LogCapture log;
    EXPECT_FALSE(WriteLevelData(path, d, &reason));
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    EXPECT_NE(reason.find(path), std::string::npos) << reason;
    // Must run before the read below, which is handed the same `reason` string.
    EXPECT_TRUE(log.Contains("Save file not written: " + reason));
    auto back = ReadLevelData(path, &reason);
    ASSERT_TRUE(back) << reason;
    EXPECT_TRUE(back->SameBits(earlier));
  }
}

TEST(LevelDataFile, UnreadableFileIsRejectedWithItsName) {
  TempFolder folder;
  std::string reason;
  LogCapture log;
  EXPECT_FALSE(ReadLevelData(folder / "missing.dat", &reason));
  EXPECT_NE(reason.find(folder / "missing.dat"), std::string::npos) << reason;
  EXPECT_FALSE(ReadLevelData(folder.path, &reason)) << "a folder is not a save file";
  EXPECT_NE(reason.find("it is a folder, not a file"), std::string::npos) << reason;
  EXPECT_TRUE(log.Contains("Save file rejected: "));
}

}  // namespace
}  // namespace cb
