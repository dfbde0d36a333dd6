#pragma once
// A sound clip: its file and its length. The length is read from the file's headers, so that the
// null device knows when a clip stops without decoding it, and a headless run stays cheap.

#include <filesystem>
#include <optional>
#include <string>

namespace cb {

class AudioClip {
 public:
  std::string name;
  std::filesystem::path file;
  /// Seconds of sound.
  double length = 0;

  /// Reads a WAV or Ogg Vorbis file's headers; nothing (with the reason in `error`) when the file
  /// is missing, truncated or of another kind.
  static std::optional<AudioClip> Read(std::string name, const std::filesystem::path& file,
                                       std::string& error);
};

}  // namespace cb
