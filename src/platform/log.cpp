#include "platform/log.h"

#include <cstdio>

namespace cb {
namespace {
LogCapture* activeCapture = nullptr;
}

void Log(std::string_view line) {
  if (activeCapture) {
    activeCapture->lines.emplace_back(line);
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogCapture::LogCapture() : previous(activeCapture) { activeCapture = this; }

LogCapture::~LogCapture() { activeCapture = previous; }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& l : lines)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace cb
