#pragma once
// Builds scenes and prefabs from the JSON files under the asset folder, and checks them.
//
// assets/scenes/<scene name>.json:   { "scene": "<scene name>", "objects": [ <object>, ... ] }
// assets/prefabs/<prefab name>.json: { "prefab": "<prefab name>", "root": <object> }
//
// <object>:
//   { "id": "shelf",                   unique in the file; what references name (optional)
//     "name": "Shelf",                 default: the id
//     "tag": "Untagged", "layer": "InteractableObject" (a name or a number), "active": true,
//     "position": [x, y, z], "rotation": z or [x, y, z] (degrees), "scale": s or [x, y, z],
//     "components": [ { "type": "SpriteRenderer", "enabled": true, <field>: <value>, ... } ],
//     "children": [ <object>, ... ] }
// A prefab instance is an object with "prefab": "<prefab name>": the prefab's tree is built in
// its place, the instance's own keys override the prefab root's, its components are merged
// into the root's component of the same type (or added), its children are appended, and
// "overrides": { "<id inside the prefab>": { <object keys> } } changes objects inside it.
// Ids inside an instance are "<instance id>/<inner id>"; references inside a prefab find its own
// ids first.
//
// Field values: numbers, booleans, strings, lists; [x, y(, z)] vectors; colours as [r, g, b(, a)]
// in 0..1 or "#rrggbb(aa)"; asset names as strings; references as the target's id (an object,
// or the first component of the wanted type on it) or null. A number must fit its field (a whole
// number for an int field, within -2147483648..2147483647; a float within about 3.4e38).
// Once the scene is built, every field is held to its rule (reflection.h): a required reference
// refers to an object, a scene name or number leads to a scene that exists; and every click
// handler ("onClick") and animation event calls an operation its target has.
//
// Limits, each refused with a message rather than read: a file is a regular file of at most
// 64 MiB whose lists and objects nest at most 200 deep (kMaxJsonDepth); objects nest at most
// kMaxObjectDepth (64) deep, the insides of prefab instances included; prefab instances nest at
// most kMaxPrefabDepth (8) deep; scene and prefab names are file names of 1 to kMaxNameLength
// (200) characters without '/', '\' or NUL.
// An object placed, or a collider whose shape reaches, farther than PhysicsWorld::kReach from the
// world's origin is refused too: the physics can't hold it.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/load_context.h"

namespace cb {

class World;
class SceneObject;
class Transform;

class SceneLoader {
 public:
  static constexpr int kMaxObjectDepth = 64;
  static constexpr int kMaxPrefabDepth = 8;
  static constexpr std::size_t kMaxNameLength = 200;

  /// `assetDir` holds scenes/ and prefabs/; `assetExists` answers asset names (may be empty).
  SceneLoader(std::filesystem::path assetDir, AssetCheck assetExists);

  /// Builds the scene named `sceneName` into `world` and delivers its lifecycle calls. On any
  /// problem nothing is built, the problems are logged and returned, and false is returned.
  bool LoadScene(World& world, const std::string& sceneName,
                 std::vector<SceneProblem>* problems = nullptr) const;
  /// Builds a prefab under `parent` (or at the root); null on any problem.
  SceneObject* InstantiatePrefab(World& world, const std::string& prefabName,
                                 Transform* parent = nullptr,
                                 std::vector<SceneProblem>* problems = nullptr) const;
  /// Reports a problem at an object of a built scene.
  using Reporter = std::function<void(const SceneObject& at, const std::string& message)>;
  /// Looks at a scene file that a check has built (no lifecycle calls were made) before it is
  /// freed, for what only the whole scene shows.
  using Inspection = std::function<void(const std::filesystem::path& file,
                                        const std::vector<SceneObject*>& roots,
                                        const Reporter& report)>;

  /// Every problem of every scene and prefab file (built in a scratch world, no calls made);
  /// `inspectScene` looks at each scene file too.
  std::vector<SceneProblem> CheckAll(const Inspection& inspectScene = {}) const;
  /// Every problem of one scene or prefab file.
  std::vector<SceneProblem> CheckFile(const std::filesystem::path& file,
                                      const Inspection& inspectScene = {}) const;
  /// The names of the scenes that exist.
  std::vector<std::string> SceneNames() const;
  /// Whether a scene named `sceneName` exists.
  bool HasScene(std::string_view sceneName) const;
  /// Why `name` can't name a scene or prefab file; empty when it can.
  static std::string NameProblem(std::string_view name);
  /// The scenes that scene numbers open, number 0 first: fields holding a scene number are
  /// checked against them (without them, such fields are not checked).
  void NumberScenes(std::vector<std::string> sceneNames);

  const std::filesystem::path& AssetDir() const { return assetDir; }

 private:
  class Builder;
  std::filesystem::path SceneFile(std::string_view sceneName) const;
  /// A context for reading `file`, checking against this loader's assets and scenes.
  LoadContext NewContext(const std::filesystem::path& file) const;
  std::string SceneNameProblem(std::string_view sceneName) const;
  std::string SceneNumberProblem(int sceneNumber) const;
  std::filesystem::path assetDir;
  AssetCheck assetExists;
  std::vector<std::string> numberedScenes;
};

}  // namespace cb
