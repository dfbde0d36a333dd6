/*
 * Simulated swipes pan the camera, and the tests read back its x position. Each test first calls
 * `Build`, which lays out a background of the given width and runs one frame, because the limits
 * are not known before it. `CameraController::stop` and the interface query are static, so a test
 * that sets one also resets it.
 */
#include "core/camera_controller.h"

#include "touch_fixture.h"

using namespace cb;

namespace {

class CameraControllerTest : public cb::testing::TouchFixture {
 protected:
  void Build(float backgroundWidth) {
    BuildLocation(backgroundWidth);
    controller = world.CreateObject("CameraController")->AddComponent<CameraController>();
    Frame();  // Start computes the limits
  }
  float CameraX() const { return camera->Owner()->transform.Position().x; }
  CameraController* controller = nullptr;
};

TEST_F(CameraControllerTest, TheSceneFollowsTheFingerSidewaysOnly) {
  Build(30);
  // Half the visible width is 5 * 16 / 9.
  EXPECT_NEAR(controller->MinimumCameraX(), 8.8889f - 15, 1e-3);
  EXPECT_NEAR(controller->MaximumCameraX(), 15 - 8.8889f, 1e-3);
  // 72 pixels are one world unit here: a swipe of 144 pixels to the left moves 2 units right.
  Drag({640, 360}, {496, 200});
  EXPECT_NEAR(CameraX(), 2, 1e-3);
  EXPECT_FLOAT_EQ(camera->Owner()->transform.Position().y, 0);
  EXPECT_FLOAT_EQ(camera->Owner()->transform.Position().z, -10);
}

// The first swipe is 1200 / 72, about 16.7 units, far past the limit of 6.1, so the camera has to
// be clamped.
TEST_F(CameraControllerTest, StopsAtBothEdgesOfTheBackground) {
  Build(30);
  Drag({1200, 360}, {0, 360});
  EXPECT_NEAR(CameraX(), controller->MaximumCameraX(), 1e-3);
  Drag({0, 360}, {1280, 360});
  Drag({0, 360}, {1280, 360});
  EXPECT_NEAR(CameraX(), controller->MinimumCameraX(), 1e-3);
}

// With width 10 the limits cross: the minimum is 8.89 - 5 = 3.89 and the maximum -3.89. The camera
// may rest at either one, but not between them.
TEST_F(CameraControllerTest, ABackgroundNarrowerThanTheViewPinsTheCamera) {
  Build(10);
  EXPECT_GT(controller->MinimumCameraX(), controller->MaximumCameraX());
  Drag({640, 360}, {600, 360});
  float x = CameraX();
  EXPECT_TRUE(std::abs(x - controller->MinimumCameraX()) < 1e-3 ||
              std::abs(x - controller->MaximumCameraX()) < 1e-3);
}

TEST_F(CameraControllerTest, NoPanningFromTheInterfaceOrWhileStopped) {
  Build(30);
  Input::SetPointerOverUiQuery([](Vec2) { return true; });
  Drag({640, 360}, {300, 360});
  EXPECT_FLOAT_EQ(CameraX(), 0);
  Input::SetPointerOverUiQuery(nullptr);
  CameraController::stop = true;
  Drag({640, 360}, {300, 360});
  EXPECT_FLOAT_EQ(CameraX(), 0);
  CameraController::stop = false;
}

// The pan is measured from the start of the swipe: (640 - 496) / 72 = 2 units. The move ignored
// during the stop is therefore made up by the next one, even though the finger has not moved
// since.
TEST_F(CameraControllerTest, ASwipeHeldByStopResumesFromItsStart) {
  Build(30);
  Down(Vec2{640, 360});
  Move(Vec2{568, 360});
  EXPECT_NEAR(CameraX(), 1, 1e-3);
  CameraController::stop = true;
  Move(Vec2{496, 360});
  EXPECT_NEAR(CameraX(), 1, 1e-3);
  CameraController::stop = false;
  Move(Vec2{496, 360});
  EXPECT_NEAR(CameraX(), 2, 1e-3);
  Up(Vec2{496, 360});
}

}  // namespace
