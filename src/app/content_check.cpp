#include "app/content_check.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "app/touch_targets.h"
#include "core/character_manager.h"
#include "core/progress_keys.h"
#include "core/state_saver_and_loader.h"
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

/// What a child finds to play with in a built location.
struct PlayThings {
  int toDrag = 0;
  int characters = 0;
};
PlayThings CountPlayThings(World& world) {
  PlayThings things;
  things.characters = static_cast<int>(world.FindObjectsOfType<CharacterManager>(true).size());
  for (StateSaverAndLoader* saver : world.FindObjectsOfType<StateSaverAndLoader>(true))
    for (const auto& item : saver->arrayOfObjectStateToSave)
      if (item && !item->IsCharacter() && !TouchTargets::IsDirt(*item->Owner())) ++things.toDrag;
  return things;
}

/// What a scene file uses, itself and through the prefabs it builds: prefab names, component
/// types, and the scenes its buttons and Back keys lead to.
struct Uses {
  std::set<std::string> prefabs, components, scenes;
};

/// Adds what `node` (any part of a scene or prefab file) uses to `uses`; prefabs are read from
/// `prefabDir` once each. The files were checked already: what can't be read adds nothing.
void CollectUses(const nlohmann::json& node, const fs::path& prefabDir, Uses& uses) {
  if (node.is_array()) {
    for (const auto& item : node) CollectUses(item, prefabDir, uses);
    return;
  }
  if (!node.is_object()) return;
  if (const auto type = node.find("type"); type != node.end() && type->is_string()) {
    uses.components.insert(type->get<std::string>());
    for (const char* field : {"nextSceneName", "goToSceneName"})
      if (const auto to = node.find(field); to != node.end() && to->is_string())
        uses.scenes.insert(to->get<std::string>());
  }
  if (const auto prefab = node.find("prefab"); prefab != node.end() && prefab->is_string()) {
    const std::string name = prefab->get<std::string>();
    if (uses.prefabs.insert(name).second) {
      std::ifstream in(prefabDir / (name + ".json"));
      const auto file = nlohmann::json::parse(in, nullptr, false);
      if (!file.is_discarded()) CollectUses(file.value("root", nlohmann::json()), prefabDir, uses);
    }
  }
  for (const auto& [key, value] : node.items())
    if (key != "prefab") CollectUses(value, prefabDir, uses);
}

Uses UsesOfScene(const SceneLoader& loader, const std::string& scene) {
  Uses uses;
  std::ifstream in(loader.AssetDir() / "scenes" / (scene + ".json"));
  const auto file = nlohmann::json::parse(in, nullptr, false);
  if (!file.is_discarded()) CollectUses(file, loader.AssetDir() / "prefabs", uses);
  return uses;
}

/// Warns of every prefab and component type that only scenes no child reaches use: whatever a
/// child should meet has to be in a scene the game leads to.
void UnreachedContent(const SceneLoader& loader, std::vector<std::string>& warnings) {
  std::map<std::string, Uses> scenes;
  for (const std::string& scene : loader.SceneNames()) scenes[scene] = UsesOfScene(loader, scene);
  std::set<std::string> reached(SceneCatalogue::kAll.begin(), SceneCatalogue::kAll.end());
  for (std::vector<std::string> next(reached.begin(), reached.end()); !next.empty();) {
    const auto it = scenes.find(next.back());
    next.pop_back();
    if (it == scenes.end()) continue;
    for (const std::string& to : it->second.scenes)
      if (reached.insert(to).second) next.push_back(to);
  }
  Uses reachedUses;
  for (const auto& [scene, uses] : scenes) {
    if (!reached.count(scene)) continue;
    reachedUses.prefabs.insert(uses.prefabs.begin(), uses.prefabs.end());
    reachedUses.components.insert(uses.components.begin(), uses.components.end());
  }
  auto warn = [&warnings](const std::string& what, const std::set<std::string>& only) {
    std::string names;
    for (const std::string& scene : only) names += (names.empty() ? "'" : ", '") + scene + "'";
    warnings.push_back("warning: " + what + " is used only by " + names +
                       ", which no button of the game leads to: a child never meets it");
  };
  std::map<std::string, std::set<std::string>> prefabOnlyIn, componentOnlyIn;
  for (const auto& [scene, uses] : scenes) {
    if (reached.count(scene)) continue;
    for (const std::string& prefab : uses.prefabs)
      if (!reachedUses.prefabs.count(prefab)) prefabOnlyIn[prefab].insert(scene);
    for (const std::string& type : uses.components)
      if (!reachedUses.components.count(type)) componentOnlyIn[type].insert(scene);
  }
  for (const auto& [prefab, only] : prefabOnlyIn) warn("the prefab '" + prefab + "'", only);
  for (const auto& [type, only] : componentOnlyIn) warn("the component '" + type + "'", only);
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

ContentReport ReportContent(const SceneLoader& loader) {
  ContentReport report;
  for (std::string_view name : SceneCatalogue::kAll) {
    const std::string scene(name);
    // Built, not played: the sizes are the authored ones, and nothing is read or written.
    World world;
    PhysicsWorld physics(world);
    if (!loader.LoadScene(world, scene)) continue;
    for (const auto& small : TouchTargets::TooSmall(world)) {
      char size[64];
      std::snprintf(size, sizeof size, "%.2f x %.2f", small.width, small.height);
      report.warnings.push_back("warning: " + scene + ": " + small.path +
                                " can be touched on only " + size +
                                " world units; a small finger needs " +
                                std::to_string(TouchTargets::kSmallestTarget).substr(0, 3));
    }
    if (world.FindObjectsOfType<LocationScript>(true).empty()) continue;
    const PlayThings things = CountPlayThings(world);
    report.locations.push_back(scene + ": " + std::to_string(things.toDrag) + " things to drag, " +
                               std::to_string(things.characters) + " characters");
    if (things.toDrag < kFewestThingsToDrag)
      report.warnings.push_back("warning: " + scene + ": only " + std::to_string(things.toDrag) +
                                " things to drag; a location needs at least " +
                                std::to_string(kFewestThingsToDrag));
  }
  UnreachedContent(loader, report.warnings);
  return report;
}

}  // namespace cb
