#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/game_registry.h"
#include "platform/data_folder.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene_loader.h"
#include "platform/time.h"
#include "platform/type_registry.h"
#include "platform/world.h"

namespace cb {

namespace {
/// The scene opened at launch.
constexpr const char* kLaunchScene = "Showcase";

/// Writes the store at the end of every frame in which it changed.
class StoreWriter final : public EngineSystem {
 public:
  void EndOfFrame() override { KeyValueStore::Current().Save(); }
};

bool AssetExists(const std::string& kind, const std::string& name) {
  (void)kind;
  return !name.empty();
}
}  // namespace

std::string AssetDir() {
  if (const char* dir = std::getenv("CHALKBOARD_ASSETS"); dir && *dir) return dir;
  return CHALKBOARD_ASSET_DIR;
}

int CheckScenes(const std::string& assetDir) {
  RegisterEngineTypes();
  RegisterGameTypes();
  SceneLoader loader(assetDir, AssetExists);
  auto problems = loader.CheckAll();
  for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.ToString().c_str());
  return static_cast<int>(problems.size());
}

int RunGame(const Options& options) {
  RegisterEngineTypes();
  RegisterGameTypes();
  const std::string assetDir = AssetDir();
  SceneLoader loader(assetDir, AssetExists);
  // Broken content never starts: the same report as --check-scenes.
  if (auto problems = loader.CheckAll(); !problems.empty()) {
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.ToString().c_str());
    std::fprintf(stderr, "chalkboard: %zu problems in the scene files under %s; not starting\n",
                 problems.size(), assetDir.c_str());
    return 1;
  }

  DataFolder::Set(options.dataDir);
  KeyValueStore store;
  if (!DataFolder::Path().empty()) store = KeyValueStore(DataFolder::Path() / "progress.store");
  KeyValueStore::SetCurrent(&store);
  Random::Seed(options.seed);
  Input::Reset();

  World world;
  StoreWriter storeWriter;
  world.AddSystem(&storeWriter);
  world.sceneBuilder = [&loader](World& w, const std::string& name) {
    return loader.LoadScene(w, name);
  };
  const std::string firstScene = options.scene.empty() ? kLaunchScene : options.scene;
  int status = 0;
  if (!world.LoadSceneNow(firstScene)) {
    std::fprintf(stderr, "chalkboard: the scene '%s' couldn't be loaded\n", firstScene.c_str());
    status = 1;
  } else {
    if (!options.headless)
      Log("No window yet: running headless");
    const long frames = options.frames > 0 ? options.frames : 600;
    for (long f = 0; f < frames; ++f) {
      Input::BeginFrame();
      world.Tick(options.fixedDt, options.drawEveryFrame);
    }
  }
  store.Save();
  KeyValueStore::SetCurrent(nullptr);
  return status;
}

}  // namespace cb
