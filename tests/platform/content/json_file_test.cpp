/*
 * Puts one thing at a path per case and reads it with cb::ReadJsonFile, which must give either the
 * parsed value or nothing and a reason. The cases cover good files, things that are not files,
 * nesting around the depth limit and JSON that does not parse.
 */
#include "platform/content/json_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

/// `depth` lists inside each other.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// The name of a case also becomes the test's name and part of its folder, so it must be unique and
// made of letters, digits or underscores.
struct FileCase {
  const char* name;
  /// Puts something at the path that is then read.
  std::function<void(const fs::path&)> make;
  /// What the refusal says; empty when the file is read.
  const char* refusal;
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class ReadJsonFile : public ::testing::TestWithParam<FileCase> {
 protected:
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) / (std::string("chalkboard_json_") + GetParam().name);
    // Leftovers of a run that was cut short would make mkfifo fail, as the path would already
    // exist.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_P(ReadJsonFile, ReadsAGoodFileAndRefusesAnythingElseWithAReason) {
  const fs::path file = folder / "Extra.json";
  GetParam().make(file);
  std::string why;
  auto json = cb::ReadJsonFile(file, &why);
  if (*GetParam().refusal == '\0') {
    ASSERT_TRUE(json) << why;
    EXPECT_FALSE(json->is_null());
  } else {
    EXPECT_FALSE(json);
    EXPECT_THAT(why, HasSubstr(GetParam().refusal));
  }
}

// The depth limit is inclusive: kMaxJsonDepth lists pass and one more is refused. Brackets in
// strings do not count: "BracketsInsideStrings" has 500 pairs, an escaped quote and two more
// brackets in a string inside one list, so its depth is 1. A counter that took the escaped quote
// for the end of the string would go wrong there.
INSTANTIATE_TEST_SUITE_P(
    JsonFile, ReadJsonFile,
    ::testing::Values(
        FileCase{"Object", [](const fs::path& f) { Write(f, R"({"objects": [1, 2.5]})"); }, ""},
        FileCase{"NestedToTheLimit", [](const fs::path& f) { Write(f, Nested(cb::kMaxJsonDepth)); },
                 ""},
        FileCase{"BracketsInsideStrings",
                 [](const fs::path& f) { Write(f, "[\"" + Nested(500) + "\\\"[[\"]"); }, ""},
        FileCase{"Missing", [](const fs::path&) {}, "no such file"},
        FileCase{"Folder", [](const fs::path& f) { fs::create_directory(f); },
                 "can't be read: it is a folder, not a file"},
        // A reader that opened the pipe blocking would wait here for a writer forever.
        FileCase{"NamedPipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                 "can't be read: it is a FIFO, not a file"},
        FileCase{"NumberBeyondEveryType",
                 [](const fs::path& f) { Write(f, R"({"position": [1e400, 0]})"); },
                 "number overflow"},
        FileCase{"NestedTooDeep",
                 [](const fs::path& f) { Write(f, Nested(cb::kMaxJsonDepth + 1)); },
                 "nest deeper than 200 levels"},
        FileCase{"NestedThirtyThousandDeep", [](const fs::path& f) { Write(f, Nested(30000)); },
                 "nest deeper than 200 levels"},
        FileCase{"Truncated", [](const fs::path& f) { Write(f, R"({"objects": [)"); },
                 "invalid JSON"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
