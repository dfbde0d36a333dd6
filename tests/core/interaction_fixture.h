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
#include "platform/input/input.h"
#include "platform/loading/scene_loader.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "touch_fixture.h"

namespace cb::testing {

class InteractionFixture : public TouchFixture {
 protected:
  void SetUp() override {
    RegisterEngineTypes();
    RegisterGameTypes();
    SceneLoader loader(std::string(CHALKBOARD_FIXTURE_DIR) + "/interaction", nullptr);
    std::vector<SceneProblem> problems;
    ASSERT_TRUE(loader.LoadScene(world, "Interaction", &problems))
        << (problems.empty() ? "" : problems[0].ToString());
    camera = Camera::Main();
    Frame();  // Start everything
  }
  void TearDown() override { Input::SetPointerOverUiQuery(nullptr); }

  /// A child's drag: down at `from`, along to `to` in ten moves, up there.
  void Drag(Vec3 from, Vec3 to) { TouchFixture::Drag(OnScreen(from), OnScreen(to)); }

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

  PhysicsWorld physics{world};
};

inline void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace cb::testing
