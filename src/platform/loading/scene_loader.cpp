/*
 * Turns JSON scene and prefab files into objects in a World, and checks content files by building
 * them in a throwaway one. Loading a scene, instantiating a prefab and checking a file each set up
 * a LoadContext and a Builder and go through Builder::Run, which builds, resolves references,
 * checks the result and then keeps or frees it. Objects are built recursively, with prefab
 * instances expanded in place and their changes laid over them. Problems gather in the context
 * instead of stopping the build, so one run can report many, but a single problem means that
 * nothing is kept.
 */
#include "platform/loading/scene_loader.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/content/json_file.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

namespace cb {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// ApplyKeys reports keys outside this set, so a misspelt key doesn't go unnoticed. A new object
// key has to be added here as well as read there.
const std::set<std::string, std::less<>> kObjectKeys = {
    "id",    "name",       "tag",      "layer",  "active",   "position",
    "rotation", "scale", "components", "children", "prefab", "overrides"};

/// Reads a JSON file; on failure reports why and returns null.
json ReadJson(const fs::path& file, LoadContext& context) {
  std::string why;
  std::optional<json> j = ReadJsonFile(file, &why);
  if (!j) {
    context.Error(why);
    return nullptr;
  }
  return std::move(*j);
}

/// The string under `key` of `node`: empty when there is none, and reported when it is not a
/// string.
std::string StringKey(const json& node, const char* key, LoadContext& context) {
  const auto it = node.find(key);
  if (it == node.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  context.Error(std::string("\"") + key + "\" must be a string");
  return {};
}

/// A name as a message shows it: a long one is cut short.
std::string Shown(std::string_view name) {
  // A name of 75 bytes shows its first 60 followed by "... (75 characters)".
  constexpr std::size_t kShown = 60;
  if (name.size() <= kShown) return std::string(name);
  return std::string(name.substr(0, kShown)) + "... (" + std::to_string(name.size()) +
         " characters)";
}

/// A point as a message shows it.
std::string Shown(Vec2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%g, %g)", p.x, p.y);
  return text;
}

/// Why a place is refused.
std::string BeyondReach() {
  return "beyond the " + std::to_string(static_cast<int>(PhysicsWorld::kReach)) +
         " units from the origin that the physics holds";
}

/// How deep `parent` lies in its tree (a root object is 1; none is 0).
int DepthOf(const Transform* parent) {
  // Counted from the real tree, so the limit also covers the ancestors of a parent that was handed
  // in from outside.
  int depth = 0;
  for (; parent; parent = parent->Parent()) ++depth;
  return depth;
}
}  // namespace

// Serves a single Run: the ids, the parsed prefabs and the expansion stack are not cleared in
// between, so each load makes its own Builder.
class SceneLoader::Builder {
 public:
  Builder(const SceneLoader& loader_, World& world_, LoadContext& context_)
      : loader(loader_), world(world_), context(context_) {}

  /// Builds `node` under `parent`; `scope` prefixes ids inside prefab instances.
  SceneObject* Build(const json& node, Transform* parent, const std::string& scope, int depth);
  /// Runs `build` with lifecycle calls held, resolves references, then keeps what was built
  /// (delivering its calls) when nothing is wrong and `keep`, else frees it.
  bool Run(bool keep, const std::function<void(std::vector<SceneObject*>&)>& build,
           std::vector<SceneObject*>* kept = nullptr);
  /// Looks at what was built before it is freed (CheckFile).
  Inspection inspect;

 private:
  SceneObject* BuildPrefabInstance(const json& node, Transform* parent, const std::string& scope,
                                   int depth);
  // With `mergeComponents`, entries change components the object already has, as a prefab instance
  // or an override needs; without it each entry adds one. `depth` counts nested prefabs, not
  // levels of children.
  void ApplyKeys(SceneObject& o, const json& node, const std::string& scope, int depth,
                 bool mergeComponents);
  void ReadComponent(SceneObject& o, const json& entry, bool merge);
  void RegisterId(const std::string& id, SceneObject& o);
  /// Holds every field of `o` and its subtree to its rule and checks their bindings.
  void CheckBuilt(const SceneObject& o);
  /// Refuses `o` where the physics can't hold it: its place, or its colliders' shapes.
  void CheckReach(const SceneObject& o);
  std::string PathOf(const SceneObject& o) const;
  const json* Prefab(const std::string& name);

