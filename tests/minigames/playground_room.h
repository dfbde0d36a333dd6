#pragma once
// A small playground for its mini-games (tests/fixtures/playground_games): the camera with the
// item enabler, the screen fader, the sound player, a radio the entry silences, a location
// controller holding the playground's three tasks (without a checklist to show, its start soon
// ends in free play), the rollercoaster's entry and template (at y 45) and the garden's entry
// and template (at y -45). The game's own prefabs, art and animations; the finger plays frame
// by frame (support/finger.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "flow/item_enabler.h"
#include "locations/location_script.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_source.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/loading/scene_loader.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/pointer_dispatch.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/finger.h"
#include "support/game_content.h"

namespace cb::testing {

/// Builds under `root` the game's content with the fixture's scenes among its own.
inline void PlaygroundAssets(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  fs::remove_all(root);
  fs::create_directories(root / "scenes");
  const fs::path game(CHALKBOARD_ASSET_DIR);
  const fs::path fixture = fs::path(CHALKBOARD_FIXTURE_DIR) / "playground_games" / "scenes";
  for (const fs::path& folder : {game / "scenes", fixture})
    for (const auto& scene : fs::directory_iterator(folder))
      fs::create_symlink(scene.path(), root / "scenes" / scene.path().filename());
  for (const char* folder : {"prefabs", "sprites", "animations", "sounds"})
    fs::create_directory_symlink(game / folder, root / folder);
}

class PlaygroundRoom : public ::testing::Test, protected Finger {
 protected:
  PlaygroundRoom() : Finger(world) {}

  void SetUp() override {
    Random::Seed(7);
    UseGameContent();
    KeyValueStore::SetCurrent(&store);
    world.AddSystem(&ui);
    world.AddSystem(&animation);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    assets = std::filesystem::path(::testing::TempDir()) / ("chalkboard_playground_" + name);
    PlaygroundAssets(assets);
    world.sceneBuilder = [this](World& w, const std::string& scene) {
      return SceneLoader(assets, nullptr).LoadScene(w, scene);
    };
  }
  void TearDown() override {
    KeyValueStore::SetCurrent(nullptr);
    std::filesystem::remove_all(assets);
  }

  /// Builds the room `scene` and waits for free play.
  void Open(const std::string& scene) {
    ASSERT_TRUE(world.LoadSceneNow(scene)) << scene;
    camera = Camera::Main();
    for (int i = 0; i < 300 && !LocationScript::current->IsInFreePlay(); ++i) Frame();
    ASSERT_TRUE(LocationScript::current->IsInFreePlay());
  }
  /// The entry tapped in free play, and the opening routine over.
  void TapEntry(const char* entry) {
    Tap(Object(entry)->transform.Position());
    Wait(3.5f);
  }

  SceneObject* Object(std::string_view name) const {
    SceneObject* o = world.FindIncludingInactive(std::string(name));
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
  Vec3 At(const SceneObject& o) const { return o.transform.Position(); }
  /// The effects played so far, oldest first (no mixer runs, so nothing ends).
  std::vector<std::string> Effects() const {
    std::vector<std::string> names;
    for (const auto& s : SoundManager::instance->effectSource->Sounding()) names.push_back(s.clip);
    return names;
  }
  int TimesPlayed(std::string_view clip) const {
    auto effects = Effects();
    return static_cast<int>(std::count(effects.begin(), effects.end(), clip));
  }
  std::string Loop() const {
    const AudioSource& loop = *SoundManager::instance->loopSource;
    return loop.IsPlaying() ? loop.clip.name : "";
  }
  /// The clip the voice says now.
  std::string Said() const { return SoundManager::instance->voiceSource->clip.name; }
  float RadioVolume() const { return Object("Radio")->GetComponent<AudioSource>()->volume; }
  bool RoomBlocked() const { return EnableDisableItems::instance->IsBlocked(); }

  KeyValueStore store;
  World world;
  PhysicsWorld physics{world};
  PointerDispatch presses{world, physics};
  UiSystem ui;
  AnimationSystem animation;
  std::filesystem::path assets;
};

}  // namespace cb::testing
