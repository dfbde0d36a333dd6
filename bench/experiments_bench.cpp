// A frame of the paper volcano while it erupts, headless at 1280x720: the painted cone with the
// flask inside, every foam and lava effect of its crater running, the room's sound player and
// fader about. Logic and drawing are measured apart; the goals are 1 ms and 8 ms (medians).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/game_registry.h"
#include "core/game_manager.h"
#include "experiments/volcano_experiment_script.h"
#include "platform/animation/animation_library.h"
#include "platform/animation/animation_system.h"
#include "platform/base/random.h"
#include "platform/loading/scene_loader.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/ui_system.h"
#include "platform/window/display.h"

namespace {

using namespace cb;
namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

struct Eruption {
  KeyValueStore store;
  std::unique_ptr<Display> display;
  UiSystem ui;
  AnimationSystem animation;
  std::unique_ptr<World> world;
  std::unique_ptr<PhysicsWorld> physics;
  std::vector<ParticleEffect*> foam;

  Eruption() {
    RegisterEngineTypes();
    RegisterGameTypes();
    SpriteLibrary::SetAssetDir(CHALKBOARD_ASSET_DIR);
    AnimationLibrary::SetFolder(fs::path(CHALKBOARD_ASSET_DIR) / "animations");
    KeyValueStore::SetCurrent(&store);
    Random::Seed(1);
    display = Display::OpenHeadless(1280, 720);
    world = std::make_unique<World>();
    physics = std::make_unique<PhysicsWorld>(*world);
    world->AddSystem(&ui);
    world->AddSystem(&animation);
    SceneObject* cam = world->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition({0, 45, -10});
    cam->AddComponent<Camera>()->SetAspect(GameManager::cameraAspect);
    const SceneLoader loader{CHALKBOARD_ASSET_DIR, nullptr};
    loader.InstantiatePrefab(*world, "ScreenFader");
    loader.InstantiatePrefab(*world, "SoundManager");
    SceneObject* pop = loader.InstantiatePrefab(*world, "VolcanoExperiment");
    pop->transform.SetPosition({0, 45, 0});
    pop->SetActive(true);
    world->Tick(kFrame, false);
    auto* volcano = pop->GetComponent<VolcanoExperimentScript>();
    // Where the experiment stands when the foam comes: the sheet gone, the cone painted, the
    // flask inside it and every effect of the crater playing.
    volcano->cardboard->transform.SetPosition({-10, 45, 0});
    volcano->ColorVolcano();
    Transform& flask = volcano->flask->transform;
    flask.SetPosition(volcano->volcanoColored->GetChild(1)->transform.Position() +
                      Vec3{0, -1.9f, 0});
    flask.SetLocalScale({0.5f, 0.5f, 1});
    for (ParticleEffect* effect :
         volcano->volcanoColored->GetComponentsInChildren<ParticleEffect>(true)) {
      effect->Play();
      foam.push_back(effect);
    }
    // The foam at its fullest, and the drawn copies made once.
    for (int i = 0; i < 180; ++i) world->Tick(kFrame, false);
    display->Render(*world);
  }
  ~Eruption() {
    world->RemoveSystem(&ui);
    world->RemoveSystem(&animation);
    KeyValueStore::SetCurrent(nullptr);
  }
};

Eruption& Scene() {
  static Eruption scene;
  return scene;
}

/// How many foam and lava particles are in the air.
double Particles(const Eruption& s) {
  int count = 0;
  for (const ParticleEffect* effect : s.foam) count += effect->ParticleCount();
  return count;
}

void BM_EruptionLogic(benchmark::State& state) {
  Eruption& s = Scene();
  for (auto _ : state) s.world->Tick(kFrame, false);
  state.counters["particles"] = Particles(s);
}
BENCHMARK(BM_EruptionLogic)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_EruptionDraw(benchmark::State& state) {
  Eruption& s = Scene();
  for (auto _ : state) {
    state.PauseTiming();
    s.world->Tick(kFrame, false);
    state.ResumeTiming();
    s.display->Render(*s.world);
  }
  state.counters["particles"] = Particles(s);
}
BENCHMARK(BM_EruptionDraw)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
