#pragma once
// Bounded whole-file reads of what the game keeps in its data folder (the store, the location
// saves). Only regular files are read: anything else found under the name (a FIFO, a folder, a
// device such as /dev/zero behind a symbolic link) is refused without blocking and named.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace cb {

enum class FileRead {
  /// The whole file is in `out`.
  Done,
  /// Nothing has that name: a first run, a first visit.
  Missing,
  /// Something has that name but cannot be read as a file; `reason` says what.
  Refused,
};

/// Reads the whole regular file at `path` (symbolic links followed) into `out`, at most
/// `maxBytes`. Unless Done, `out` is empty and `reason` says why without naming the file (the
/// caller does, in its own words).
FileRead ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                       std::vector<std::uint8_t>& out, std::string* reason);

}  // namespace cb
