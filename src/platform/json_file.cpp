#include "platform/json_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace cb {

namespace {

/// What kind of file `mode` describes, for a refusal.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

bool Fail(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return false;
}

/// Reads the whole regular file at `file` into `text`.
bool ReadRegularFile(const std::filesystem::path& file, std::string& text, std::string* why) {
  // Non-blocking: opening a pipe for reading would otherwise wait for a writer forever.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail(why, errno == ENOENT ? "no such file" : std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) return Fail(why, std::strerror(errno));
  if (!S_ISREG(info.st_mode))
    return Fail(why, std::string("can't be read: ") + KindOf(info.st_mode));
  if (static_cast<std::size_t>(info.st_size) > kMaxJsonFileSize)
    return Fail(why, "larger than " + std::to_string(kMaxJsonFileSize >> 20) + " MiB");
  text.clear();
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Fail(why, std::strerror(errno));
    if (got == 0) return true;
    if (text.size() + static_cast<std::size_t>(got) > kMaxJsonFileSize)
      return Fail(why, "larger than " + std::to_string(kMaxJsonFileSize >> 20) + " MiB");
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

/// How deep lists and objects nest in `text`, strings skipped. For valid JSON this is the depth
/// of the tree the parser would build; measured first, because freeing and printing a tree
/// recurse once per level.
int NestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char ch : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (ch == '\\') escaped = true;
      else if (ch == '"') inString = false;
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (ch == ']' || ch == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string* why) {
  std::string text;
  if (!ReadRegularFile(file, text, why)) return std::nullopt;
  if (NestingDepth(text) > kMaxJsonDepth) {
    Fail(why, "lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Parse errors, and numbers beyond any type's range ("number overflow").
    Fail(why, std::string("invalid JSON: ") + e.what());
    return std::nullopt;
  }
}

}  // namespace cb
