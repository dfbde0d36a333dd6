#pragma once
// A fresh empty folder for one test, removed with everything in it when the test ends.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace cb::testing {

class TempFolder {
 public:
  TempFolder() {
    std::string name = ::testing::TempDir() + "chalkboard-platform-XXXXXX";
    if (!::mkdtemp(name.data()))
      ADD_FAILURE() << "cannot create a folder under " << ::testing::TempDir();
    path = name;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::filesystem::path operator/(const std::string& name) const { return path / name; }

  std::filesystem::path path;
};

}  // namespace cb::testing
