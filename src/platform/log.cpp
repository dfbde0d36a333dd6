#include "platform/log.h"

#include <cstdio>

namespace cb {
namespace {
LogCapture* activeCapture = nullptr;
}

void Log(std::string_view line) {
  for (LogCapture* c = activeCapture; c; c = c->previous) {
    c->lines.emplace_back(line);
    if (c->mode == LogCapture::Mode::Swallow) return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogCapture::LogCapture(Mode m) : mode(m), previous(activeCapture) { activeCapture = this; }

LogCapture::~LogCapture() {
  // A long-lived capture (a script run) may end before one made after it: unlink it wherever
  // it sits so that no capture is left pointing at it.
  for (LogCapture** link = &activeCapture; *link; link = &(*link)->previous)
    if (*link == this) {
      *link = previous;
      return;
    }
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& l : lines)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace cb
