/*
 * Pins the text of the keys under which progress is stored, and the way stored numbers are read
 * back. Keys built from a name are compared letter by letter with their full text, and the fixed
 * ones against a table. The reading functions get values outside their range as well, since a
 * store can hold any int.
 */
#include "core/progress_keys.h"

#include <limits>
#include <utility>

#include <gtest/gtest.h>

namespace keys = cb::ProgressKeys;

TEST(ProgressKeys, PatternsJoinNamesExactly) {
  // The scene's number, dot and spaces go into the key unchanged. This pattern puts a space before
  // its ending; the locker ones join without any.
  EXPECT_EQ(keys::ActivityComplete("4. LockerRoom Scene"), "4. LockerRoom Scene Activity Complete");
  EXPECT_EQ(keys::InLocker("uniform"), "uniformIsInLocker");
  EXPECT_EQ(keys::LockerCleaned("Locker3"), "Locker3Indicator");
  EXPECT_EQ(keys::LockerDecoration("Locker3", keys::LockerPart::LightAreaAdd1),
            "Locker3LightAreaAdd1");
  EXPECT_EQ(keys::SceneSaved("3. Classroom Scene"), "3. Classroom Scene");
  EXPECT_EQ(keys::Task("Task_Sweep"), "Task_Sweep");
}

TEST(ProgressKeys, AStoredValueIsReadAsTheNearestItsKeyCanHold) {
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  // The top level, 3, is itself allowed: 99 becomes 3 and -7 becomes 0. The two ends of int would
  // show a calculation that overflows.
  const std::pair<int, int> levels[] = {{kMin, 0}, {-7, 0}, {0, 0},   {2, 2},
                                        {3, 3},    {99, 3}, {kMax, 3}};
  for (auto [stored, read] : levels) EXPECT_EQ(keys::LevelIndex(stored, 3), read) << stored;
  // A flag is not simply "not zero": 2 reads as 1, but -1 reads as 0.
  const std::pair<int, int> flags[] = {{kMin, 0}, {-1, 0}, {0, 0}, {1, 1}, {2, 1}, {kMax, 1}};
  for (auto [stored, read] : flags) EXPECT_EQ(keys::Flag(stored), read) << stored;
}

TEST(ProgressKeys, EachOfTheSixLockerDecorationChoicesHasItsKey) {
  using Part = keys::LockerPart;
  // The table is written out because a key does not always follow its enumerator: PaintNumber is
  // stored with a small p.
  const std::pair<Part, const char*> choices[] = {
      {Part::LightArea, "Locker3LightArea"},       {Part::LightArea1, "Locker3LightArea1"},
      {Part::Ornament, "Locker3Ornament"},         {Part::PaintNumber, "Locker3paintNumber"},
      {Part::LightAreaAdd, "Locker3LightAreaAdd"}, {Part::LightAreaAdd1, "Locker3LightAreaAdd1"}};
  for (const auto& [part, key] : choices) EXPECT_EQ(keys::LockerDecoration("Locker3", part), key);
}

// A store on disk holds these spellings: a key respelled here would lose a player's progress.
TEST(ProgressKeys, FixedKeysKeepTheSpellingOfStoresAlreadyWritten) {
  const std::pair<std::string_view, const char*> fixed[] = {
      {keys::kLevelComplete, "LevelComplete"},
      {keys::kCurrentLevel, "CurrentLevel"},
      {keys::kLevelPlayed, "LevelPlayed"},
      {keys::kShowOnce, "ShowOnce"},
      {keys::kCleaningComplete, "CleaningComplete"},
      {keys::kCleaningCompleteForLab, "CleaningCompleteForLab"},
      {keys::kIsBurnerOn, "IsBurnerOn"},
      {keys::kIsWeRated, "IsWeRated"},
      {keys::kConsent, "Consent"},
      {keys::kConsentSet, "ConsentSet"},
      {keys::kStickerSheet, "StickerSheet"}};
  for (const auto& [key, spelling] : fixed) EXPECT_EQ(key, spelling);
}
