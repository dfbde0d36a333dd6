// Saving and restoring a location with 300 saved objects, each in one of 100 areas with points:
// collecting the record, writing the file, reading it back and restoring the scene from it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/interactable.h"
#include "core/main_script.h"
#include "core/placing_object_data.h"
#include "core/state_saver_and_loader.h"
#include "platform/base/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/storage/data_folder.h"

using namespace cb;

namespace {

namespace fs = std::filesystem;
constexpr int kObjects = 300;
constexpr int kAreas = 100;

/// A room of 100 shelves with three points each and 300 objects, one on each point.
struct Room {
  World world;
  PhysicsWorld physics{world};
  StateSaverAndLoader* saver = nullptr;
  fs::path folder = fs::temp_directory_path() / "chalkboard-persistence-bench";

  Room() {
    fs::create_directories(folder);
    DataFolder::Set(folder);
    world.LoadSceneNow("Bench Room");
    SceneObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    SceneObject* saverObject = world.CreateObject("Saver");
    saverObject->SetActive(false);
    saver = saverObject->AddComponent<StateSaverAndLoader>();
    for (int a = 0; a < kAreas; ++a) {
      SceneObject* shelf = world.CreateObject("Shelf" + std::to_string(a));
      shelf->transform.SetPosition({static_cast<float>(a % 10) * 3, static_cast<float>(a / 10), 0});
      shelf->AddComponent<BoxCollider>()->isTrigger = true;
      auto* area = shelf->AddComponent<PlacingObjectData>();
      saver->arrayOfAllObjects.emplace_back(shelf);
      for (int p = 0; p < 3; ++p) {
        SceneObject* point = world.CreateObject("Point", &shelf->transform);
        point->transform.SetLocalPosition({static_cast<float>(p) - 1, 0.3f, 0});
        area->arrayOfPoints.emplace_back(point);
        saver->arrayOfAllObjects.emplace_back(point);
        SceneObject* item = world.CreateObject("Item", &point->transform);
        item->AddComponent<SpriteRenderer>()->sortingLayerName = "Default_Layer";
        item->AddComponent<BoxCollider>();
        auto* interactable = item->AddComponent<Interactable>();
        interactable->arrayOfAreasToCollideWith.emplace_back(shelf->GetComponent<Collider>());
        saver->arrayOfObjectStateToSave.emplace_back(interactable);
        saver->arrayOfAllObjects.emplace_back(item);
      }
    }
    saverObject->SetActive(true);
    world.Tick(1.0f / 60);
  }
  ~Room() {
    DataFolder::Set({});
    fs::remove_all(folder);
  }
};

/// Step by step: collecting the record, turning it into bytes, the file written, the file read,
/// and the scene restored from the record (with the frame that applies the restored sorting).
void BM_Collect(benchmark::State& state) {
  Room room;
  for (auto _ : state) benchmark::DoNotOptimize(room.saver->CollectTheState());
}
BENCHMARK(BM_Collect)->Unit(benchmark::kMicrosecond);

void BM_Encode(benchmark::State& state) {
  Room room;
  MyLevelData data = room.saver->CollectTheState();
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    bytes.clear();
    benchmark::DoNotOptimize(EncodeLevelData(data, bytes, nullptr));
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);

// What SaveTheState does past its log line: the record collected and the file written.
void BM_Save(benchmark::State& state) {
  Room room;
  std::string reason;
  for (auto _ : state)
    if (!WriteLevelData(room.saver->pathName, room.saver->CollectTheState(), &reason))
      state.SkipWithError(reason.c_str());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_Read(benchmark::State& state) {
  Room room;
  std::string reason;
  WriteLevelData(room.saver->pathName, room.saver->CollectTheState(), &reason);
  for (auto _ : state) benchmark::DoNotOptimize(ReadLevelData(room.saver->pathName, &reason));
}
BENCHMARK(BM_Read)->Unit(benchmark::kMicrosecond);

void BM_Restore(benchmark::State& state) {
  Room room;
  LogCapture quiet;
  MyLevelData data = room.saver->CollectTheState();
  for (auto _ : state) {
    benchmark::DoNotOptimize(room.saver->WhyItDoesNotFit(data));
    room.saver->ApplyTheState(data);
    room.world.Tick(1.0f / 60, false);
  }
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMicrosecond);

/// A frame of the same room with nothing restored, to tell the frame from the restore.
void BM_FrameOnly(benchmark::State& state) {
  Room room;
  for (auto _ : state) room.world.Tick(1.0f / 60, false);
}
BENCHMARK(BM_FrameOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
