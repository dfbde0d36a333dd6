#pragma once
// Sound clips by name. A clip named "pop" is the file "pop.wav" or "pop.ogg" in one of the sound
// folders: the clips the build generates (voices, effects, music) and the asset folder's own
// recordings. The first folder that has the name wins. Clips are read on first use and kept.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace cb {

class AudioClipLibrary {
 public:
  /// Where clips are looked for, in order; forgets the clips read so far.
  static void SetFolders(std::vector<std::filesystem::path> folders);
  static const std::vector<std::filesystem::path>& Folders();
  /// The clip named `name`; null when there is none or its file is unreadable (logged once).
  static std::shared_ptr<const AudioClip> Find(const std::string& name);
  /// Every clip name the folders hold, sorted, each once.
  static std::vector<std::string> Names();

 private:
  static std::shared_ptr<const AudioClip> Lookup(const std::string& name, bool reportMissing);
  friend bool ClipExists(const std::string& name);
};

/// True when a readable clip named `name` exists (no sound device needed).
bool ClipExists(const std::string& name);

}  // namespace cb
