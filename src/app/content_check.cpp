#include "app/content_check.h"

#include <cstdio>
#include <filesystem>
#include <map>

#include "app/touch_targets.h"
#include "core/progress_keys.h"
#include "flow/scene_catalogue.h"
#include "locations/location_script.h"
#include "platform/animation/animation_library.h"
#include "platform/loading/scene_loader.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/world.h"

namespace cb {

namespace {

namespace fs = std::filesystem;

/// Task flags are stored under their task row's name: two rows of one name, in one location or
/// in two, share one flag, and finishing one ticks the other. The checklist prefab names its
/// rows "Task0" to "Task2", so a location that keeps them shares its tasks with another.
class TaskKeys {
 public:
  void Inspect(const fs::path& file, const std::vector<SceneObject*>& roots,
               const SceneLoader::Reporter& report) {
    const std::string scene = file.stem().string();
    for (SceneObject* root : roots)
      for (LocationScript* location : root->GetComponentsInChildren<LocationScript>(true))
        for (std::size_t i = 0; i < location->checkListTask.size(); ++i)
          if (SceneObject* task = location->checkListTask[i].Get()) Claim(scene, i, *task, report);
  }

 private:
  struct Owner {
    std::string scene;
    std::size_t task;
  };
  void Claim(const std::string& scene, std::size_t i, const SceneObject& task,
             const SceneLoader::Reporter& report) {
    const std::string key = ProgressKeys::Task(task.name);
    const auto [owner, isNew] = owners.try_emplace(key, Owner{scene, i});
    if (isNew) return;
    const std::string& other = owner->second.scene;
    report(task, "task " + std::to_string(i) + " has the task key '" + key + "' of task " +
                     std::to_string(owner->second.task) + " of " +
                     (other == scene ? std::string("this location") : "'" + other + "'") +
                     ": each task needs a name of its own");
  }
  std::map<std::string, Owner> owners;
};

/// The scenes the game opens by name or number that are not there.
void MissingCatalogueScenes(const SceneLoader& loader, std::vector<std::string>& problems) {
  const fs::path scenes = loader.AssetDir() / "scenes";
  if (std::error_code failed; !fs::is_directory(scenes, failed)) return;  // reported already
  auto require = [&](std::string_view name, const std::string& role) {
    if (!loader.HasScene(name))
      problems.push_back((scenes / (std::string(name) + ".json")).string() +
                         ": missing: the game opens this scene (" + role + ")");
  };
  for (std::size_t i = 0; i < SceneCatalogue::kNumbered.size(); ++i)
    require(SceneCatalogue::kNumbered[i], "scene number " + std::to_string(i));
  require(SceneCatalogue::kLoading, "the loading screen between scenes");
}

/// The problems of the sprite and animation definitions, which every scene may use.
void DefinitionProblems(std::vector<std::string>& problems) {
  for (const auto& p : SpriteLibrary::DefinitionProblems()) problems.push_back(p);
  for (const auto& p : AnimationLibrary::CheckAll()) problems.push_back(p);
}

}  // namespace

std::vector<std::string> ContentProblems(const SceneLoader& loader) {
  std::vector<std::string> problems;
  TaskKeys tasks;
  const auto found = loader.CheckAll(
      [&tasks](const fs::path& file, const std::vector<SceneObject*>& roots,
               const SceneLoader::Reporter& report) { tasks.Inspect(file, roots, report); });
  for (const auto& p : found) problems.push_back(p.ToString());
  MissingCatalogueScenes(loader, problems);
  DefinitionProblems(problems);
  return problems;
}

std::vector<std::string> LaunchProblems(const SceneLoader& loader, std::string_view scene,
                                        std::string_view fallback) {
  std::vector<std::string> problems;
  for (std::string_view name : {scene, fallback}) {
    if (!loader.HasScene(name) || (name == fallback && fallback == scene)) continue;
    for (const auto& p : loader.CheckFile(loader.AssetDir() / "scenes" / (std::string(name) + ".json")))
      problems.push_back(p.ToString());
  }
  MissingCatalogueScenes(loader, problems);
  DefinitionProblems(problems);
  return problems;
}

std::vector<std::string> ContentWarnings(const SceneLoader& loader) {
  std::vector<std::string> warnings;
  for (std::string_view name : SceneCatalogue::kAll) {
    const std::string scene(name);
    // Built, not played: the sizes are the authored ones, and nothing is read or written.
    World world;
    PhysicsWorld physics(world);
    if (!loader.LoadScene(world, scene)) continue;
    for (const auto& small : TouchTargets::TooSmall(world)) {
      char size[64];
      std::snprintf(size, sizeof size, "%.2f x %.2f", small.width, small.height);
      warnings.push_back("warning: " + scene + ": " + small.path + " can be touched on only " +
                         size + " world units; a small finger needs " +
                         std::to_string(TouchTargets::kSmallestTarget).substr(0, 3));
    }
  }
  return warnings;
}

}  // namespace cb
