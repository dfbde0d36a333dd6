// Feeds arbitrary bytes to the scene loader as a scene file, with the engine's components
// registered and the game's prefabs at hand. Whatever the bytes, the check answers with problems
// or none: never a crash, a hang, a leak or undefined behaviour; and a second check answers the
// same, so nothing the first one left behind (a cache, a registry, a current world) changes it.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/log.h"
#include "platform/loading/scene_loader.h"
#include "platform/scene/type_registry.h"

namespace fs = std::filesystem;

namespace {

/// A content folder of its own per process: scenes/ holds the input, prefabs/ is the game's.
/// It goes when the process ends.
struct ContentFolder {
  ContentFolder()
      : path(fs::temp_directory_path() / ("chalkboard_scene_fuzz_" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path / "scenes");
    fs::create_directory_symlink(fs::path(CHALKBOARD_ASSET_DIR) / "prefabs", path / "prefabs");
  }
  ~ContentFolder() { fs::remove_all(path); }
  const fs::path path;
};

const fs::path& Content() {
  static const ContentFolder folder;
  return folder.path;
}

/// Generated art and nothing else exists: checking names costs no drawing.
bool SomeAssets(const std::string& kind, const std::string& name) {
  return kind == "sprite" && (name.rfind("emoji:", 0) == 0 || name.rfind("shape:", 0) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cb::RegisterEngineTypes();
  Content();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path file = Content() / "scenes" / "Fuzzed.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  cb::LogCapture quiet;
  cb::SceneLoader loader(Content(), SomeAssets);
  const auto first = loader.CheckFile(file);
  const auto second = loader.CheckFile(file);
  if (first.size() != second.size()) __builtin_trap();
  for (std::size_t i = 0; i < first.size(); ++i)
    if (first[i].ToString() != second[i].ToString()) __builtin_trap();
  return 0;
}