  const SceneLoader& loader;
  World& world;
  LoadContext& context;
  // Objects by scoped id: "book" inside the instance "shelf" is stored as "shelf/book".
  std::unordered_map<std::string, SceneObject*> ids;
  // Parsed prefab files by name, null for one that couldn't be used, so that each is read once per
  // run.
  std::unordered_map<std::string, json> prefabs;
  // Names of the prefabs being expanded now, outermost first; a name met again here is a cycle.
  std::vector<std::string> prefabStack;
};

std::string SceneLoader::Builder::PathOf(const SceneObject& o) const {
  return o.Parent() ? PathOf(*o.Parent()) + "/" + o.name : o.name;
}

void SceneLoader::Builder::RegisterId(const std::string& id, SceneObject& o) {
  // The first object keeps the id; the second is only reported, which is enough to make the run
  // fail.
  if (!ids.emplace(id, &o).second) context.Error("duplicate id '" + id + "'");
}

const json* SceneLoader::Builder::Prefab(const std::string& name) {
  if (auto it = prefabs.find(name); it != prefabs.end()) return &it->second;
  fs::path file = loader.assetDir / "prefabs" / (name + ".json");
  std::string savedFile = context.file;
  // Problems in reading the prefab are put down to its own file. Those found later, while its
  // objects are built, carry the file the run started from.
  context.file = file.string();
  json j = ReadJson(file, context);
  if (!j.is_null() && !(j.is_object() && j.contains("root") && j["root"].is_object())) {
    context.Error("a prefab file needs an object \"root\"");
    j = nullptr;
  }
  context.file = savedFile;
  // The pointer stays good while nested prefabs are added during expansion, because an
  // unordered_map doesn't move its elements when it grows.
  return &prefabs.emplace(name, std::move(j)).first->second;
}

