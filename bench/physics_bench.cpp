// Physics queries and steps in a world of 100, 1,000 and 10,000 static colliders.

#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace {

using namespace cb;

// Leaves a gap of 0.5 between neighbouring unit boxes.
constexpr float kSpacing = 1.5f;

/// Unit boxes on a square grid, `count` of them, the top row at y = 0 and columns from x = 0.
struct Grid {
  // The side is rounded up so that every box fits: 1,000 gives 32, which is 31 full rows and a
  // last row of 8.
  explicit Grid(int count) : side(static_cast<int>(std::ceil(std::sqrt(count)))) {
    Time::SetFixedDeltaTime(0.02f);
    for (int i = 0; i < count; ++i) {
      SceneObject* o = world.CreateObject("box");
      o->transform.SetPosition({(i % side) * kSpacing, -(i / side) * kSpacing, 0});
      o->AddComponent<BoxCollider>();
    }
  }
  int side;
  World world;
  // Must follow world, which it is built from and has to be destroyed before.
  PhysicsWorld physics{world};
};

void OverlapCircle(benchmark::State& state) {
  Grid grid(static_cast<int>(state.range(0)));
  // The centre lies in the gap between two columns, level with a row. For side 10 it is (8.25,
  // -7.5), and radius 1 reaches the boxes at x = 7.5 and x = 9 but no other row, so the answer
  // stays at two boxes for every grid size.
  const Vec2 centre{grid.side / 2 * kSpacing + 0.75f, -grid.side / 2 * kSpacing};
  for (auto _ : state) benchmark::DoNotOptimize(grid.physics.OverlapCircleAll(centre, 1));
}

void RaycastDownAllHits(benchmark::State& state) {
  Grid grid(static_cast<int>(state.range(0)));
  std::size_t hits = 0;
  for (auto _ : state) {
    // Starts above the grid and points down one column, so the boxes in its path grow with the
    // side: 10, 31 (the short last row doesn't reach this column) and 100.
    auto found = grid.physics.RaycastAll({grid.side / 2 * kSpacing, 10}, {0, -1});
    hits = found.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["hits"] = static_cast<double>(hits);
}

void StepWith20DynamicBodies(benchmark::State& state) {
  Grid grid(static_cast<int>(state.range(0)));
  for (int i = 0; i < 20; ++i) {
    SceneObject* o = grid.world.CreateObject("pebble");
    // Small sideways shifts of 0, 0.1 or 0.2 vary where the pebbles land. On side 10 they start in
    // two layers, at y = 2 and 3; on wider grids one layer holds all 20.
    o->transform.SetPosition({(i % grid.side) * kSpacing + 0.1f * (i % 3), 2.0f + i / grid.side, 0});
    o->AddComponent<CircleCollider>()->radius = 0.3f;
    o->AddComponent<RigidBody>();
  }
  for (int i = 0; i < 100; ++i) grid.physics.FixedStep();  // let them land
  for (auto _ : state) grid.physics.FixedStep();
}

/// A dragged object without a body moves every frame; the next query pays for following it.
void MoveOneThenOverlapCircle(benchmark::State& state) {
  Grid grid(static_cast<int>(state.range(0)));
  SceneObject* dragged = grid.world.CreateObject("dragged");
  dragged->AddComponent<BoxCollider>();
  float x = 0;
  for (auto _ : state) {
    // Creeps along the top row and returns to 0 once past 10, so the position differs on every
    // query.
    x = x > 10 ? 0 : x + 0.01f;
    dragged->transform.SetPosition({x, 0.5f, 0});
    benchmark::DoNotOptimize(grid.physics.OverlapCircleAll({x, 0.5f}, 0.1f));
  }
}

BENCHMARK(OverlapCircle)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(RaycastDownAllHits)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(StepWith20DynamicBodies)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(MoveOneThenOverlapCircle)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
