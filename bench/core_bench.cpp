// The engine core under load: frames, cloning and scene loading at the size of a busy location.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/loading/scene_loader.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/tween.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

using namespace cb;

namespace {

// Turns its object a little on every Update and holds a reference to another object. Update never
// reads buddy; it is there for cloning and loading to carry across.
class Spinner : public Behaviour {
 public:
  float speed = 90;
  Ref<SceneObject> buddy;
  void Update() override {
    Vec3 e = Owner()->transform.LocalEulerAngles();
    // The step uses a fixed 0.016 s and not the frame's own time: at speed 90 each Update adds 90
    // * 0.016 = 1.44 degrees, whatever delta Tick was given. The x and y angles are set to zero
    // each time.
    Owner()->transform.SetLocalEulerAngles({0, 0, e.z + speed * 0.016f});
  }
  CB_REFLECT(Spinner) {
    r.Field("speed", &Spinner::speed);
    r.Field("buddy", &Spinner::buddy);
  }
};

class Counter : public Behaviour {
 public:
  int count = 0;
  void Update() override { ++count; }
  CB_REFLECT(Counter) { r.Field("count", &Counter::count); }
};

/// 1,000 objects under 10 parents, each with two behaviours.
SceneObject* BuildTree(World& world) {
  // With the root and the shelves the tree holds 1 + 10 + 10 * 99 = 1,001 objects. Only the 990
  // books carry behaviours, 1,980 in all.
  SceneObject* root = world.CreateObject("Root");
  for (int p = 0; p < 10; ++p) {
    SceneObject* parent = world.CreateObject("Shelf", &root->transform);
    for (int i = 0; i < 99; ++i) {
      SceneObject* o = world.CreateObject("Book", &parent->transform);
      o->transform.SetLocalPosition({static_cast<float>(i) * 0.1f, 0, 0});
      o->AddComponent<Spinner>()->buddy = parent;
      o->AddComponent<Counter>();
    }
  }
  return root;
}

void BM_FrameOf1000ObjectsWithTweens(benchmark::State& state) {
  World world;
  SceneObject* root = BuildTree(world);
  // Each book has exactly one Counter and the shelves have none, so this list is one entry per
  // book and its size is the number of tweens expected to run.
  auto books = root->GetComponentsInChildren<Counter>();
  float target = 1;
  for (auto _ : state) {
    state.PauseTiming();
    // Every object has one running tween; restart them when they end.
    if (world.Tweens().Count() < books.size()) {
      // The sign flips on each restart, so the books always have a distance to cover: first to y =
      // -1, then to 1. At 0.5 s a tween lasts about 30 frames of 1/60 s.
      target = -target;
      for (Counter* c : books) Tweens::MoveY(c->Owner()->transform, target, 0.5f);
    }
    state.ResumeTiming();
    world.Tick(1.0f / 60.0f, false);
  }
}
BENCHMARK(BM_FrameOf1000ObjectsWithTweens)->Unit(benchmark::kMicrosecond);

void BM_CloneAndDestroy1000ObjectSubtree(benchmark::State& state) {
  World world;
  SceneObject* root = BuildTree(world);
  root->SetActive(false);
  for (auto _ : state) {
    SceneObject* copy = world.Instantiate(*root);
    // Clone, destroy and the frame after them are all timed. Without the Destroy every iteration
    // would leave another 1,001 objects in the world and later ones would measure a larger scene.
    world.Destroy(copy);
    world.Tick(1.0f / 60.0f, false);
  }
}
BENCHMARK(BM_CloneAndDestroy1000ObjectSubtree)->Unit(benchmark::kMicrosecond);

void BM_Load1000ObjectSceneFile(benchmark::State& state) {
  // Both types must be registered before the load, because the file names its components only by
  // the strings "Spinner" and "Counter".
  TypeRegistry::Register<Spinner>();
  TypeRegistry::Register<Counter>();
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "cb-bench-scene";
  fs::create_directories(dir / "scenes");
  nlohmann::json objects = nlohmann::json::array();
  for (int p = 0; p < 10; ++p) {
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < 99; ++i)
      children.push_back({{"id", "b" + std::to_string(p) + "_" + std::to_string(i)},
                          {"name", "Book"},
                          {"position", {i * 0.1, 0, 0}},
                          {"components",
                           {{{"type", "Spinner"}, {"speed", 45}, {"buddy", "s" + std::to_string(p)}},
                            {{"type", "Counter"}}}}});
    // The shelf takes the id that its books name as buddy: shelf 3 is "s3", and its book 17 is
    // "b3_17" with buddy "s3".
    objects.push_back({{"id", "s" + std::to_string(p)}, {"name", "Shelf"}, {"children", children}});
  }
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the loader opens the file.
  std::ofstream(dir / "scenes" / "Big.json") << nlohmann::json{{"objects", objects}}.dump();
  SceneLoader loader(dir, nullptr);
  for (auto _ : state) {
    // A new world for each iteration keeps loads from piling up; building and tearing it down
    // count towards the time.
    World world;
    if (!loader.LoadScene(world, "Big")) state.SkipWithError("the scene did not load");
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_Load1000ObjectSceneFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
