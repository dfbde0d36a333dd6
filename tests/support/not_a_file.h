#pragma once
// What a child's tablet may hold where the game expects one of its files: each case makes the
// thing at a path and names the reason the game must give for not reading it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <vector>

namespace cb::testing {

struct NotAFile {
  const char* what;
  std::function<void(const std::filesystem::path&)> make;
  const char* reason;
};

/// A FIFO and a folder in place of the file, then `more`.
inline std::vector<NotAFile> NotFiles(std::initializer_list<NotAFile> more) {
  std::vector<NotAFile> cases = {
      {"a FIFO", [](const std::filesystem::path& p) { EXPECT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       "it is a FIFO, not a file"},
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
       "it is a folder, not a file"},
  };
  cases.insert(cases.end(), more);
  return cases;
}

}  // namespace cb::testing
