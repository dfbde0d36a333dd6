// Frame time of a busy headless scene: 125 to 2,000 sprites (emoji and shapes, one in twenty
// turned), 20 texts and 5 particle effects, at 1280x720 and at 1920x1080. Update and draw are
// measured apart, to show how each grows with the sprites and the screen; so is a screen-wide
// fade over the scene (its cost is the difference from the plain draw at the same size, under
// 1 ms at 1080p) and a screenshot at each setting. The figures to watch are the medians.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/base/random.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/window/display.h"

namespace {

using namespace cb;

constexpr float kFrame = 1.0f / 60.0f;

// Movers, faders and veil are bare pointers to parts of objects the world holds, so they last only
// as long as the world does. Members are destroyed in reverse order: the world goes before ui and
// display.
struct BusyScene {
  std::unique_ptr<Display> display;
  UiSystem ui;
  std::unique_ptr<World> world;
  std::vector<Transform*> movers;
  std::vector<SpriteRenderer*> faders;

  SpriteRenderer* veil = nullptr;
  int sprites, width, height;

  BusyScene(int sprites_, int width_, int height_)
      : sprites(sprites_), width(width_), height(height_) {
    SpriteLibrary::SetAssetDir(CHALKBOARD_ASSET_DIR);
    // Seeded before the first placement is drawn, so a rebuilt scene of the same sprite count gets
    // the same layout and runs can be compared.
    Random::Seed(1);
    display = Display::OpenHeadless(width, height);
    world = std::make_unique<World>();
    world->AddSystem(&ui);
    auto* camera = world->CreateObject("Main Camera")->AddComponent<Camera>();
    camera->forcedAspect = 85.0f / 48.0f;
    auto sprite = [&](const std::string& name, Vec3 at, float scale, int order, float turn = 0) {
      auto* r = world->CreateObject(name)->AddComponent<SpriteRenderer>();
      r->sprite.name = name;
      r->sortingLayerName = "Default_Layer";
      r->sortingOrder = order;
      r->Owner()->transform.SetPosition(at);
      r->Owner()->transform.SetLocalScale({scale, scale, 1});
      r->Owner()->transform.SetEulerAngles({0, 0, turn});
      return r;
    };
    sprite("shape:rect;w=1800;h=1000;fill=#ffe9b3;grad=#f7c873", {0, 0, 0}, 1, -100);
    sprite("shape:rect;w=1800;h=300;fill=#b07b4f;grad=#7a5030", {0, -3.5f, 0}, 1, -99);
    const char* emoji[] = {"🍎", "📚",    "✏️", "🎒",    "🧸", "🌻",       "🐱", "⭐",
                           "🎨", "🧪", "🎈",      "🪣", "🧹", "🖍️", "🍌", "⚽"};
    const char* shapes[] = {"shape:roundrect;w=120;h=80;r=16;fill=#ffcc00;outline=#000000;ow=4",
                            "shape:circle;w=70;fill=#ff6688;outline=#aa2244;ow=5",
                            "shape:ellipse;w=110;h=60;fill=#66aaff;grad=#ffffff",
                            "shape:polygon;n=5;inner=0.45;w=80;fill=#ffd700",
                            "shape:rect;w=90;h=90;fill=#88dd66;outline=#336622;ow=3",
                            "shape:polygon;n=6;w=80;fill=#cc88ff"};
    for (int i = 0; i < sprites; ++i) {
      Vec3 at{Random::Range(-8.5f, 8.5f), Random::Range(-4.5f, 4.5f), 0};
      float scale = Random::Range(0.4f, 0.9f);
      // Only every twentieth sprite draws a turn, from the same random sequence as places and
      // scales, so changing this condition also moves the sprites after it.
      float turn = i % 20 == 0 ? Random::Range(-40.0f, 40.0f) : 0;
      // Odd sprites are emoji and even ones shapes: 7 takes emoji[7], the star, and 8 takes
      // shapes[2], the ellipse.
      std::string name = i % 2 ? std::string("emoji:") + emoji[i % 16] : shapes[i % 6];
      auto* r = sprite(name, at, scale, i, turn);
      // The remainders 0 and 5 keep those that move apart from those that fade. With 500 sprites
      // each group holds 50.
      if (i % 10 == 0) movers.push_back(&r->Owner()->transform);
      if (i % 10 == 5) faders.push_back(r);
    }
    for (int i = 0; i < 5; ++i) {
      auto* fx = world->CreateObject("fx")->AddComponent<ParticleEffect>();
      fx->Owner()->transform.SetPosition({-6.0f + 3 * static_cast<float>(i), -2, 0});
      fx->looping = true;
      fx->emissionRate = 40;
      fx->sortingLayerName = "Drag_Layer";
      if (i % 2) fx->sprite.name = "shape:polygon;n=5;inner=0.45;fill=#ffd700";
      fx->Play();
    }
    // The screen's fade: a plain fill over everything, shown only while it fades.
    veil = sprite("shape:rect;w=2000;h=1200;fill=#000000", {0, 0, 0}, 1, 1000);
    // The order alone would not do: with 2,000 sprites the orders in Default_Layer reach 1999,
    // past the veil's 1000. It goes in the particles' layer instead, with an order to put it above
    // them.
    veil->sortingLayerName = "Drag_Layer";
    veil->Owner()->SetActive(false);
    auto* canvas = world->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 20; ++i) {
      auto* label = world->CreateObject("Label", &canvas->transform);
      auto* r = label->AddComponent<RectTransform>();
      r->anchorMin = r->anchorMax = {0, 1};
      // Five columns and four rows from the top left corner, where down is negative. Label 7 is in
      // column 2, row 1, at (960, -300).
      r->anchoredPosition = {200.0f + 380.0f * static_cast<float>(i % 5),
                             -100.0f - 200.0f * static_cast<float>(i / 5)};
      r->sizeDelta = {360, 80};
      auto* text = label->AddComponent<Text>();
      text->text = "Label number " + std::to_string(i);
      text->color = {0.2f, 0.2f, 0.3f, 1};
    }
    // Settle the particles and make the drawn copies once.
    for (int i = 0; i < 120; ++i) Step();
    // Drawn here, outside any timed loop, so that the first draw's extra work stays out of the
    // figures. The 120 steps before it are two seconds of scene time.
    display->Render(*world);
  }
  // The world was handed the address of ui, so it is taken out while both still exist.
  ~BusyScene() { world->RemoveSystem(&ui); }

