#include "platform/storage/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cb {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kFileName;
  // Close-on-exec: a program the game starts (the URL opener) must not keep the folder locked
  // after the game ends. Non-blocking: whatever is found under the name, opening never waits.
  const int flags = O_CLOEXEC | O_NONBLOCK;
  fd = ::open(file.c_str(), O_RDWR | O_CREAT | flags, 0644);
  // A folder that cannot be written still locks through a lock file made earlier.
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | flags);
  if (fd < 0) {
    problem = file.string() + ": opening failed: " + std::strerror(errno);
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    state = State::Held;
    return;
  }
  const int error = errno;
  ::close(fd);
  fd = -1;
  if (error == EWOULDBLOCK) {
    state = State::HeldElsewhere;
    return;
  }
  problem = file.string() + ": locking failed: " + std::strerror(error);
}

DataFolderLock::~DataFolderLock() {
  if (fd >= 0) ::close(fd);
}

}  // namespace cb
