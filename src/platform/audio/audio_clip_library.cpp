/*
 * Resolves clip names to files in the configured folders and keeps each result in one process-wide
 * library. A lookup searches the disk only the first time a name is asked for; failures are kept
 * too, so a file added later is not noticed until the folders are set again. Find and ClipExists
 * share this path and differ only in whether a missing name is logged.
 */
#include "platform/audio/audio_clip_library.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/base/log.h"

namespace cb {

namespace {

constexpr const char* kExtensions[] = {".wav", ".ogg"};

struct Library {
  std::vector<std::filesystem::path> folders;
  /// What each name looked up so far resolved to (null: missing or unreadable).
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
  /// Names already reported missing, so that a sound played every frame logs once.
  std::set<std::string, std::less<>> reported;
};

Library& TheLibrary() {
  static Library library;
  return library;
}

std::string FolderList(const std::vector<std::filesystem::path>& folders) {
  std::string list;
  for (const auto& f : folders) list += (list.empty() ? "" : ", ") + f.string();
  return list.empty() ? "(no sound folders set)" : list;
}

}  // namespace

void AudioClipLibrary::SetFolders(std::vector<std::filesystem::path> folders) {
  Library& library = TheLibrary();
  library.folders = std::move(folders);
  // Kept results, including failed ones, may resolve differently in the new folders, and a name
  // still missing there deserves a new log line.
  library.clips.clear();
  library.reported.clear();
}

const std::vector<std::filesystem::path>& AudioClipLibrary::Folders() {
  return TheLibrary().folders;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(const std::string& name) {
  return Lookup(name, true);
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Lookup(const std::string& name,
                                                          bool reportMissing) {
  Library& library = TheLibrary();
  auto known = library.clips.find(name);
  if (known == library.clips.end()) {
    std::shared_ptr<const AudioClip> clip;
    std::filesystem::path found;
    // Folder order outranks extension order: pop.ogg in the first folder wins over pop.wav in the
    // second, but within one folder .wav wins.
    for (const auto& folder : library.folders) {
      for (const char* extension : kExtensions) {
        std::filesystem::path file = folder / (name + extension);
        std::error_code failed;
        if (std::filesystem::is_regular_file(file, failed)) {
          found = file;
          break;
        }
      }
      if (!found.empty()) break;
    }
    if (!found.empty()) {
      std::string error;
      // A broken file is always worth a line: it names the file and what is wrong with it.
      if (auto read = AudioClip::Read(name, found, error))
        clip = std::make_shared<const AudioClip>(std::move(*read));
      else
        Log("Sound clip " + found.string() + ": " + error);
      // The name counts as reported, so a broken file does not also get the "not found" line
      // below.
      library.reported.insert(name);
    }
    known = library.clips.emplace(name, std::move(clip)).first;
  }
  // The insert comes last so that a silent lookup does not use up the one report:
  // ClipExists("pop") followed by Find("pop") still logs.
  if (!known->second && reportMissing && library.reported.insert(name).second)
    Log("Sound clip '" + name + "' not found in " + FolderList(library.folders));
  return known->second;
}

// Lists the folders afresh on each call without opening the files, so a name whose file is
// unreadable appears too. A folder that cannot be opened adds nothing.
std::vector<std::string> AudioClipLibrary::Names() {
  std::vector<std::string> names;
  for (const auto& folder : TheLibrary().folders) {
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
      const std::string extension = entry.path().extension().string();
      if (std::find(std::begin(kExtensions), std::end(kExtensions), extension) !=
          std::end(kExtensions))
        names.push_back(entry.path().stem().string());
    }
  }
  // unique drops only neighbouring duplicates, so the sort has to come first.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

bool ClipExists(const std::string& name) {
  return !name.empty() && AudioClipLibrary::Lookup(name, false) != nullptr;
}

}  // namespace cb
