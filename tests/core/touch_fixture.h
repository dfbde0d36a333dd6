#pragma once
// A small location for interaction tests: a camera of size 5 on a 1280x720 screen and a
// background of a chosen width, with helpers that play touches frame by frame.

#include <gtest/gtest.h>

#include "core/camera_controller.h"
#include "core/main_script.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

namespace cb::testing {

class TouchFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    Input::Reset();
    Screen::SetSize(1280, 720);
    CameraController::stop = false;
  }
  void TearDown() override { Input::Reset(); }

  /// The camera at (x, 0, -10) and a background `width` units wide centred at x = 0.
  void BuildLocation(float width, float cameraX = 0) {
    SceneObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition({cameraX, 0, -10});
    camera = cam->AddComponent<Camera>();
    background = world.CreateObject("Background");
    auto* sprite = background->AddComponent<SpriteRenderer>();
    sprite->drawMode = DrawMode::Sliced;
    sprite->size = {width, 10};
    SceneObject* dispatcher = world.CreateObject("MainScript");
    dispatcher->SetActive(false);
    dispatcher->AddComponent<MainScript>()->bgTransform = background;
    dispatcher->SetActive(true);
  }

  void Frame() {
    world.Tick(kFrame);
    Input::BeginFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  Vec2 ScreenOf(Vec3 worldPoint) const { return camera->WorldToScreenPoint(worldPoint); }
  void Press(Vec2 screen) {
    Input::PointerDown(screen);
    Frame();
  }
  void MoveTo(Vec2 screen) {
    Input::PointerMove(screen);
    Frame();
  }
  void Release(Vec2 screen) {
    Input::PointerUp(screen);
    Frame();
  }
  /// Press at `from`, move in `steps` frames to `to`, release there.
  void Drag(Vec2 from, Vec2 to, int steps = 10) {
    Press(from);
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
    Release(to);
  }

  World world;
  Camera* camera = nullptr;
  SceneObject* background = nullptr;
};

}  // namespace cb::testing
