// Feeds arbitrary bytes to the key-value store as its file. Beyond not crashing, what it reads
// must save and read back the same, and a damaged file must be set aside rather than lost.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/log.h"
#include "platform/storage/key_value_store.h"

namespace fs = std::filesystem;

namespace {
/// One folder per fuzzing process, emptied after every input.
const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path f = base / ("chalkboard-store-fuzz-" + std::to_string(getpid()));
    fs::create_directories(f);
    return f;
  }();
  return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path file = Folder() / "progress.store";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  cb::LogCapture log;
  cb::KeyValueStore read(file);
  // Whatever could not be read whole went aside with a word, never silently away.
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(Folder())) files += entry.is_regular_file();
  if (files == 0) __builtin_trap();
  if (!fs::exists(file) && !log.Contains("set it aside")) __builtin_trap();

  const fs::path copy = Folder() / "copy.store";
  {
    cb::KeyValueStore written(copy);
    for (const auto& [key, value] : read.Entries()) written.SetInt(key, value);
    if (!read.Entries().empty() && !written.Save()) __builtin_trap();
  }
  cb::KeyValueStore back(copy);
  if (back.Entries() != read.Entries()) __builtin_trap();

  for (const auto& entry : fs::directory_iterator(Folder())) fs::remove(entry.path());
  return 0;
}
