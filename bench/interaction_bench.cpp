// The drag pipeline in a crowded location: 500 interactables, 100 placement areas.
#include <benchmark/benchmark.h>

#include "core/camera_controller.h"
#include "core/interactable.h"
#include "core/item_mover.h"
#include "core/main_script.h"
#include "core/placing_object_data.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

using namespace cb;

namespace {

struct CrowdedRoom {
  World world;
  // Declared after world because it is built from it; members are destroyed in reverse, so physics
  // goes while the world still exists.
  PhysicsWorld physics{world};
  Camera* camera = nullptr;
  std::vector<Interactable*> items;

  // Gives every sprite the same sorting layer, so only the order number ranks them: the background
  // at 0, the toys at 10 to 16.
  static SpriteRenderer* Sprite(SceneObject* o, Vec2 size, int order) {
    auto* s = o->AddComponent<SpriteRenderer>();
    s->drawMode = DrawMode::Sliced;
    s->size = size;
    s->sortingLayerName = "Default_Layer";
    s->sortingOrder = order;
    return s;
  }

  CrowdedRoom() {
    Screen::SetSize(1280, 720);
    SceneObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    SceneObject* bg = world.CreateObject("Background");
    Sprite(bg, {40, 10}, 0);
    SceneObject* ground = world.CreateObject("Floor");
    ground->tag = "Ground";
    ground->transform.SetPosition({0, -4.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {40, 1};
    std::vector<Ref<Collider>> areas;
    for (int a = 0; a < 100; ++a) {
      SceneObject* shelf = world.CreateObject("Shelf" + std::to_string(a));
      // Inactive until its collider, area and points are filled in, so that activation finds a
      // complete shelf. The toys and the controller below are built the same way.
      shelf->SetActive(false);
      // Five rows of 20, the row coming from integer division. Shelf 45 is column 5, row 2, at
      // (-8.5, 0). Shelves are 1.6 wide and 1.9 apart, so they don't overlap.
      shelf->transform.SetPosition({-18 + (a % 20) * 1.9f, -3 + (a / 20) * 1.5f, 0});
      auto* box = shelf->AddComponent<BoxCollider>();
      box->size = {1.6f, 0.6f};
      box->isTrigger = true;
      auto* area = shelf->AddComponent<PlacingObjectData>();
      for (int p = 0; p < 3; ++p) {
        SceneObject* point = world.CreateObject("Point", &shelf->transform);
        point->transform.SetLocalPosition({-0.5f + p * 0.5f, 0.2f, 0});
        area->arrayOfPoints.emplace_back(point);
      }
      shelf->SetActive(true);
      areas.emplace_back(box);
    }
    for (int i = 0; i < 500; ++i) {
      SceneObject* o = world.CreateObject("Toy" + std::to_string(i));
      o->SetActive(false);
      // Ten rows of 50, spaced wider than the 0.6 toys so that none overlap. Toy 260 is column 10,
      // row 5, at (-10.5, 0).
      o->transform.SetPosition({-18 + (i % 50) * 0.75f, -4 + (i / 50) * 0.8f, 0});
      Sprite(o, {0.6f, 0.6f}, 10 + i % 7);
      o->AddComponent<BoxCollider>()->size = {0.6f, 0.6f};
      auto* item = o->AddComponent<Interactable>();
      // Steps of 7 around the 100 shelves give each toy ten different areas: toy 260 gets 60, 67,
      // 74, 81, 88, 95, 2, 9, 16 and 23.
      for (int k = 0; k < 10; ++k) item->arrayOfAreasToCollideWith.push_back(areas[(i + k * 7) % 100]);
      o->SetActive(true);
      items.push_back(item);
    }
    SceneObject* controller = world.CreateObject("MainScript");
    controller->SetActive(false);
    controller->AddComponent<MainScript>()->bgTransform = bg;
    controller->AddComponent<ItemMover>();
    controller->SetActive(true);
    world.Tick(1.0f / 60);
  }
};

void BM_PickUpInACrowdedRoom(benchmark::State& state) {
  CrowdedRoom room;
  Interactable* toy = room.items[260];
  Vec3 at = toy->Owner()->transform.Position();
  Vec2 screen = room.camera->WorldToScreenPoint(at);
  for (auto _ : state) {
    ItemMover::instance->OnTouchBegin({screen.x, screen.y, 0});
    state.PauseTiming();
    // Back as it was, without a drop resolution.
    ItemMover::selectedItem = nullptr;
    ItemMover::instance->stop = false;
    CameraController::stop = false;
    toy->ResetMe();
    // Position comes last, after ResetMe, so the toy is surely under the fixed touch point again;
    // if it were elsewhere, the next touch would miss it.
    toy->Owner()->transform.SetPosition(at);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PickUpInACrowdedRoom)->Unit(benchmark::kMicrosecond);

void BM_DropResolutionInACrowdedRoom(benchmark::State& state) {
  CrowdedRoom room;
  Interactable* toy = room.items[100];
  Vec3 shelf = room.world.Find("Shelf45")->transform.Position();
  // Toy 100 was given shelves 0, 7 and so on up to 63, which leaves out shelf 45. The last entry
  // is replaced so that the shelf it is dropped on is one it accepts.
  toy->arrayOfAreasToCollideWith.back() = room.world.Find("Shelf45")->GetComponent<Collider>();
  for (auto _ : state) {
    state.PauseTiming();
    // A drop may leave the toy under a new parent and in a new place. Detaching and moving it back
    // makes every timed InteractedWith start from the centre of the shelf.
    toy->Owner()->transform.SetParent(nullptr);
    toy->Owner()->transform.SetPosition(shelf);
    state.ResumeTiming();
    toy->InteractedWith();
  }
}
BENCHMARK(BM_DropResolutionInACrowdedRoom)->Unit(benchmark::kMicrosecond);

void BM_FrameWhileDragging(benchmark::State& state) {
  CrowdedRoom room;
  Vec3 at = room.items[260]->Owner()->transform.Position();
  Vec2 screen = room.camera->WorldToScreenPoint(at);
  // Input is static and outlives the room, so it is cleared first. The press then gets a frame of
  // its own, which leaves the pick-up out of the timed loop.
  Input::Reset();
  Input::PointerDown(screen);
  room.world.Tick(1.0f / 60, false);
  float t = 0;
  for (auto _ : state) {
    Input::BeginFrame();
    t += 0.05f;
    // The pointer circles the pick-up point on an ellipse of 200 by 100 pixels, so it moves every
    // frame yet stays near. One turn takes about 126 frames (2 pi / 0.05).
    Input::PointerMove({screen.x + 200 * std::sin(t), screen.y + 100 * std::cos(t)});
    room.world.Tick(1.0f / 60, false);
  }
  // If the press had missed the toy, the loop would have timed idle frames; this reports an error
  // in place of a misleading figure.
  if (!ItemMover::selectedItem) state.SkipWithError("nothing was being dragged");
}
BENCHMARK(BM_FrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
