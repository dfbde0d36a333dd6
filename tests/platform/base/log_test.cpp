/*
 * Checks which of several live captures receives a line: the newest one takes it, and a forwarding
 * one also hands it to the capture before.
 */
#include "platform/base/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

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

TEST(Log, ForwardingCapturePassesLinesOnAndMayEndOutOfOrder) {
  cb::LogCapture base;
  auto forwarding = std::make_unique<cb::LogCapture>(cb::LogCapture::Mode::Forward);
  cb::Log("seen by both");
  {
    cb::LogCapture inner;
    // Ending a capture in the middle must leave `inner` in place and `base` reachable once `inner`
    // ends.
    forwarding.reset();  // ends while a later capture still lives
    cb::Log("seen by inner");
    EXPECT_TRUE(inner.Contains("inner"));
  }
  cb::Log("seen by base");
  EXPECT_THAT(base.Lines(), ::testing::ElementsAre("seen by both", "seen by base"));
}
