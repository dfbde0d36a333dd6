#pragma once
// For tests of code that must never block (opening a FIFO found where a file belongs): the
// test program is ended by SIGALRM if the guarded code blocks for 10 seconds, so that such a
// fault fails the run instead of hanging it. A passing test never waits for the alarm.

#include <unistd.h>

namespace cb::testing {

class HangGuard {
 public:
  HangGuard() { ::alarm(10); }
  ~HangGuard() { ::alarm(0); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};

}  // namespace cb::testing
