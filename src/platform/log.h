#pragma once
// The engine's log: one level, plain text lines. Game code writes diagnostic lines here at fixed
// points; they never change behaviour. Tests may capture the lines.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

/// Writes one line to the log (standard error unless a capture is installed).
void Log(std::string_view line);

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
