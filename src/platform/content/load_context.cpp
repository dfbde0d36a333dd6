/*
 * Collects the problems found while a content file is read, each with the file, object and field
 * it arose in. References join a pending list as fields are read and are resolved in one pass once
 * the objects exist; slots that fail are remembered, so that the later check of required fields
 * doesn't report them a second time. The asset and scene checks do nothing while their callbacks
 * are unset.
 */
#include "platform/content/load_context.h"

namespace cb {

std::string SceneProblem::ToString() const {
  std::string s = file;
  if (!objectPath.empty()) s += ": " + objectPath;
  return s + ": " + message;
}

void LoadContext::Error(std::string message) {
  if (!fieldPath.empty()) message = fieldPath + ": " + message;
  problems.push_back({file, objectPath, std::move(message)});
}

void LoadContext::DeferReference(std::string id, const void* slot,
                                 std::function<std::string(SceneObject*)> resolve) {
  pending.push_back({std::move(id), idScope, objectPath, fieldPath, slot, std::move(resolve)});
}

void LoadContext::ForgetReferencesInto(const void* begin, const void* end) {
  const auto* from = static_cast<const char*>(begin);
  const auto* to = static_cast<const char*>(end);
  // References with a null slot are kept. std::less orders even pointers into unrelated objects,
  // for which a plain < promises nothing.
  std::erase_if(pending, [from, to](const Pending& p) {
    const auto* at = static_cast<const char*>(p.slot);
    return at && !std::less<const char*>()(at, from) && std::less<const char*>()(at, to);
  });
}

void LoadContext::ResolveReferences(
    const std::function<SceneObject*(const std::string&)>& lookup) {
  for (auto& p : pending) {
    SceneObject* target = nullptr;
    // In scope "shelf", id "book" tries "shelf/book" first, then plain "book".
    if (!p.scope.empty()) target = lookup(p.scope + "/" + p.id);
    if (!target) target = lookup(p.id);
    std::string message;
    if (!target) {
      message = "dangling reference to id '" + p.id + "'";
    } else {
      message = p.resolve(target);
      if (!message.empty()) message = "reference to id '" + p.id + "': " + message;
    }
    if (!message.empty()) {
      unresolved.insert(p.slot);
      problems.push_back(
          {file, p.objectPath, (p.fieldPath.empty() ? "" : p.fieldPath + ": ") + message});
    }
  }
  // Emptied so that a later call doesn't resolve or report these again.
  pending.clear();
}

void LoadContext::CheckAsset(const std::string& kind, const std::string& name) {
  if (assetExists && !assetExists(kind, name)) Error("missing " + kind + " asset '" + name + "'");
}

void LoadContext::CheckSceneName(std::string_view sceneName) {
  if (!sceneNameProblem) return;
  if (std::string problem = sceneNameProblem(sceneName); !problem.empty()) Error(problem);
}

void LoadContext::CheckSceneNumber(int sceneNumber) {
  if (!sceneNumberProblem) return;
  if (std::string problem = sceneNumberProblem(sceneNumber); !problem.empty()) Error(problem);
}

void LoadContext::RequiredIsNull(const void* slot) {
  if (!unresolved.count(slot)) Error("required, but refers to nothing");
}

}  // namespace cb
