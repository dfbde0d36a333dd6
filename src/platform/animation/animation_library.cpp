/*
 * Reads animation files by name on first use and keeps the outcome, good or bad, until SetFolder
 * is called. Clip, Controller, CheckAll and AnimationExists all go through Read, which fills one
 * Entry per name in a shared map; reading a controller calls Read again for the clips it names.
 * Reading only collects problems. Logging is left to ReportUnusable, which Clip and Controller
 * call when they have nothing to return.
 */
#include "platform/animation/animation_library.h"

#include <algorithm>
#include <map>

#include "platform/base/log.h"
#include "platform/content/json_file.h"
#include "platform/content/load_context.h"

namespace cb {

namespace fs = std::filesystem;

// At most one of `clip` and `controller` is set, and neither when the file is missing or wrong.
struct AnimationLibrary::Entry {
  fs::path file;
  bool exists = false;
  std::shared_ptr<const AnimationClip> clip;
  std::shared_ptr<const AnimatorController> controller;
  /// Each names the file and the place in it.
  std::vector<std::string> problems;
  /// Whether asking for it as a clip or controller failed and was logged.
  bool reported = false;
};

struct AnimationLibrary::Files {
  fs::path folder;
  // Read hands out references to entries and adds others while it holds one. A std::map keeps them
  // in place when it grows; a container that moves its elements would leave them dangling.
  std::map<std::string, Entry, std::less<>> entries;
};

AnimationLibrary::Files& AnimationLibrary::TheFiles() {
  static Files files;
  return files;
}

// Clearing ends the life of every Entry, so no reference from Read may be held across this call.
// Clips already handed out live on through their shared pointers.
void AnimationLibrary::SetFolder(fs::path folder) {
  Files& files = TheFiles();
  files.folder = std::move(folder);
  files.entries.clear();
}

AnimationLibrary::Entry& AnimationLibrary::Read(const std::string& name) {
  Files& files = TheFiles();
  // The entry exists before its file is read: a controller naming itself as a clip finds it empty.
  auto [it, added] = files.entries.try_emplace(name);
  Entry& entry = it->second;
  // A failed read is kept as well, so a file added or corrected later is not noticed until
  // SetFolder clears the entries.
  if (!added) return entry;
  entry.file = files.folder / (name + ".json");
  std::error_code failed;
  // An empty name would look for a file called just ".json". The error_code overload reports
  // failure by returning false instead of throwing.
  entry.exists = !name.empty() && fs::is_regular_file(entry.file, failed);
  if (!entry.exists) return entry;

  LoadContext context;
  context.file = entry.file.string();
  std::string why;
  // A failed read becomes JSON null; `why` then holds the reason, and the check for an object is
  // skipped so that only one problem is reported.
  nlohmann::json json = ReadJsonFile(entry.file, &why).value_or(nullptr);
  if (!why.empty()) context.Error(why);
  if (context.Problems().empty() && !json.is_object()) context.Error("holds no JSON object");
  if (context.Problems().empty()) {
    if (json.contains("states")) {
      // Uses Read rather than Clip, so a missing clip is not logged from here; the controller's
      // reader gets a null pointer.
      auto clipNamed = [](const std::string& clip) { return Read(clip).clip; };
      if (auto c = AnimatorController::FromJson(name, json, clipNamed, context))
        entry.controller = std::make_shared<const AnimatorController>(std::move(*c));
    } else if (auto c = AnimationClip::FromJson(name, json, context)) {
      entry.clip = std::make_shared<const AnimationClip>(std::move(*c));
    }
  }
  // Kept as text, because the context ends with this call.
  for (const SceneProblem& p : context.Problems()) entry.problems.push_back(p.ToString());
  return entry;
}

// The causes are tried from the most basic on. The flag belongs to the entry, so asking for one
// name first as a clip and then as a controller logs only once.
void AnimationLibrary::ReportUnusable(Entry& entry, const std::string& name, const char* kind,
                                      bool isOtherKind) {
  if (entry.reported) return;
  entry.reported = true;
  if (!entry.exists) {
    Log("Animation '" + name + "' not found: there is no " + entry.file.string());
  } else if (!entry.problems.empty()) {
    for (const std::string& p : entry.problems) Log(p);
  } else if (isOtherKind) {
    Log(entry.file.string() + ": '" + name + "' is not an animation " + kind);
  }
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(const std::string& name) {
  Entry& entry = Read(name);
  if (!entry.clip) ReportUnusable(entry, name, "clip", entry.controller != nullptr);
  return entry.clip;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(const std::string& name) {
  Entry& entry = Read(name);
  if (!entry.controller) ReportUnusable(entry, name, "controller", entry.clip != nullptr);
  return entry.controller;
}

std::vector<std::string> AnimationLibrary::CheckAll() {
  std::vector<std::string> names;
  std::error_code failed;
  // A folder that cannot be opened sets `failed` and gives an empty list instead of an exception.
  for (const auto& f : fs::directory_iterator(TheFiles().folder, failed))
    if (f.path().extension() == ".json") names.push_back(f.path().stem().string());
  // Directory order is unspecified; sorting keeps the report the same from run to run.
  std::sort(names.begin(), names.end());
  std::vector<std::string> problems;
  for (const std::string& name : names) {
    const Entry& entry = Read(name);
    problems.insert(problems.end(), entry.problems.begin(), entry.problems.end());
  }
  return problems;
}

// Goes through Read, so asking about a missing name logs nothing.
bool AnimationExists(const std::string& name) {
  const AnimationLibrary::Entry& entry = AnimationLibrary::Read(name);
  return entry.clip || entry.controller;
}

}  // namespace cb