SceneObject* SceneLoader::Builder::Build(const json& node, Transform* parent,
                                         const std::string& scope, int depth) {
  // Checked before the object is created, so the recursion over children ends at the limit however
  // deep the file goes.
  if (DepthOf(parent) >= kMaxObjectDepth) {
    context.Error("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    return nullptr;
  }
  if (!node.is_object()) {
    context.Error("an object must be a JSON object, found " + detail::JsonTypeName(node));
    return nullptr;
  }
  if (node.contains("prefab")) return BuildPrefabInstance(node, parent, scope, depth);
  const std::string id = StringKey(node, "id", context);
  // The id doubles as the name until ApplyKeys finds a "name".
  SceneObject* o = world.CreateObject(id.empty() ? "Object" : id, parent);
  if (!id.empty()) RegisterId(scope.empty() ? id : scope + "/" + id, *o);
  ApplyKeys(*o, node, scope, depth, false);
  return o;
}

SceneObject* SceneLoader::Builder::BuildPrefabInstance(const json& node, Transform* parent,
                                                       const std::string& scope, int depth) {
  const json& nameValue = node["prefab"];
  if (!nameValue.is_string()) {
    context.Error("\"prefab\" must name a prefab");
    return nullptr;
  }
  std::string name = nameValue.get<std::string>();
  // The name becomes part of a path below, so it is checked first: a separator in it would lead to
  // another folder.
  if (std::string bad = NameProblem(name); !bad.empty()) {
    context.Error("no prefab can be named '" + Shown(name) + "': " + bad);
    return nullptr;
  }
  // Without this, a prefab A holding B that holds A would expand forever. The stack catches the
  // repeat and the depth limit bounds long chains.
  if (depth >= kMaxPrefabDepth ||
      std::find(prefabStack.begin(), prefabStack.end(), name) != prefabStack.end()) {
    context.Error("prefab '" + name + "' contains itself");
    return nullptr;
  }
  const json* prefab = Prefab(name);
  if (!prefab || prefab->is_null()) {
    context.Error("missing prefab '" + name + "'");
    return nullptr;
  }
  const std::string id = StringKey(node, "id", context);
  // Prefix for the ids inside this instance. In scope "room", an instance with id "shelf" gets
  // "room/shelf", and one of prefab "Lamp" without an id gets "room/#Lamp".
  std::string inner = (scope.empty() ? "" : scope + "/") + (id.empty() ? "#" + name : id);

  prefabStack.push_back(name);
  std::string savedScope = context.idScope;
  context.idScope = inner;
  SceneObject* root = Build((*prefab)["root"], parent, inner, depth + 1);
  // Put back before the instance's own keys and overrides are read: references written there look
  // in the outer scope first, not inside the prefab.
  context.idScope = savedScope;
  prefabStack.pop_back();
  if (!root) return nullptr;

  // The instance's id names the prefab's root from outside, in addition to any id the root has
  // within the prefab.
  if (!id.empty()) RegisterId(scope.empty() ? id : scope + "/" + id, *root);
  // The prefab's values are in place by now, so the instance's keys replace just what they
  // mention. Its "children" are added to those of the prefab.
  ApplyKeys(*root, node, scope, depth, true);
  if (const auto it = node.find("overrides"); it != node.end()) {
    if (!it->is_object()) {
      context.Error("\"overrides\" must map ids inside the prefab to changes");
    } else {
      for (const auto& [innerId, change] : it->items()) {
        // Works only after the prefab is built, which fills `ids`. For the instance "room/shelf",
        // the key "book" finds "room/shelf/book", and "lamp/bulb" reaches into a nested instance
        // "lamp".
        auto found = ids.find(inner + "/" + innerId);
        if (found == ids.end()) {
          context.Error("override of unknown id '" + innerId + "' in prefab '" + name + "'");
          continue;
        }
        if (!change.is_object()) {
          context.Error("override of '" + innerId + "' must be an object");
          continue;
        }
        ApplyKeys(*found->second, change, inner, depth + 1, true);
      }
    }
  }
  return root;
}

void SceneLoader::Builder::ApplyKeys(SceneObject& o, const json& node, const std::string& scope,
                                     int depth, bool mergeComponents) {
  // Named first, so that what is reported below names the object by its path.
  const auto name = node.find("name");
  if (name != node.end() && name->is_string()) o.name = name->get<std::string>();
  std::string savedPath = context.objectPath;
  // Saved and put back at the end because children recurse through here and set their own paths.
  context.objectPath = PathOf(o);
  if (name != node.end() && !name->is_string()) context.Error("\"name\" must be a string");
  for (const auto& [key, value] : node.items()) {
    if (!kObjectKeys.count(key)) context.Error("unknown key '" + key + "'");
  }
  // Reads a vector key, or gives `fallback` when the key is absent. Where a single number is
  // allowed, "rotation": 90 means (0, 0, 90) and "scale": 2 means (2, 2, 2); a number that can't
  // be read leaves the fallback.
  auto vector3 = [&](const char* key, Vec3 fallback, bool allowNumber, bool numberIsZ) {
    const auto it = node.find(key);
    if (it == node.end()) return fallback;
    context.fieldPath = key;
    Vec3 v = fallback;
    if (allowNumber && it->is_number()) {
      float f = 0;
      if (detail::ReadNumber(*it, f, context)) v = numberIsZ ? Vec3{0, 0, f} : Vec3{f, f, f};
    } else {
      FieldTraits<Vec3>::Read(v, *it, context);
      // A list of two leaves z as it was: "position": [3, 4] on a prefab instance keeps the z set
      // by the prefab.
      if (!numberIsZ && it->is_array() && it->size() == 2) v.z = fallback.z;
    }
    context.fieldPath.clear();
    return v;
  };
  if (const auto it = node.find("tag"); it != node.end()) {
    if (it->is_string()) o.tag = it->get<std::string>();
    else context.Error("\"tag\" must be a string");
  }
  if (const auto it = node.find("layer"); it != node.end()) {
    // Stays -1 for whatever isn't a known name or a whole number from 0 to 31, so 3.5, true and 32
    // all end in the one report below.
    int layer = -1;
    if (it->is_string()) {
      layer = Layers::NameToLayer(it->get<std::string>());
    } else if (it->is_number_integer()) {
      const auto n = it->get<std::int64_t>();  // one beyond 2^63 wraps below 0 and is refused
      if (n >= 0 && n <= 31) layer = static_cast<int>(n);
    }
    if (layer < 0 || layer > 31) context.Error("unknown layer " + Shown(it->dump()));
    else o.layer = layer;
  }
  if (const auto it = node.find("active"); it != node.end()) {
    if (it->is_boolean()) o.SetActive(it->get<bool>());
    else context.Error("\"active\" must be true or false");
  }
  o.transform.SetLocalPosition(vector3("position", o.transform.LocalPosition(), false, false));
  // Set only when given, unlike position and scale: the fallback here is zero, which would undo
  // the rotation that came from a prefab.
  if (node.contains("rotation"))
    o.transform.SetLocalEulerAngles(vector3("rotation", {}, true, true));
  o.transform.SetLocalScale(vector3("scale", o.transform.LocalScale(), true, false));

  if (const auto it = node.find("components"); it != node.end()) {
    if (!it->is_array()) context.Error("\"components\" must be a list");
    else
      for (const json& entry : *it) ReadComponent(o, entry, mergeComponents);
  }
  if (const auto it = node.find("children"); it != node.end()) {
    if (!it->is_array()) context.Error("\"children\" must be a list");
    else
      for (const json& child : *it) Build(child, &o.transform, scope, depth);
  }
  context.objectPath = savedPath;
}

void SceneLoader::Builder::ReadComponent(SceneObject& o, const json& entry, bool merge) {
  if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
    context.Error("a component needs a \"type\"");
    return;
  }
  std::string typeName = entry["type"].get<std::string>();
  const TypeInfo* info = TypeRegistry::Find(typeName);
  // A registered type that has no way to create it is refused like an unknown one.
  if (!info || !info->create) {
    context.Error("unknown component type '" + typeName + "'");
    return;
  }
  Component* c = nullptr;
  // The first component of that type takes the changes, and one is added if there is none. Two
  // "BoxCollider" entries in a scene object therefore make two colliders, while in an override
  // both write to the same one.
  if (merge) {
    for (const auto& existing : o.Components())
      if (existing->GetType().name == typeName) {
        c = existing.get();
        break;
      }
  }
  if (!c) c = o.AddComponent(info->create());
  for (const auto& [key, value] : entry.items()) {
    if (key == "type") continue;
    context.fieldPath = typeName + "." + key;
    // Tested before the type's own fields, so a field named "enabled" would never be reached.
    if (key == "enabled") {
      if (value.is_boolean()) c->SetEnabled(value.get<bool>());
      else detail::WrongType(context, "a boolean", value);
    } else if (const FieldInfo* f = info->FindField(key)) {
      f->Read(info->self(c), value, context);
    } else {
      // Cleared first because the message names the field itself; otherwise it would appear twice.
      context.fieldPath.clear();
      context.Error("unknown field '" + key + "' of " + typeName);
    }
  }
  context.fieldPath.clear();
}

