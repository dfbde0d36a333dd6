#pragma once
// The folder where progress and the location save files live: the one given on the command
// line, else $XDG_DATA_HOME/chalkboard, else ~/.local/share/chalkboard.

#include <filesystem>
#include <string>

namespace cb {

class DataFolder {
 public:
  /// The folder, created on first use; empty when it cannot be created (reported once).
  static const std::filesystem::path& Path();
  /// Chooses the folder (from --data-dir); an empty path goes back to the default.
  static void Set(std::filesystem::path folder);
  /// The folder chosen (by Set, else the default), whether or not it could be created.
  static std::filesystem::path Chosen() { return chosen.empty() ? DefaultPath() : chosen; }
  /// The default folder from the environment.
  static std::filesystem::path DefaultPath();

 private:
  static inline std::filesystem::path chosen;
  static inline std::filesystem::path resolved;
  static inline bool resolvedOnce = false;
};

}  // namespace cb
