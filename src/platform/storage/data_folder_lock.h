#pragma once
// Keeps a second copy of the game off a data folder that one copy plays on: both would write the
// same progress and location saves, each overwriting what the other stored. The lock is an
// exclusive lock on a file in the folder, held while the lock object lives; the system lets go
// of it when the process ends in any way (a crash or a kill included), so it never outlives the
// copy that took it.

#include <filesystem>
#include <string>

namespace cb {

class DataFolderLock {
 public:
  enum class State {
    /// This process has the folder to itself.
    Held,
    /// Another process holds the folder: the game is already running on it.
    HeldElsewhere,
    /// The lock could not be taken at all (see Problem), so nobody is kept off.
    Unavailable,
  };
  /// The lock file inside the data folder.
  static constexpr const char* kFileName = "chalkboard.lock";

  /// Tries to lock `folder` (which exists), without waiting.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State Status() const { return state; }
  /// Why the lock is unavailable, naming the lock file; empty otherwise.
  const std::string& Problem() const { return problem; }

 private:
  int fd = -1;
  State state = State::Unavailable;
  std::string problem;
};

}  // namespace cb
