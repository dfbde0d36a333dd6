#include "flow/screen_fader.h"

#include <gtest/gtest.h>

#include "platform/time.h"
#include "platform/world.h"

using namespace cb;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Fader : public ::testing::Test {
 protected:
  void TearDown() override { Time::SetTimeScale(1); }
  void Wait(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i)
      world.Tick(kFrame, false);
  }
  World world;
  ScreenFader* fader = world.CreateObject("ScreenFader")->AddComponent<ScreenFader>();
};

TEST_F(Fader, StartsCoveredAndClearsInOneAndAQuarterSecondsOfRealTime) {
  EXPECT_EQ(ScreenFader::instance, fader);
  EXPECT_EQ(fader->a, 1);
  Time::SetTimeScale(0);  // a pop-up paused the game: the screen still clears
  Wait(0.625f);
  EXPECT_NEAR(fader->a, 0.5f, 0.02f);
  Wait(0.7f);
  EXPECT_EQ(fader->a, 0);
}

TEST_F(Fader, CoveringAnswersTheSecondsToWaitAndClampsAtOpaque) {
  Wait(2);
  EXPECT_FLOAT_EQ(ScreenFader::CoverScreen(), 0.8f);
  EXPECT_EQ(fader->FadingDirection, 1);
  Wait(0.8f);
  EXPECT_NEAR(fader->a, 0.64f, 0.02f) << "the scene changes before the screen is fully covered";
  Wait(1);
  EXPECT_EQ(fader->a, 1);
  fader->sceneLoaded(-1);
  EXPECT_EQ(fader->FadingDirection, -1);
}

TEST(FaderMissing, ASceneWithoutAFaderChangesAtOnce) {
  World world;
  EXPECT_EQ(ScreenFader::instance, nullptr);
  EXPECT_EQ(ScreenFader::CoverScreen(), 0);
}

}  // namespace