bool SceneLoader::Builder::Run(bool keep,
                               const std::function<void(std::vector<SceneObject*>&)>& build,
                               std::vector<SceneObject*>* kept) {
  // Refs, tested before each use below, so that a root which is already gone is skipped rather
  // than touched.
  std::vector<Ref<SceneObject>> built;
  bool ok = false;
  {
    // The block bounds the hold: a failed build is freed while calls are still held back, and a
    // kept one gets its calls only after the block ends.
    World::LifecycleHold hold(world);
    std::vector<SceneObject*> roots;
    build(roots);
    built.assign(roots.begin(), roots.end());
    // Runs after all roots are built, so an object may refer to one further down the file, and
    // before CheckBuilt, whose checks of required references rely on the outcome.
    context.ResolveReferences([this](const std::string& id) -> SceneObject* {
      auto it = ids.find(id);
      return it == ids.end() ? nullptr : it->second;
    });
    for (SceneObject* o : roots) CheckBuilt(*o);
    // Comes before the verdict, so what the inspection reports counts against the file too.
    if (inspect)
      inspect(context.file, roots, [this](const SceneObject& at, const std::string& message) {
        context.objectPath = PathOf(at);
        context.Error(message);
        context.objectPath.clear();
      });
    // Takes in problems recorded in the context before Run was called, not just those of the
    // build.
    ok = context.Problems().empty();
    if (!ok || !keep) {
      for (auto& r : built)
        if (r) world.FreeObject(*r);
      return ok;
    }
  }
  for (auto& r : built)
    if (r) {
      // Delivers the calls held back during the build, now that references are set and checks have
      // passed.
      world.RefreshSubtree(*r);
      if (kept) kept->push_back(r.Get());
    }
  return ok;
}

