#pragma once
// The game's own scenes (assets/scenes) in a world with physics, the user interface, animation,
// the advert placeholders and an in-memory store, played frame by frame on the fixed step as a
// child would (support/finger.h): taps on buttons by name, the Back key, waits. Every
// process-wide value the scene flow hands over between scenes starts fresh in each test
// (support/fresh_launch.cpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/camera_controller.h"
#include "core/game_manager.h"
#include "flow/grown_up_gate.h"
#include "flow/loading_scene.h"
#include "flow/main_menu_script.h"
#include "flow/rate_us_script.h"
#include "platform/ads/desktop_ad_backend.h"
#include "platform/animation/animation_system.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/loading/scene_loader.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/services/application.h"
#include "platform/services/network_reachability.h"
#include "platform/services/url_opener.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/key_value_store.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/finger.h"
#include "support/fresh_launch.h"
#include "support/game_content.h"

namespace cb::testing {

class FlowFixture : public ::testing::Test, protected Finger {
 protected:
  FlowFixture() : Finger(world) { drawFrames = false; }

  void SetUp() override {
    Relaunch();
    Random::Seed(7);
    UseGameContent();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dataFolder = std::filesystem::path(::testing::TempDir()) /
                 ("chalkboard_" + std::string(test->test_suite_name()) + "_" + test->name());
    std::filesystem::remove_all(dataFolder);
    DataFolder::Set(dataFolder);
    KeyValueStore::SetCurrent(&store);
    UrlOpener::SetHandler([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    for (EngineSystem* s : std::initializer_list<EngineSystem*>{&ui, &animation, &ads})
      world.AddSystem(s);
    world.sceneBuilder = [this](World& w, const std::string& name) {
      return loader.LoadScene(w, name);
    };
  }

  void TearDown() override {
    UrlOpener::SetHandler(nullptr);
    KeyValueStore::SetCurrent(nullptr);
    DataFolder::Set({});
    std::filesystem::remove_all(dataFolder);
  }

  /// What crosses scenes and launches, back to the values of a fresh launch; no network, so
  /// the advert placeholders and the store's links stay offline.
  static void Relaunch() {
    ResetToFreshLaunch();
    NetworkReachability::Force(false);
  }

  void Open(const std::string& scene) {
    ASSERT_TRUE(world.LoadSceneNow(scene)) << scene;
    Frame();
  }
  /// Frames until the active scene is `scene` and has had its first frame, at most `seconds`;
  /// answers the seconds until the scene changed.
  float WaitForScene(const std::string& scene, float seconds = 12) {
    float waited = 0;
    while (world.ActiveSceneName() != scene && waited < seconds) {
      Frame();
      waited += kFrame;
    }
    EXPECT_EQ(world.ActiveSceneName(), scene);
    Frame();
    return waited;
  }

  SceneObject* Object(const std::string& name) const {
    SceneObject* o = world.FindIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
  template <class T>
  T* Get(const std::string& name) const {
    SceneObject* o = Object(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  bool Active(const std::string& name) const {
    SceneObject* o = Object(name);
    return o && o->ActiveInHierarchy();
  }
  /// A finger's tap in the middle of a user-interface object.
  void Tap(const std::string& name) {
    SceneObject* o = Object(name);
    ASSERT_NE(o, nullptr);
    ASSERT_NE(o->GetComponent<RectTransform>(), nullptr) << name;
    TapUi(*o);
  }
  using Finger::Tap;
  /// The camera panned so that `at` is on the screen; where it shows there.
  Vec2 PanTo(Vec3 at) {
    Transform& cam = Camera::Main()->Owner()->transform;
    const float x = std::clamp(at.x, CameraController::instance->MinimumCameraX(),
                               CameraController::instance->MaximumCameraX());
    cam.SetPosition({x, cam.Position().y, cam.Position().z});
    return OnScreen(at);
  }
  void PressBack() {
    Input::KeyPressed(Key::Escape);
    Frame();
    Input::KeyReleased(Key::Escape);
    Frame();
  }
  /// A grown-up reads the gate's sum and types its answer.
  void PassGrownUpGate() {
    auto* gate = Get<GrownUpGate>("GrownUpGate");
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->IsOpen());
    int a = 0, b = 0;
    ASSERT_EQ(std::sscanf(gate->questionText->text.c_str(), "%d + %d", &a, &b), 2)
        << gate->questionText->text;
    for (char digit : std::to_string(a + b)) Tap(std::string("Key") + digit);
  }
  int Read(const std::string& key) const { return store.GetInt(key); }
  int CountNamed(const std::string& name) const {
    int n = 0;
    for (Transform* root : world.Roots())
      if (root->Owner().name == name && !root->Owner().IsDestroyed()) ++n;
    return n;
  }

  LogCapture log;
  KeyValueStore store;
  std::filesystem::path dataFolder;
  std::vector<std::string> opened;
  SceneLoader loader{CHALKBOARD_ASSET_DIR, nullptr};
  World world;
  PhysicsWorld physics{world};
  UiSystem ui;
  AnimationSystem animation;
  DesktopAdBackend ads;
};

}  // namespace cb::testing