  void Step() {
    for (std::size_t i = 0; i < movers.size(); ++i) {
      Vec3 p = movers[i]->Position();
      movers[i]->SetPosition({p.x + (i % 2 ? 0.01f : -0.01f), p.y, 0});
    }
    world->Tick(kFrame, false);
  }
};

/// The scene of the benchmark's arguments (sprites, screen height), built once per setting.
BusyScene& Scene(const benchmark::State& state) {
  // One scene is kept between calls, since the library may run a benchmark function several times
  // for one setting. A benchmark that changes the scene must therefore put it back for the next
  // one.
  static std::unique_ptr<BusyScene> scene;
  const int sprites = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  // Multiplying first keeps the whole-number result exact: 720 gives 1280 and 1080 gives 1920.
  const int width = height * 16 / 9;
  if (!scene || scene->sprites != sprites || scene->height != height) {
    // Without this the new scene would be built while the old one still existed, as the assignment
    // frees the old one only afterwards.
    scene.reset();
    scene = std::make_unique<BusyScene>(sprites, width, height);
  }
  return *scene;
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int height : {720, 1080})
    for (int sprites : {125, 250, 500, 1000, 2000}) b->Args({sprites, height});
  b->ArgNames({"sprites", "height"})->Unit(benchmark::kMillisecond)->Repetitions(3);
  b->ReportAggregatesOnly(true);
}

void BM_Update(benchmark::State& state) {
  BusyScene& s = Scene(state);
  for (auto _ : state) s.Step();
}
BENCHMARK(BM_Update)->Apply(Sizes);

void BM_Draw(benchmark::State& state) {
  BusyScene& s = Scene(state);
  for (auto _ : state) {
    // The update runs off the clock, so each timed draw gets a scene that has moved on but only
    // Render is counted.
    state.PauseTiming();
    s.Step();
    state.ResumeTiming();
    s.display->Render(*s.world);
  }
}
BENCHMARK(BM_Draw)->Apply(Sizes);

// The same frame under a screen-wide fade stepping from clear to black, as between scenes.
void BM_DrawUnderAFade(benchmark::State& state) {
  BusyScene& s = Scene(state);
  s.veil->Owner()->SetActive(true);
  float alpha = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.Step();
    // Alpha climbs by 0.02 to about 0.96 and starts again at 0.02, so the veil is partly
    // see-through in every timed frame.
    alpha = alpha < 0.95f ? alpha + 0.02f : 0.02f;
    s.veil->color.a = alpha;
    state.ResumeTiming();
    s.display->Render(*s.world);
  }
  s.veil->Owner()->SetActive(false);
}
BENCHMARK(BM_DrawUnderAFade)
    ->Args({500, 1080})
    ->ArgNames({"sprites", "height"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Fifty sprites fading at once (a pop-up closing).
void BM_DrawWhileFading(benchmark::State& state) {
  BusyScene& s = Scene(state);
  float alpha = 1;
  for (auto _ : state) {
    state.PauseTiming();
    s.Step();
    // Alpha falls from 0.98 to about 0.04, then one frame is drawn at 1 before it falls again.
    alpha = alpha > 0.05f ? alpha - 0.02f : 1;
    for (SpriteRenderer* r : s.faders) r->color.a = alpha;
    state.ResumeTiming();
    s.display->Render(*s.world);
  }
  for (SpriteRenderer* r : s.faders) r->color.a = 1;
}
BENCHMARK(BM_DrawWhileFading)
    ->Args({500, 720})
    ->ArgNames({"sprites", "height"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_Screenshot(benchmark::State& state) {
  BusyScene& s = Scene(state);
  auto compression = state.range(2) == 0 ? PngCompression::Fast : PngCompression::Small;
  std::string path =
      (std::filesystem::temp_directory_path() / "chalkboard_bench_shot.png").string();
  // Nothing steps the scene here, so the fast and small settings save the same one. Every round
  // writes over the same file, which is removed after the last.
  for (auto _ : state) s.display->SaveScreenshot(path, nullptr, compression);
  state.SetLabel(state.range(2) == 0 ? "fast" : "small");
  std::filesystem::remove(path);
}
BENCHMARK(BM_Screenshot)
    ->Args({500, 720, 0})
    ->Args({500, 720, 1})
    ->ArgNames({"sprites", "height", "small"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
