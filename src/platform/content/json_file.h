#pragma once
// Reading the JSON files of the content (scenes, prefabs, animations, sprite definitions). A
// content folder is edited by hand, so anything may sit in it under a ".json" name: a folder, a
// named pipe, a huge or endlessly nested file. Each is refused with a reason instead of hanging
// or crashing the reader.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace cb {

/// How deep lists and objects may nest in a content file.
inline constexpr int kMaxJsonDepth = 200;
/// Bytes; a content file larger than this is refused.
inline constexpr std::size_t kMaxJsonFileSize = 64u << 20;

/// Reads and parses the file at `file`, through the one reader of regular files
/// (file_reader.h): a pipe is refused instead of waited on. Nothing (with the reason in `why`)
/// when the file is missing, not a regular file, too large, nested deeper than kMaxJsonDepth,
/// or not valid JSON (a number too large for any type, such as 1e400, included).
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string* why);

}  // namespace cb
