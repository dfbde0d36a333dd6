#pragma once
// What reading fields from a scene file needs: where we are (for messages), the problems found,
// references to resolve once every object exists, and the asset catalogue to check names against.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace cb {

class Object;
class SceneObject;

/// One problem found in a scene file: the file, the object's path, and what is wrong.
struct SceneProblem {
  std::string file;
  std::string objectPath;
  std::string message;
  std::string ToString() const;
};

/// Answers whether an asset of a kind ("sprite", "clip", "animation", "font", ...) exists.
using AssetCheck = std::function<bool(const std::string& kind, const std::string& name)>;

class LoadContext {
 public:
  std::string file;
  std::string objectPath;  ///< The object being read, e.g. "Classroom/Shelf/Book".
  std::string fieldPath;   ///< The component and field being read, e.g. "Interactable.sound".
  AssetCheck assetExists;

  void Error(std::string message);
  const std::vector<SceneProblem>& Problems() const { return problems; }

  /// Asks for `id` to be resolved once every object exists into the field at `slot`; `resolve`
  /// returns an error message (empty when the target fits).
  void DeferReference(std::string id, const void* slot,
                      std::function<std::string(SceneObject*)> resolve);
  /// Drops the references still to be resolved into the memory [begin, end): a field read
  /// again (a prefab's value, then the instance's) replaces what it held.
  void ForgetReferencesInto(const void* begin, const void* end);
  /// Resolves every deferred reference with `lookup` (null when the id is unknown).
  void ResolveReferences(const std::function<SceneObject*(const std::string&)>& lookup);
  /// Scope for ids: references read while a prefab is expanded look up ids inside it first.
  std::string idScope;

  void CheckAsset(const std::string& kind, const std::string& name);

  /// Why a scene name or number held by a field leads to no scene (empty when it leads to one);
  /// unset, such fields are not checked.
  std::function<std::string(std::string_view sceneName)> sceneNameProblem;
  std::function<std::string(int sceneNumber)> sceneNumberProblem;
  void CheckSceneName(std::string_view sceneName);
  void CheckSceneNumber(int sceneNumber);
  /// Reports that the required reference at `slot` refers to nothing, unless what the file
  /// named there could not be resolved (which is reported already).
  void RequiredIsNull(const void* slot);

 private:
  struct Pending {
    std::string id, scope, objectPath, fieldPath;
    const void* slot;
    std::function<std::string(SceneObject*)> resolve;
  };
  std::vector<SceneProblem> problems;
  std::vector<Pending> pending;
  std::unordered_set<const void*> unresolved;
};

/// Maps originals to copies while a subtree is cloned.
class CloneContext {
 public:
  std::unordered_map<const Object*, Object*> copies;
  /// The copy of `original` if it was copied, else `original` itself.
  Object* Map(Object* original) const {
    auto it = copies.find(original);
    return it == copies.end() ? original : it->second;
  }
};

}  // namespace cb
