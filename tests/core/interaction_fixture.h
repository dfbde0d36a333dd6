#pragma once
// The interaction test location (tests/fixtures/interaction): a wide room with a floor, a shelf
// with three points, a full shelf beside it, a basket without points, a bin that swallows what
// it gets, a rug sorted by height, and a few objects, a tool among them. Touches are played
// frame by frame as a child's finger would.

#include <gtest/gtest.h>

#include "app/game_registry.h"
#include "core/camera_controller.h"
#include "core/interactable.h"
#include "core/item_mover.h"
#include "core/main_script.h"
#include "core/placing_object_data.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/physics/physics_world.h"
#include "platform/scene_loader.h"
#include "platform/screen.h"
#include "platform/sprite_renderer.h"
#include "platform/type_registry.h"
#include "platform/world.h"

namespace cb::testing {

class InteractionFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    Input::Reset();
    Screen::SetSize(1280, 720);
    CameraController::stop = false;
    ItemMover::selectedItem = nullptr;
    RegisterEngineTypes();
    RegisterGameTypes();
    SceneLoader loader(std::string(CHALKBOARD_FIXTURE_DIR) + "/interaction", nullptr);
    std::vector<SceneProblem> problems;
    ASSERT_TRUE(loader.LoadScene(world, "Interaction", &problems))
        << (problems.empty() ? "" : problems[0].ToString());
    camera = Camera::Main();
    Frame();  // Start everything
  }
  void TearDown() override {
    Input::Reset();
    Input::SetPointerOverUiQuery(nullptr);
  }

  void Frame() {
    world.Tick(kFrame);
    Input::BeginFrame();
  }
  void Wait(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) Frame();
  }
  Vec2 Screen(Vec3 worldPoint) const { return camera->WorldToScreenPoint(worldPoint); }
  void Press(Vec3 at) {
    Input::PointerDown(Screen(at));
    Frame();
  }
  void MoveTo(Vec3 at) {
    Input::PointerMove(Screen(at));
    Frame();
  }
  void Release(Vec3 at) {
    Input::PointerUp(Screen(at));
    Frame();
  }
  /// A child's drag: down at `from`, along to `to` in ten moves, up there.
  void Drag(Vec3 from, Vec3 to) {
    Press(from);
    for (int i = 1; i <= 10; ++i) MoveTo(Vec3::Lerp(from, to, i / 10.0f));
    Release(to);
  }

  SceneObject* Object(const char* name) const {
    SceneObject* o = world.FindIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
  Interactable* Item(const char* name) const { return Object(name)->GetComponent<Interactable>(); }
  PlacingObjectData* Area(const char* name) const {
    return Object(name)->GetComponent<PlacingObjectData>();
  }
  Vec3 At(const char* name) const { return Object(name)->transform.Position(); }

  World world;
  PhysicsWorld physics{world};
  Camera* camera = nullptr;
};

inline void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace cb::testing
