#pragma once
// Runs the chalkboard program as a user would, for tests of what it does as a whole.

#include <stdio.h>
#include <sys/wait.h>

#include <string>
#include <utility>

namespace cb::testing {

/// Runs the chalkboard program with `args` (quoted for the shell) and the given asset folder,
/// after the shell commands `before` (limits for it); its exit status and everything it printed.
inline std::pair<int, std::string> RunProgram(const std::string& assets, const std::string& args,
                                              const std::string& before = "") {
  std::string command = before + "CHALKBOARD_ASSETS='" + assets + "' '" CHALKBOARD_BINARY "' " +
                        args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe)) out += buf;
  int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace cb::testing