void SceneLoader::Builder::CheckBuilt(const SceneObject& o) {
  context.objectPath = PathOf(o);
  CheckReach(o);
  for (const auto& c : o.Components()) {
    const TypeInfo& info = c->GetType();
    for (const auto& f : info.fields) {
      context.fieldPath = info.name + "." + f->name;
      f->Check(info.self(c.get()), context);
    }
    context.fieldPath = info.name;
    c->CheckBindings(context);
  }
  context.fieldPath.clear();
  // Children come last because each call clears the object path on its way out; a check of `o`
  // placed after this would report without one.
  for (int i = 0; i < o.ChildCount(); ++i) CheckBuilt(*o.GetChild(i));
  context.objectPath.clear();
}

void SceneLoader::Builder::CheckReach(const SceneObject& o) {
  const Vec2 at = o.transform.Position().xy();
  if (!PhysicsWorld::WithinReach(at)) {
    // Its children are carried out with it: the first object out is the one to move.
    if (!o.Parent() || PhysicsWorld::WithinReach(o.Parent()->transform.Position().xy()))
      context.Error("lies at " + Shown(at) + " in the world, " + BeyondReach());
    // The colliders of an object that is itself out of reach would only repeat the same problem.
    return;
  }
  // An object can lie within reach while a large or offset shape on it sticks out, so shapes are
  // tested on their own.
  for (const Collider* c : o.GetComponents<Collider>()) {
    if (PhysicsWorld::WithinReach(*c)) continue;
    const Bounds covered = c->WorldBounds();
    context.fieldPath = c->GetType().name;
    context.Error("the shape spans " + Shown(covered.min.xy()) + " to " +
                  Shown(covered.max.xy()) + " in the world, " + BeyondReach());
    context.fieldPath.clear();
  }
}

// ---- SceneLoader -------------------------------------------------------------------------------

SceneLoader::SceneLoader(fs::path assetDir_, AssetCheck assetExists_)
    : assetDir(std::move(assetDir_)), assetExists(std::move(assetExists_)) {}

namespace {
void Report(const std::vector<SceneProblem>& found, std::vector<SceneProblem>* problems) {
  for (const auto& p : found) Log(p.ToString());
  // Appends, so a caller can gather the problems of several loads in one list.
  if (problems) problems->insert(problems->end(), found.begin(), found.end());
}

/// The ".json" entries of `folder`, sorted (none when it can't be listed). Entries of any kind:
/// a folder or a pipe named like a file is reported by whoever reads it.
std::vector<fs::path> JsonFilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code failed;
  // The error_code forms don't throw on a missing folder; an error part way through ends the loop
  // with what was listed so far. Sorting then gives reports a steady order, which directory
  // listing doesn't promise.
  for (fs::directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed))
    if (it->path().extension() == ".json") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

