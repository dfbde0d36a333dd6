#include "platform/storage/data_folder.h"

#include <cstdlib>
#include <system_error>

#include "platform/base/log.h"

namespace cb {

std::filesystem::path DataFolder::DefaultPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "chalkboard";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "chalkboard";
  return std::filesystem::path(".chalkboard");
}

void DataFolder::Set(std::filesystem::path folder) {
  chosen = std::move(folder);
  resolvedOnce = false;
}

const std::filesystem::path& DataFolder::Path() {
  if (resolvedOnce) return resolved;
  resolvedOnce = true;
  resolved = Chosen();
  std::error_code ec;
  std::filesystem::create_directories(resolved, ec);
  if (ec) {
    Log("Data folder " + resolved.string() + " can't be created: " + ec.message());
    resolved.clear();
  }
  return resolved;
}

}  // namespace cb
