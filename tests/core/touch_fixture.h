#pragma once
// A small location for interaction tests: a camera of size 5 on a 1280x720 screen and a
// background of a chosen width; the finger (support/finger.h) plays touches frame by frame.

#include <gtest/gtest.h>

#include "core/camera_controller.h"
#include "core/main_script.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "support/finger.h"

namespace cb::testing {

class TouchFixture : public ::testing::Test, protected Finger {
 protected:
  TouchFixture() : Finger(world) {}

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

  /// Down at `from`, along the screen to `to` in `steps` frames, up there.
  void Drag(Vec2 from, Vec2 to, int steps = 10) { Finger::Drag(from, to, steps); }

  World world;
  SceneObject* background = nullptr;
};

}  // namespace cb::testing