bool SceneLoader::LoadScene(World& world, const std::string& sceneName,
                            std::vector<SceneProblem>* problems) const {
  LoadContext context = NewContext({});
  if (std::string bad = NameProblem(sceneName); !bad.empty()) {
    context.file = (assetDir / "scenes").string();
    context.Error("no scene can be named '" + Shown(sceneName) + "': " + bad);
    Report(context.Problems(), problems);
    return false;
  }
  const fs::path file = SceneFile(sceneName);
  context.file = file.string();
  // Asked separately so that the message names the scene rather than just a missing file.
  if (std::error_code failed; !fs::exists(file, failed)) {
    context.Error("no such scene '" + sceneName + "'");
    Report(context.Problems(), problems);
    return false;
  }
  json j = ReadJson(file, context);
  // Null is left out because a failed read has been reported already.
  if (!j.is_null() && !(j.is_object() && j.contains("objects") && j["objects"].is_array()))
    context.Error("a scene file needs a list \"objects\"");
  if (!context.Problems().empty()) {
    Report(context.Problems(), problems);
    return false;
  }
  // Recorded but not returned on: the scene is still built, so its other problems show up as well,
  // and Run then frees it because of this one.
  if (j.contains("scene") && j["scene"] != sceneName)
    context.Error("the file names another scene: " + Shown(j["scene"].dump()));
  Builder builder(*this, world, context);
  bool ok = builder.Run(true, [&](std::vector<SceneObject*>& roots) {
    for (const json& node : j["objects"])
      if (SceneObject* o = builder.Build(node, nullptr, "", 0)) roots.push_back(o);
  });
  if (!ok) Report(context.Problems(), problems);
  return ok;
}

SceneObject* SceneLoader::InstantiatePrefab(World& world, const std::string& prefabName,
                                            Transform* parent,
                                            std::vector<SceneProblem>* problems) const {
  LoadContext context = NewContext(assetDir / "prefabs" / (prefabName + ".json"));
  Builder builder(*this, world, context);
  // A node with just the "prefab" key, so that an instance made in code takes the same path, name
  // check included, as one written in a scene.
  json node = {{"prefab", prefabName}};
  std::vector<SceneObject*> kept;
  bool ok = builder.Run(
      true,
      [&](std::vector<SceneObject*>& roots) {
        if (SceneObject* o = builder.Build(node, parent, "", 0)) roots.push_back(o);
      },
      &kept);
  if (!ok) Report(context.Problems(), problems);
  // Empty after a failed run, which frees what it built; otherwise it holds the single root.
  return kept.empty() ? nullptr : kept.front();
}

std::vector<SceneProblem> SceneLoader::CheckFile(const fs::path& file,
                                                 const Inspection& inspectScene) const {
  LoadContext context = NewContext(file);
  json j = ReadJson(file, context);
  if (j.is_null()) return context.Problems();
  // Declared before the builder, which keeps a reference to it. The live world is never touched by
  // a check.
  World scratch;
  Builder builder(*this, scratch, context);
  // Points into `j` and `prefabNode`, so both have to stay unchanged until Run is done.
  std::vector<const json*> nodes;
  json prefabNode;
  if (j.is_object() && j.contains("objects") && j["objects"].is_array()) {
    for (const json& n : j["objects"]) nodes.push_back(&n);
    builder.inspect = inspectScene;
  } else if (j.is_object() && j.contains("prefab") && j.contains("root")) {
    // A prefab is checked by making an instance of it, which looks it up by file stem in the
    // prefabs folder and reads it again there. The inspection is set for scenes only.
    prefabNode = {{"prefab", file.stem().string()}};
    nodes.push_back(&prefabNode);
  } else {
    context.Error("neither a scene (\"objects\") nor a prefab (\"prefab\" and \"root\")");
    return context.Problems();
  }
  builder.Run(false, [&](std::vector<SceneObject*>& roots) {
    for (const json* n : nodes)
      if (SceneObject* o = builder.Build(*n, nullptr, "", 0)) roots.push_back(o);
  });
  return context.Problems();
}

