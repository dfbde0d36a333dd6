#pragma once
// The engine's log: one level, plain text lines. Game code writes diagnostic lines here at fixed
// points; they never change behaviour. Tests may capture the lines.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

/// Writes one line to the log: to the log file while one is open, and to standard error unless
/// the log file keeps it from there; a swallowing capture takes it instead.
void Log(std::string_view line);

/// While it lives, the log's lines go to `file`, written anew, and to standard error only when
/// `alsoToStandardError`. The file stops growing at kMaxBytes. A file that cannot be opened
/// leaves the log on standard error and says why in `error`.
class LogFile {
 public:
  static constexpr long kMaxBytes = 4L << 20;
  LogFile(const std::string& file, bool alsoToStandardError, std::string* error);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  bool IsOpen() const { return out != nullptr; }

 private:
  friend void Log(std::string_view line);
  std::FILE* out = nullptr;
  bool toStandardError = true;
  long written = 0;
};

/// Collects every line logged while it lives. A swallowing capture keeps the lines from standard
/// error (tests, tools that show the log elsewhere); a forwarding one also passes each line on
/// to the capture below it, or to standard error (a script checking what the game logged).
class LogCapture {
 public:
  enum class Mode { Swallow, Forward };
  explicit LogCapture(Mode mode = Mode::Swallow);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines; }
  /// True when some captured line contains `fragment`.
  bool Contains(std::string_view fragment) const;
  void Clear() { lines.clear(); }

 private:
  friend void Log(std::string_view line);
  std::vector<std::string> lines;
  Mode mode;
  LogCapture* previous = nullptr;
};

}  // namespace cb
