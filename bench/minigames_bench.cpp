// A frame of the rollercoaster during a ride, at 1280x720 in software: the playground with the
// ride open over it, a rider in the car and the car on its track. Drawn (under 8 ms) and logic
// alone (under 1 ms). Between rides, outside the timing, the next rider is put in the car.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/game_registry.h"
#include "minigames/rollercoaster_script.h"
#include "platform/animation/animation_library.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/loading/scene_loader.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/ui_system.h"
#include "platform/window/display.h"

namespace {

using namespace cb;

constexpr float kFrame = 1.0f / 60.0f;

struct RideOpen {
  LogCapture log;
  KeyValueStore store;
  std::unique_ptr<Display> display = Display::OpenHeadless(1280, 720);
  SceneLoader loader{CHALKBOARD_ASSET_DIR, nullptr};
  std::unique_ptr<World> world = std::make_unique<World>();
  std::unique_ptr<PhysicsWorld> physics = std::make_unique<PhysicsWorld>(*world);
  UiSystem ui;
  AnimationSystem animation;
  RollercoasterScript* ride = nullptr;

  RideOpen() {
    RegisterEngineTypes();
    RegisterGameTypes();
    AnimationLibrary::SetFolder(std::filesystem::path(CHALKBOARD_ASSET_DIR) / "animations");
    SpriteLibrary::SetAssetDir(CHALKBOARD_ASSET_DIR);
    KeyValueStore::SetCurrent(&store);
    for (EngineSystem* s : std::initializer_list<EngineSystem*>{&ui, &animation, display.get()})
      world->AddSystem(s);
    world->sceneBuilder = [this](World& w, const std::string& name) {
      return loader.LoadScene(w, name);
    };
    world->LoadSceneNow("6. Playground Scene");
    Frames(120, false);
    // What the entry does: the ride's clone in front, the camera on it.
    SceneObject* open = loader.InstantiatePrefab(*world, "RollerCoasterObject");
    open->transform.SetPosition({0, 45, 0});
    open->SetActive(true);
    Camera::Main()->Owner()->transform.SetPosition({0, 45, -10});
    ride = open->GetComponent<RollercoasterScript>();
    ride->InitializeGame();
    Frames(40, false);
    ride->StartGame();
    Frames(60, true);
    Board();
  }
  ~RideOpen() {
    for (EngineSystem* s : std::initializer_list<EngineSystem*>{&ui, &animation, display.get()})
      world->RemoveSystem(s);
    KeyValueStore::SetCurrent(nullptr);
  }

  void Frames(int n, bool drawn) {
    for (int i = 0; i < n; ++i) {
      world->Tick(kFrame, drawn);
      Input::BeginFrame();
    }
  }
  bool Riding() const { return ride->car->GetComponent<Animator>()->Enabled(); }
  /// The rider of the waiting car's colour carried into it, and the ride a second in.
  void Board() {
    Camera& camera = *Camera::Main();
    for (const Ref<SceneObject>& rider : ride->myCharacter) {
      if (rider->GetChild(0)->name != ride->car->name) continue;
      Input::PointerDown(camera.WorldToScreenPoint(rider->transform.Position()));
      Frames(1, false);
      Input::PointerMove(camera.WorldToScreenPoint(ride->car->transform.Position()));
      Frames(1, false);
      Input::PointerUp(camera.WorldToScreenPoint(ride->car->transform.Position()));
      Frames(120, false);
      return;
    }
  }
  void KeepRiding(benchmark::State& state) {
    if (Riding()) return;
    state.PauseTiming();
    Frames(90, false);
    Board();
    state.ResumeTiming();
  }
};

void BM_RideDrawn(benchmark::State& state) {
  RideOpen open;
  for (auto _ : state) {
    open.KeepRiding(state);
    open.Frames(1, true);
  }
  state.counters["riding"] = open.Riding();
}
BENCHMARK(BM_RideDrawn)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_RideLogic(benchmark::State& state) {
  RideOpen open;
  for (auto _ : state) {
    open.KeepRiding(state);
    open.Frames(1, false);
  }
  state.counters["riding"] = open.Riding();
}
BENCHMARK(BM_RideLogic)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
