#pragma once
// The sandbox yard (tests/fixtures/sandbox): a small location with a back button, holding the
// game's Sandbox prefab, an item enabler that blocks its tools, and a location controller whose
// task 1 is the sand task. Tools are picked up and carried by a finger frame by frame, as a child
// would.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/game_registry.h"
#include "core/game_manager.h"
#include "core/interactable.h"
#include "core/item_mover.h"
#include "core/touch_fixture.h"
#include "flow/item_enabler.h"
#include "platform/animation/animation_library.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/loading/scene_loader.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/type_registry.h"
#include "platform/storage/key_value_store.h"
#include "sandbox/mold_info_script.h"
#include "sandbox/shovel_collision_script.h"
#include "sandbox/water_pail_handler.h"

namespace cb::testing {

inline const char* const kMolds[] = {"StarMold", "HeartMold", "MoonMold", "FishMold"};

class SandboxYard : public TouchFixture {
 protected:
  void SetUp() override {
    RegisterEngineTypes();
    RegisterGameTypes();
    AnimationLibrary::SetFolder(std::filesystem::path(CHALKBOARD_ASSET_DIR) / "animations");
    KeyValueStore::SetCurrent(&store);
    world.AddSystem(&animation);
    namespace fs = std::filesystem;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    assets = fs::path(::testing::TempDir()) /
             ("chalkboard_sandbox_" + std::string(test->test_suite_name()) + "_" + test->name());
    fs::remove_all(assets);
    fs::create_directories(assets);
    // The yard among the game's own scenes, which its back button leads to.
    fs::create_directories(assets / "scenes");
    for (const fs::path& dir : {fs::path(CHALKBOARD_ASSET_DIR) / "scenes",
                                fs::path(CHALKBOARD_FIXTURE_DIR) / "sandbox" / "scenes"})
      for (const auto& scene : fs::directory_iterator(dir))
        fs::create_symlink(scene.path(), assets / "scenes" / scene.path().filename());
    fs::create_directory_symlink(fs::path(CHALKBOARD_ASSET_DIR) / "prefabs", assets / "prefabs");
    world.sceneBuilder = [this](World& w, const std::string& name) {
      return SceneLoader(assets, nullptr).LoadScene(w, name);
    };
    Open();
  }
  void Open() {
    ASSERT_TRUE(world.LoadSceneNow("Sandbox Yard"));
    camera = Camera::Main();
    Frame();
  }
  void TearDown() override {
    KeyValueStore::SetCurrent(nullptr);
    std::filesystem::remove_all(assets);
  }

  /// The object named `name`, or the path "name/child/..." below it.
  SceneObject* Object(const std::string& name) const {
    const auto slash = name.find('/');
    SceneObject* o = world.FindIncludingInactive(name.substr(0, slash));
    if (o && slash != std::string::npos) o = o->FindChild(name.substr(slash + 1));
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
  Vec3 At(const std::string& name) const { return Object(name)->transform.Position(); }
  bool Active(const std::string& name) const { return Object(name)->ActiveInHierarchy(); }
  bool Draggable(const std::string& name) const {
    return Object(name)->GetComponent<Interactable>()->isAllowToDrag;
  }
  bool Wiggling(const std::string& name) const {
    return Object(name)->GetComponent<Animator>()->Enabled();
  }
  MoldInfoScript& Mold(const std::string& name) const {
    return *Object(name)->GetComponent<MoldInfoScript>();
  }
  ShovelCollisionScript& Scoop() const {
    return *Object("Scoop")->GetComponent<ShovelCollisionScript>();
  }
  WaterPailHandler& Pail() const { return *Object("Pail")->GetComponent<WaterPailHandler>(); }
  float FillHeight(const std::string& mold) const {
    return Object(mold)->GetChild(0)->GetComponent<SpriteRenderer>()->size.y;
  }
  /// The drawn height of the sand shape named `shape`.
  float ShapeHeight(const std::string& shape) const {
    return ShapeArea(shape)->GetComponent<SpriteRenderer>()->size.y;
  }
  SceneObject* ShapeArea(const std::string& shape) const {
    SceneObject* area = Object("Sandbox")->FindChild(shape);
    EXPECT_NE(area, nullptr) << shape;
    return area;
  }

  /// The finger picks up `name` at its middle and carries it in `steps` frames so that its
  /// middle comes to `to` (world units); it stays down.
  void Carry(const std::string& name, Vec3 to, int steps = 20) {
    const Vec3 from = At(name);
    Down(OnScreen(from));
    for (int i = 1; i <= steps; ++i)
      Move(OnScreen(from + (to - from) * (static_cast<float>(i) / steps)));
  }
  void Lift() {
    Input::PointerUp(Input::MousePosition());
    Frames(6);  // the drop resolution runs 0.05 s later
  }
  /// A scoop of sand from the pit, the shovel home again.
  void Dig() {
    Carry("Shovel", At("sand"));
    Lift();
    Wait(2.5f);
  }
  /// The loaded shovel carried to `mold`, poured, and home again.
  void Fill(const std::string& mold) {
    Carry("Shovel", At(mold));
    Lift();
    Wait(2 + Mold(mold).maxSizeY / ShovelCollisionScript::kFillStep * kFrame + 1.5f);
  }
  void FillEveryMold() {
    for (const char* mold : kMolds) {
      Dig();
      Fill(mold);
    }
  }
  void Water(const std::string& mold) {
    Carry("Pail", At(mold));
    Lift();
    Wait(3.5f);
  }
  /// The wet mold carried onto its own shape and turned over there.
  void TurnOver(const std::string& mold) {
    Carry(mold, Mold(mold).shapeArea->transform.Position());
    Lift();
    Wait(2.5f);
  }
  /// A whole round up to the fourth shape; the word bar then opens.
  void MakeFourShapes() {
    FillEveryMold();
    for (const char* mold : kMolds) Water(mold);
    for (const char* mold : kMolds) TurnOver(mold);
    Wait(1.5f);
  }

  KeyValueStore store;
  std::filesystem::path assets;
  PhysicsWorld physics{world};
  AnimationSystem animation;
  LogCapture log;
};

}  // namespace cb::testing
