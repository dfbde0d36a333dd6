#include "flow/screen_fader.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/picture_cache.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/window/display.h"
#include "support/finger.h"

using namespace cb;
using cb::testing::kFrame;

namespace {

class Fader : public ::testing::Test, protected cb::testing::Finger {
 protected:
  Fader() : Finger(world) { drawFrames = false; }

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

// Drawn, a scene entered covered stays covered while the copies of its pictures are made (one a
// frame here), but never longer than the fader's limit, and then clears as before.
TEST_F(Fader, ADrawnSceneStaysCoveredWhileItsPicturesAreMadeButNotForLong) {
  SpriteLibrary::SetAssetDir(CHALKBOARD_ASSET_DIR);
  auto display = Display::OpenHeadless(320, 180);
  world.AddSystem(display.get());
  PictureCache& cache = PictureCache::Shared();
  const std::size_t budget = cache.coverPixelBudget;
  cache.coverPixelBudget = 1;
  world.CreateObject("Main Camera")->AddComponent<Camera>();
  auto frameTillClearing = [&] {
    int frames = 0;
    while (fader->a >= 1 && frames < 100) {
      world.Tick(kFrame, true);
      ++frames;
    }
    return frames;
  };
  for (int i = 0; i < 5; ++i) {
    auto* r = world.CreateObject("Box")->AddComponent<SpriteRenderer>();
    r->sprite.name = "shape:rect;w=" + std::to_string(40 + i) + ";h=30;fill=#ff8800;grad=#ffffff";
  }
  EXPECT_EQ(frameTillClearing(), 5) << "one copy a frame, the fade beginning with the last";
  // A mini-game opened under the cover, with more to make than the fader waits for.
  ScreenFader::CoverScreen();
  Wait(2);
  for (int i = 0; i < 60; ++i) {
    auto* r = world.CreateObject("Tile")->AddComponent<SpriteRenderer>();
    r->sprite.name = "shape:rect;w=" + std::to_string(60 + i) + ";h=20;fill=#0088ff;grad=#ffffff";
  }
  ScreenFader::ClearScreen();
  EXPECT_EQ(frameTillClearing(), ScreenFader::kMostFramesHeld + 1);
  Wait(1.3f);
  EXPECT_EQ(fader->a, 0);
  world.RemoveSystem(display.get());
  cache.coverPixelBudget = budget;
}

TEST(FaderMissing, ASceneWithoutAFaderChangesAtOnce) {
  World world;
  EXPECT_EQ(ScreenFader::instance, nullptr);
  EXPECT_EQ(ScreenFader::CoverScreen(), 0);
}

}  // namespace
