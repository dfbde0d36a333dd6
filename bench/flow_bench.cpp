// The scenes at 1280x720 in software: building the launch scene and drawing its first frame
// (the game shows its first frame within 300 ms of launch), a drawn frame of the main menu, the
// loading screen, the selection and each location (the playground with its pool's trash afloat,
// the laboratory with its burner lit and its fan turning) once their art is made (under 8 ms
// each), and a frame of each location in free play without drawing (under 1 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/game_registry.h"
#include "experiments/burner_script.h"
#include "platform/animation/animation_library.h"
#include "platform/animation/animation_system.h"
#include "platform/base/log.h"
#include "platform/loading/scene_loader.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/ui_system.h"
#include "platform/window/display.h"

namespace {

using namespace cb;

constexpr float kFrame = 1.0f / 60.0f;

struct Menus {
  LogCapture log;
  KeyValueStore store;
  std::unique_ptr<Display> display = Display::OpenHeadless(1280, 720);
  SceneLoader loader{CHALKBOARD_ASSET_DIR, nullptr};
  std::unique_ptr<World> world;
  std::unique_ptr<PhysicsWorld> physics;
  UiSystem ui;
  AnimationSystem animation;

  Menus() {
    RegisterEngineTypes();
    RegisterGameTypes();
    AnimationLibrary::SetFolder(std::filesystem::path(CHALKBOARD_ASSET_DIR) / "animations");
    KeyValueStore::SetCurrent(&store);
    store.SetInt("ConsentSet", 0);
  }
  ~Menus() { KeyValueStore::SetCurrent(nullptr); }

  /// A fresh world showing `scene`, with its art made from nothing (as at launch).
  void Open(const char* scene) {
    SpriteLibrary::SetAssetDir(CHALKBOARD_ASSET_DIR);
    physics.reset();
    world.reset();  // the old world goes first, so that the new one is the current world
    world = std::make_unique<World>();
    physics = std::make_unique<PhysicsWorld>(*world);
    for (EngineSystem* s : std::initializer_list<EngineSystem*>{&ui, &animation, display.get()})
      world->AddSystem(s);
    world->sceneBuilder = [this](World& w, const std::string& name) {
      return loader.LoadScene(w, name);
    };
    world->LoadSceneNow(scene);
  }
};

void BM_LaunchSceneToFirstFrame(benchmark::State& state) {
  Menus menus;
  for (auto _ : state) {
    menus.Open("1. Main Menu Scene");
    menus.world->Tick(kFrame, true);
  }
}
BENCHMARK(BM_LaunchSceneToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

/// Frames of `scene` drawn one after another, `seconds` into it (past its entry animation and
/// the fade; the loading screen half-way).
void BM_DrawnFrame(benchmark::State& state, const char* scene, float seconds) {
  Menus menus;
  menus.Open(scene);
  for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i)
    menus.world->Tick(kFrame, i % 30 == 0);
  for (auto _ : state) menus.world->Tick(kFrame, true);
  state.counters["still in the scene"] = menus.world->ActiveSceneName() == scene;
}
BENCHMARK_CAPTURE(BM_DrawnFrame, MainMenu, "1. Main Menu Scene", 5.0f)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawnFrame, Selection, "2. Selection Scene", 3.0f)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawnFrame, Loading, "LoadingScene", 2.0f)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_DrawnFrame, Classroom, "3. Classroom Scene", 10.0f)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawnFrame, LockerRoom, "4. LockerRoom Scene", 10.0f)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawnFrame, Playground, "6. Playground Scene", 8.0f)
    ->Unit(benchmark::kMillisecond);

/// A location's logic alone, in free play after its checklist has flown.
void BM_FreePlayUpdate(benchmark::State& state, const char* scene) {
  Menus menus;
  menus.Open(scene);
  for (int i = 0; i < static_cast<int>(10 / kFrame); ++i) menus.world->Tick(kFrame, false);
  for (auto _ : state) menus.world->Tick(kFrame, false);
  state.counters["still in the scene"] = menus.world->ActiveSceneName() == scene;
}
BENCHMARK_CAPTURE(BM_FreePlayUpdate, Classroom, "3. Classroom Scene")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FreePlayUpdate, LockerRoom, "4. LockerRoom Scene")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FreePlayUpdate, Playground, "6. Playground Scene")
    ->Unit(benchmark::kMicrosecond);

/// The laboratory on a visit after an orderly exit, in free play after its checklist has flown,
/// its burner bubbling and its fan turning: a frame drawn, or its logic alone.
void BM_LaboratoryFrame(benchmark::State& state, bool drawn) {
  Menus menus;
  for (const char* key : {"5. Laboratory Scene", "IsBurnerOn", "Exhaust"})
    menus.store.SetInt(key, 1);
  menus.Open("5. Laboratory Scene");
  for (int i = 0; i < static_cast<int>(8 / kFrame); ++i)
    menus.world->Tick(kFrame, drawn && i % 30 == 0);
  for (auto _ : state) menus.world->Tick(kFrame, drawn);
  const auto* burner = menus.world->FindObjectOfType<BurnerScript>();
  state.counters["burner lit"] = burner && burner->IsBurning();
}
BENCHMARK_CAPTURE(BM_LaboratoryFrame, Drawn, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LaboratoryFrame, Logic, false)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
