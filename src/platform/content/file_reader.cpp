#include "platform/content/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace cb {
namespace {

FileRead Refuse(std::string* reason, std::string why) {
  if (reason) *reason = std::move(why);
  return FileRead::Refused;
}

std::string StepFailed(const char* step, int error) {
  return std::string(step) + " failed: " + std::strerror(error);
}

/// What a name that is not a regular file holds, as the player would call it.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something else";
}

struct Descriptor {
  int fd;
  ~Descriptor() { ::close(fd); }
};

std::string TooLarge(std::uint64_t bytes, std::size_t maxBytes) {
  return "it is too large: " + std::to_string(bytes) + " bytes is larger than the " +
         std::to_string(maxBytes) + " allowed";
}

}  // namespace

FileRead ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                       std::vector<std::uint8_t>& out, std::string* reason) {
  out.clear();
  // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    int error = errno;
    struct stat link;
    // Not a folder on the way there: nothing can have that name.
    if (error != ENOENT && error != ENOTDIR) return Refuse(reason, StepFailed("opening", error));
    if (::lstat(path.c_str(), &link) == 0)
      return Refuse(reason, "it is a symbolic link to something that does not exist");
    if (reason) *reason = StepFailed("opening", error);
    return FileRead::Missing;
  }
  Descriptor open{fd};
  // The opened descriptor, not the name: the name may change between the two.
  struct stat info;
  if (::fstat(fd, &info) != 0) return Refuse(reason, StepFailed("finding out what it is", errno));
  if (!S_ISREG(info.st_mode))
    return Refuse(reason, std::string("it is ") + KindOf(info.st_mode) + ", not a file");
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (size > maxBytes) return Refuse(reason, TooLarge(size, maxBytes));
  // One byte more than the size tells a file that grew while it was read.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got > maxBytes) return Refuse(reason, TooLarge(got, maxBytes));
      bytes.resize(std::min(maxBytes + 1, got * 2));
    }
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Refuse(reason, StepFailed("reading", errno));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  out = std::move(bytes);
  return FileRead::Done;
}

}  // namespace cb
