/*
 * Plays frames of a world that holds a StoreWriter and watches when the current store reaches the
 * disk. The target folder is missing at first, so writes fail until a test creates it; this shows
 * the single report, the retry interval and the return to normal writing. A store whose path is a
 * fifo is left alone without a word.
 */
#include "platform/storage/store_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>

#include "platform/base/log.h"
#include "platform/storage/key_value_store.h"
#include "support/temp_folder.h"

namespace cb::testing {
namespace {

namespace fs = std::filesystem;

/// A world whose store is written by the store writer; every frame played changes the store.
class StoreWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeyValueStore::SetCurrent(&store);
    world.AddSystem(&writer);
  }
  // The current store is a pointer to a member, so it is cleared before the fixture goes.
  void TearDown() override { KeyValueStore::SetCurrent(nullptr); }
  void Play(double seconds) {
    // Rounds to whole frames of a sixtieth: 62.5 seconds are 3750 ticks.
    for (long i = std::lround(seconds * 60); i > 0; --i) {
      store.SetInt("Played frames", ++frames);
      world.Tick(1.0f / 60.0f);
    }
  }

  TempFolder folder;
  /// Not there yet: writing fails until a test makes it.
  const fs::path later = folder / "later";
  const fs::path file = later / "progress.store";
  LogCapture log;
  KeyValueStore store{file};
  World world;
  StoreWriter writer;
  int frames = 0;
};

TEST_F(StoreWriterTest, AFailingWriteIsReportedOnceAndTriedAgainEveryFiveSeconds) {
  Play(62.5);  // failing from the first frame: tried at 0, 5, ..., 60 seconds
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find(file.string() + ": creating the temporary file failed"),
            std::string::npos)
      << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("tries again every 5 seconds"), std::string::npos)
      << log.Lines()[0];

  fs::create_directory(later);
  // Reaches 64.9 seconds, just short of the try at 65; the next 0.2 seconds pass it.
  Play(2.4);
  EXPECT_FALSE(fs::exists(file)) << "not tried again on every frame";
  Play(0.2);
  ASSERT_TRUE(fs::exists(file)) << "tried again at 65 seconds";
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_NE(log.Lines()[1].find(file.string() + " is written again"), std::string::npos)
      << log.Lines()[1];
  Play(1);
  EXPECT_EQ(KeyValueStore(file).GetInt("Played frames"), frames) << "written on every change again";
}

TEST_F(StoreWriterTest, AStoreThatIsNeverWrittenIsNotTried) {
  fs::create_directory(later);
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  // Assigns into the member, so the pointer given to SetCurrent stays valid.
  store = KeyValueStore(file);
  log.Clear();
  Play(30);
  EXPECT_TRUE(log.Lines().empty()) << "the store said so when it was read: " << log.Lines()[0];
  EXPECT_TRUE(fs::is_fifo(file));
}

}  // namespace
}  // namespace cb::testing
