#include "core/progress_keys.h"

#include <gtest/gtest.h>

namespace keys = cb::ProgressKeys;

TEST(ProgressKeys, PatternsJoinNamesExactly) {
  EXPECT_EQ(keys::ActivityComplete("4. LockerRoom Scene"), "4. LockerRoom Scene Activity Complete");
  EXPECT_EQ(keys::InLocker("uniform"), "uniformIsInLocker");
  EXPECT_EQ(keys::LockerCleaned("Locker3"), "Locker3Indicator");
  EXPECT_EQ(keys::LockerDecoration("Locker3", "LightAreaAdd1"), "Locker3LightAreaAdd1");
  EXPECT_EQ(keys::SceneSaved("3. Classroom Scene"), "3. Classroom Scene");
  EXPECT_EQ(keys::Task("Task_Sweep"), "Task_Sweep");
}
