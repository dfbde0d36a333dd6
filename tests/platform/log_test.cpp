/*
 * Checks that captures nest: while an inner one lives it takes the lines, and the outer misses
 * them.
 */
#include "platform/log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureCollectsLinesAndNests) {
  cb::LogCapture outer;
  cb::Log("outer line");
  {
    cb::LogCapture inner;
    cb::Log("inner line");
    EXPECT_TRUE(inner.Contains("inner"));
  }
  cb::Log("after");
  ASSERT_EQ(outer.Lines().size(), 2u);
  EXPECT_FALSE(outer.Contains("inner"));
}