std::vector<SceneProblem> SceneLoader::CheckAll(const Inspection& inspectScene) const {
  std::vector<SceneProblem> all;
  std::error_code failed;
  // JsonFilesIn gives an empty list for a folder that doesn't exist, so without these tests a
  // wrong path would pass with no problems at all.
  if (!fs::is_directory(assetDir, failed)) {
    all.push_back({assetDir.string(), "", "the content folder does not exist"});
    return all;
  }
  if (!fs::is_directory(assetDir / "scenes", failed))
    all.push_back({(assetDir / "scenes").string(), "", "the folder of scenes does not exist"});
  else if (SceneNames().empty())
    all.push_back({(assetDir / "scenes").string(), "", "the folder holds no scenes"});
  for (const char* folder : {"scenes", "prefabs"})
    for (const auto& f : JsonFilesIn(assetDir / folder)) {
      auto found = CheckFile(f, inspectScene);
      all.insert(all.end(), found.begin(), found.end());
    }
  return all;
}

std::vector<std::string> SceneLoader::SceneNames() const {
  std::vector<std::string> names;
  std::error_code failed;
  // A folder named like a scene file is left out here, though CheckAll still hands it to CheckFile
  // to be reported.
  for (const auto& f : JsonFilesIn(assetDir / "scenes"))
    if (fs::is_regular_file(f, failed)) names.push_back(f.stem().string());
  return names;
}

LoadContext SceneLoader::NewContext(const fs::path& file) const {
  LoadContext context;
  context.file = file.string();
  context.assetExists = assetExists;
  // The callbacks hold `this`, so a context must not outlive its loader.
  context.sceneNameProblem = [this](std::string_view name) { return SceneNameProblem(name); };
  // Left unset until NumberScenes has given a list, and fields holding scene numbers then go
  // unchecked.
  if (!numberedScenes.empty())
    context.sceneNumberProblem = [this](int number) { return SceneNumberProblem(number); };
  return context;
}

std::string SceneLoader::SceneNameProblem(std::string_view sceneName) const {
  if (sceneName.empty()) return "names no scene";
  // Tested before HasScene, which also says no to a bad name but can't say why.
  if (std::string bad = NameProblem(sceneName); !bad.empty())
    return "no scene can be named '" + Shown(sceneName) + "': " + bad;
  if (!HasScene(sceneName))
    return "names the scene '" + std::string(sceneName) + "', which does not exist";
  return {};
}

std::string SceneLoader::SceneNumberProblem(int sceneNumber) const {
  const int count = static_cast<int>(numberedScenes.size());
  // With three numbered scenes, 0 to 2 are accepted and 3 is refused.
  if (sceneNumber < 0 || sceneNumber >= count)
    return "scene number " + std::to_string(sceneNumber) + " is not one of 0 to " +
           std::to_string(count - 1);
  const std::string& name = numberedScenes[static_cast<std::size_t>(sceneNumber)];
  if (!HasScene(name))
    return "scene number " + std::to_string(sceneNumber) + " opens '" + name +
           "', which does not exist";
  return {};
}

void SceneLoader::NumberScenes(std::vector<std::string> sceneNames) {
  // Replaces the whole list; a scene's number is its index in it.
  numberedScenes = std::move(sceneNames);
}

bool SceneLoader::HasScene(std::string_view sceneName) const {
  std::error_code failed;
  // A bad name is turned down before the disk is asked, and a failed query counts as no scene.
  return NameProblem(sceneName).empty() && fs::is_regular_file(SceneFile(sceneName), failed);
}

fs::path SceneLoader::SceneFile(std::string_view sceneName) const {
  // Joins without checking, so callers pass the name through NameProblem first.
  return assetDir / "scenes" / (std::string(sceneName) + ".json");
}

std::string SceneLoader::NameProblem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name.size() > kMaxNameLength)
    return "a name has at most " + std::to_string(kMaxNameLength) + " characters";
  // The length is given because the list holds a NUL, at which a plain string literal would end
  // after two characters.
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
    return "a name holds no '/', '\\' or NUL";
  return {};
}

}  // namespace cb
