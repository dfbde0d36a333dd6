// Animators and sounds at the size of a busy location: every prop wiggling its hint animation,
// a few with events, and effects overlapping on the null device.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/animation/animation_library.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/world.h"

using namespace cb;

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class Listener : public Behaviour {
 public:
  int calls = 0;
  void Poke() { ++calls; }
  CB_REFLECT(Listener) { r.Method("Poke", &Listener::Poke); }
};

/// A folder of content made for the benchmark, removed when it ends.
struct Content {
  fs::path folder = fs::temp_directory_path() / "chalkboard-animation-bench";
  Content() {
    fs::create_directories(folder);
    std::ofstream(folder / "wiggle.json") << R"({ "loop": true, "tracks": [
        { "property": "rotation.z", "curve": "smooth", "keys": [[0, 0], [0.25, 8], [0.75, -8], [1, 0]] },
        { "property": "scale", "keys": [[0, 1], [0.5, 1.1], [1, 1]] },
        { "path": "Glow", "property": "alpha", "keys": [[0, 0.2], [0.5, 1], [1, 0.2]] } ],
        "events": [ { "time": 0.5, "call": "Poke" } ] })";
    // A 0.1 s silent clip: effects start and end all the time.
    const std::string wav =
        "RIFF\x44\x03\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0"
        "data\x20\x03\0\0"s;
    std::ofstream(folder / "pop.wav", std::ios::binary) << wav << std::string(800, '\x80');
    AnimationLibrary::SetFolder(folder);
    AudioClipLibrary::SetFolders({folder});
  }
  ~Content() { fs::remove_all(folder); }
};

/// One frame of 300 wiggling props (each with a child whose glow fades) and 20 sound sources
/// playing an overlapping effect every few frames.
void BM_FrameOf300AnimatorsAnd20Sources(benchmark::State& state) {
  Content content;
  AnimationSystem animation;
  AudioSystem audio(AudioSystem::Output::Null);
  World world;
  world.AddSystem(&animation);
  world.AddSystem(&audio);
  for (int i = 0; i < 300; ++i) {
    SceneObject* prop = world.CreateObject("Prop");
    prop->SetActive(false);
    prop->AddComponent<SpriteRenderer>();
    prop->AddComponent<Listener>();
    world.CreateObject("Glow", &prop->transform)->AddComponent<SpriteRenderer>();
    prop->AddComponent<Animator>()->clips = {AnimationRef{{"wiggle"}}};
    prop->SetActive(true);
  }
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 20; ++i)
    sources.push_back(world.CreateObject("Sound")->AddComponent<AudioSource>());
  const AudioClipRef pop{{"pop"}};
  long frame = 0;
  for (auto _ : state) {
    if (++frame % 4 == 0)
      for (AudioSource* s : sources) s->PlayOneShot(pop);
    world.Tick(1.0f / 60.0f, false);
  }
  state.counters["sounding"] = static_cast<double>(sources.front()->OneShotCount());
}
BENCHMARK(BM_FrameOf300AnimatorsAnd20Sources)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
