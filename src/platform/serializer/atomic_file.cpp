/*
 * Writes a file by filling a uniquely named temporary beside it, flushing that and renaming it
 * over the target, so the earlier file stays untouched until the rename. Each failing step removes
 * the temporary and reports through Failed. The sweep recognises leftovers by the name pattern
 * TemporaryNameFor builds, so that function and IsTemporaryName must change together. An injected
 * fault takes the same reporting path as a real one.
 */
#include "platform/serializer/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/base/log.h"

namespace cb {
namespace {

// A plain variable, so set it while no other thread is writing.
AtomicWriteFault injectedFault = AtomicWriteFault::None;
// Atomic, so that two threads saving at once get different numbers.
std::atomic<unsigned> temporaryCounter{0};
constexpr std::string_view kTemporaryMark = ".tmp-";

/// A name no other writer uses: the writing process and a count of its writes.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  // Appended to the whole path, which keeps the temporary in the target's folder, as rename can't
  // cross file systems. In process 812 the first write of "save.json" goes to
  // "save.json.tmp-812-0".
  temporary += std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
               std::to_string(temporaryCounter++);
  return temporary;
}

bool AllDigits(std::string_view s) {
  // The cast to unsigned char matters: isdigit is undefined for negative values.
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

/// Whether `name` has the form TemporaryNameFor gives it.
bool IsTemporaryName(std::string_view name) {
  // The last mark counts, as the target's own name may contain one. A mark at 0 would leave no
  // target name.
  std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return false;
  std::string_view numbers = name.substr(mark + kTemporaryMark.size());
  std::size_t dash = numbers.find('-');
  return dash != std::string_view::npos && AllDigits(numbers.substr(0, dash)) &&
         AllDigits(numbers.substr(dash + 1));
}

// Takes the error as a value because a close or unlink in between may change errno. Always false,
// so callers can return it directly.
bool Failed(std::string* reason, const std::filesystem::path& path, const char* step, int error) {
  if (reason) *reason = path.string() + ": " + step + " failed: " + std::strerror(error);
  return false;
}

// Retries the calls a signal may interrupt.
bool WriteAll(int fd, const std::uint8_t* p, std::size_t n) {
  while (n > 0) {
    // May take fewer bytes than asked; the loop goes on with the rest.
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
  const std::filesystem::path temporary = TemporaryNameFor(path);

  // O_EXCL refuses a name that already exists, so another file is never written into.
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
  // Must come before the rename, or a crash could leave the new name on data that never reached
  // the disk.
  if (::fsync(fd) != 0) return abandon("flushing to disk", errno);
  // Doesn't go through `abandon`, which would close the descriptor a second time.
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    return Failed(reason, path, "closing", error);
  }
  if (injectedFault == AtomicWriteFault::Rename) {
    ::unlink(temporary.c_str());
    return Failed(reason, path, "replacing the earlier file", EXDEV);
  }
  // Replaces the target in one step: a reader opens either the old file or the new one.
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

int RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code ec;
  // An error while listing ends the sweep, never the game: a leftover file costs only space.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    // Separate from `ec`, so trouble with one entry doesn't end the loop.
    std::error_code entryError;
    // The file itself, never what a link of that name points to.
    if (!IsTemporaryName(it->path().filename().string()) ||
        !std::filesystem::is_regular_file(it->symlink_status(entryError)))
      continue;
    if (std::filesystem::remove(it->path(), entryError)) ++removed;
  }
  if (removed > 0)
    Log("Removed " + std::to_string(removed) + " temporary files that interrupted saves left in " +
        folder.string());
  return removed;
}

// With suffix ".bad", "save.json" gives "save.json.bad-1", or "-2" if that exists. The name is
// only looked up, not reserved.
std::filesystem::path FreeNameBeside(const std::filesystem::path& path, const std::string& suffix) {
  for (int n = 1;; ++n) {
    std::filesystem::path p = path;
    p += suffix + "-" + std::to_string(n);
    std::error_code ec;
    if (!std::filesystem::exists(p, ec)) return p;
  }
}

}  // namespace cb
