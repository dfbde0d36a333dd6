// Making drawn copies, which a scene's first frames do for every picture it shows: shapes drawn
// at a 1080p screen's sizes (a backdrop, a panel, a star, a hill), emoji resampled up and
// pictures down, words tinted, and a layered picture composed. Each is timed from nothing, as
// when the copy is first asked for; the figures are per copy.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/render/picture_cache.h"
#include "platform/render/sprite_library.h"

namespace {

using namespace cb;

const Sprite& Named(const std::string& name) {
  static bool ready = (SpriteLibrary::SetAssetDir(CHALKBOARD_ASSET_DIR), true);
  (void)ready;
  const Sprite* sprite = SpriteLibrary::Get(name);
  if (!sprite) std::abort();
  return *sprite;
}

void BM_Copy(benchmark::State& state, const char* name, int width, int height, std::uint32_t tint) {
  const Sprite& sprite = Named(name);
  if (width == 0) width = sprite.Width(), height = sprite.Height();
  for (auto _ : state) {
    PictureCache cache;
    benchmark::DoNotOptimize(cache.Get(sprite, {sprite.serial, width, height, false, false, tint}));
  }
  state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK_CAPTURE(BM_Copy, Backdrop, "shape:rect;w=1800;h=1000;fill=#7fd0ff;grad=#d9f4ff", 1944,
                  1080, 0xffffffff)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Copy, Panel,
                  "shape:roundrect;w=1800;h=1020;r=60;fill=#bfe8ff;grad=#fff4c2;outline=#ffffff;ow=14",
                  1944, 1102, 0xffffffff)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Copy, Star,
                  "shape:polygon;w=230;h=230;n=14;inner=0.76;fill=#ffd23f;outline=#ffab00;ow=5",
                  248, 248, 0xffffffff)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Copy, Hill, "shape:ellipse;w=900;h=320;fill=#a5e887", 972, 346, 0xffffffff)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Copy, EmojiUp, "emoji:🎨", 323, 304, 0xffffffff)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Copy, PictureDown, "puzzle_picture_1", 448, 300, 0xffffffff)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Copy, WordsTinted, "text:Pick a picture!;size=96;color=#ffffff", 0, 0,
                  0xff5a3e1b)
    ->Unit(benchmark::kMillisecond);

// A layered picture composed from its layers, the emoji among them made too (a puzzle's
// picture, before it is cut).
void BM_Compose(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    SpriteLibrary::SetAssetDir(CHALKBOARD_ASSET_DIR);
    state.ResumeTiming();
    benchmark::DoNotOptimize(SpriteLibrary::Get("puzzle_picture_1"));
  }
}
BENCHMARK(BM_Compose)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
