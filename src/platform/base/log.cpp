/*
 * Sends a line through the live captures, newest first, and, unless one swallows it, on to the
 * active log file, standard error or both. Captures form a linked list headed by activeCapture;
 * captures and log files enter and leave this shared state in their constructors and destructors.
 */
#include "platform/base/log.h"

#include <cstdio>

namespace cb {
namespace {
LogCapture* activeCapture = nullptr;
LogFile* activeFile = nullptr;
}  // namespace

void Log(std::string_view line) {
  for (LogCapture* c = activeCapture; c; c = c->previous) {
    c->lines.emplace_back(line);
    if (c->mode == LogCapture::Mode::Swallow) return;
  }
  const int length = static_cast<int>(line.size());
  if (LogFile* file = activeFile; file && file->out) {
    // Tested before writing, so the last line may run past the limit; the notice is then written
    // once, because the next line fails this test.
    if (file->written < LogFile::kMaxBytes) {
      std::fprintf(file->out, "%.*s\n", length, line.data());
      file->written += length + 1;
      if (file->written >= LogFile::kMaxBytes)
        std::fprintf(file->out, "(the log is full: later lines are left out)\n");
      std::fflush(file->out);
    }
    if (!file->toStandardError) return;
  }
  std::fprintf(stderr, "%.*s\n", length, line.data());
}

LogFile::LogFile(const std::string& file, bool alsoToStandardError, std::string* error)
    : toStandardError(alsoToStandardError) {
  out = std::fopen(file.c_str(), "w");
  if (!out) {
    if (error) *error = "the log file " + file + " can't be written";
    // activeFile is left alone, so a log file opened earlier still receives the lines.
    toStandardError = true;
    return;
  }
  activeFile = this;
}

LogFile::~LogFile() {
  // A newer log file may have taken over; it must stay active.
  if (activeFile == this) activeFile = nullptr;
  if (out) std::fclose(out);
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
