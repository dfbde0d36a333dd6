#include "platform/serializer/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace cb {
namespace {

AtomicWriteFault injectedFault = AtomicWriteFault::None;
std::atomic<unsigned> temporaryCounter{0};

bool Failed(std::string* reason, const std::filesystem::path& path, const char* step, int error) {
  if (reason) *reason = path.string() + ": " + step + " failed: " + std::strerror(error);
  return false;
}

// Retries the calls a signal may interrupt.
bool WriteAll(int fd, const std::uint8_t* p, std::size_t n) {
  while (n > 0) {
    ssize_t written = ::write(fd, p, n);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += written;
    n -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

void SetAtomicWriteFaultForTesting(AtomicWriteFault fault) { injectedFault = fault; }

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data, std::string* reason) {
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  std::filesystem::path temporary = path;
  temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(temporaryCounter++);

  int fd = injectedFault == AtomicWriteFault::Create
               ? (errno = EACCES, -1)
               : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Failed(reason, path, "creating the temporary file", errno);

  auto abandon = [&](const char* step, int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return Failed(reason, path, step, error);
  };
  if (injectedFault == AtomicWriteFault::Write) {
    WriteAll(fd, data.data(), data.size() / 2);  // a half-written temporary, as a full disk leaves
    return abandon("writing", ENOSPC);
  }
  if (!WriteAll(fd, data.data(), data.size())) return abandon("writing", errno);
  if (injectedFault == AtomicWriteFault::Sync) return abandon("flushing to disk", EIO);
  if (::fsync(fd) != 0) return abandon("flushing to disk", errno);
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    return Failed(reason, path, "closing", error);
  }
  if (injectedFault == AtomicWriteFault::Rename) {
    ::unlink(temporary.c_str());
    return Failed(reason, path, "replacing the earlier file", EXDEV);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    return Failed(reason, path, "replacing the earlier file", error);
  }
  // The rename is durable only once the folder's entry is on the disk too.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::filesystem::path FreeNameBeside(const std::filesystem::path& path, const std::string& suffix) {
  for (int n = 1;; ++n) {
    std::filesystem::path p = path;
    p += suffix + "-" + std::to_string(n);
    std::error_code ec;
    if (!std::filesystem::exists(p, ec)) return p;
  }
}

}  // namespace cb
