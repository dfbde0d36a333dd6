/*
 * Checks ReadWholeFile against a byte limit and against things that are not plain files. Its
 * outcome separates Missing, where there is nothing to open, from Refused, where something is
 * there but is not taken; in both cases the output must end up empty and the reason filled in.
 */
#include "platform/content/file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "support/hang_guard.h"
#include "support/temp_folder.h"

namespace cb::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

TEST(FileReader, ReadRefusesAFileOverTheLimit) {
  TempFolder folder;
  const fs::path path = folder / "big.dat";
  WriteText(path, "0123456789");
  std::vector<std::uint8_t> out;
  std::string reason;
  EXPECT_EQ(ReadWholeFile(path, 10, out, &reason), FileRead::Done) << reason;
  EXPECT_EQ(out, Bytes("0123456789"));
  // The limit itself is allowed: ten bytes pass at 10 and are refused at 9.
  EXPECT_EQ(ReadWholeFile(path, 9, out, &reason), FileRead::Refused);
  EXPECT_NE(reason.find("10 bytes is larger than the 9"), std::string::npos) << reason;
  // `out` still held the ten bytes of the first read, so the refused read must have cleared it.
  EXPECT_TRUE(out.empty());
}

TEST(FileReader, OnlyARegularFileIsReadAndWhatElseIsFoundIsNamed) {
  struct Case {
    const char* what;
    /// Puts it in `folder`; the name to read.
    std::function<fs::path(const fs::path& folder)> make;
    FileRead outcome;
    const char* reason;
  };
  const Case cases[] = {
      {"nothing", [](const fs::path& f) { return f / "save.dat"; }, FileRead::Missing,
       "opening failed: No such file"},
      {"nothing, as a folder on the way is a file",
       [](const fs::path& f) {
         WriteText(f / "sub", "not a folder");
         return f / "sub" / "save.dat";
       },
       FileRead::Missing, "opening failed: Not a directory"},
      {"a file behind a symbolic link",
       [](const fs::path& f) {
         WriteText(f / "real.dat", "saved");
         fs::create_symlink(f / "real.dat", f / "save.dat");
         return f / "save.dat";
       },
       FileRead::Done, ""},
      {"a FIFO",
       [](const fs::path& f) {
         EXPECT_EQ(::mkfifo((f / "save.dat").c_str(), 0644), 0);
         return f / "save.dat";
       },
       FileRead::Refused, "it is a FIFO, not a file"},
      {"a folder",
       [](const fs::path& f) {
         fs::create_directory(f / "save.dat");
         return f / "save.dat";
       },
       FileRead::Refused, "it is a folder, not a file"},
      {"a link to /dev/zero",
       [](const fs::path& f) {
         fs::create_symlink("/dev/zero", f / "save.dat");
         return f / "save.dat";
       },
       FileRead::Refused, "it is a character device, not a file"},
      {"a link to nothing",
       [](const fs::path& f) {
         // A dangling link counts as Refused and not as Missing, although its target is absent, so
         // a caller can tell it from an unused path.
         fs::create_symlink(f / "gone.dat", f / "save.dat");
         return f / "save.dat";
       },
       FileRead::Refused, "it is a symbolic link to something that does not exist"},
      {"a link loop",
       [](const fs::path& f) {
         fs::create_symlink(f / "save.dat", f / "save.dat");
         return f / "save.dat";
       },
       FileRead::Refused, "opening failed: Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder per case lets them all use the name save.dat.
    TempFolder folder;
    const fs::path path = c.make(folder.path);
    // Old content, so that a failed read that leaves the output untouched is noticed.
    std::vector<std::uint8_t> out = {1, 2, 3};
    std::string reason;
    // Opening a FIFO can wait forever for a writer and /dev/zero has no end, so the guard is set
    // up before the read.
    HangGuard guard;
    EXPECT_EQ(ReadWholeFile(path, 1 << 20, out, &reason), c.outcome) << reason;
    // An empty expected reason is found in any string, so the good case puts no demand on it.
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    EXPECT_EQ(out, c.outcome == FileRead::Done ? Bytes("saved") : std::vector<std::uint8_t>{});
  }
}

TEST(FileReader, AFileLongerThanItsStatedSizeIsStillBounded) {
  // Files of /proc state a size of 0 and have text.
  std::vector<std::uint8_t> out;
  std::string reason;
  ASSERT_EQ(ReadWholeFile("/proc/self/status", 1 << 20, out, &reason), FileRead::Done) << reason;
  EXPECT_GT(out.size(), 100u);
  // A stated size of 0 passes a check against 10, so this refusal has to come from counting the
  // bytes actually read.
  EXPECT_EQ(ReadWholeFile("/proc/self/status", 10, out, &reason), FileRead::Refused);
  EXPECT_NE(reason.find("is larger than the 10 allowed"), std::string::npos) << reason;
}

}  // namespace
}  // namespace cb::testing
