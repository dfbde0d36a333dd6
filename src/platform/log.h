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

/// Collects every line logged while it lives, and still forwards nothing to standard error.
/// For tests and for tools that want to show the log elsewhere.
class LogCapture {
 public:
  LogCapture();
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
  LogCapture* previous = nullptr;
};

}  // namespace cb
