#include "platform/content/json_file.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/content/file_reader.h"

namespace cb {

namespace {

std::nullopt_t Fail(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

/// How deep lists and objects nest in `text`, strings skipped. For valid JSON this is the depth
/// of the tree the parser would build; measured first, because freeing and printing a tree
/// recurse once per level.
int NestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char ch : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (ch == '\\') escaped = true;
      else if (ch == '"') inString = false;
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (ch == ']' || ch == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string* why) {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  switch (ReadWholeFile(file, kMaxJsonFileSize, bytes, &reason)) {
    case FileRead::Done:
      break;
    case FileRead::Missing:
      return Fail(why, "no such file");
    case FileRead::Refused:
      return Fail(why, "can't be read: " + reason);
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (NestingDepth(text) > kMaxJsonDepth)
    return Fail(why,
                "lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Parse errors, and numbers beyond any type's range ("number overflow").
    return Fail(why, std::string("invalid JSON: ") + e.what());
  }
}

}  // namespace cb
