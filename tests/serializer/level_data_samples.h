#pragma once
// Records the save-file tests, the interop peer and the fixtures share, and the canonical text
// both sides of the interop test write (tests/serializer/peer/LevelDataPeer.cs writes the same).

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/my_level_data.h"

namespace cb::testing_support {

struct SampleRecord {
  const char* name;
  MyLevelData data;
};

/// The case by its name, in the test's listing.
inline void PrintTo(const SampleRecord& c, std::ostream* out) { *out << c.name; }

/// Ordinary values, zero-length arrays, null layer names (alone and in long runs), parent -1,
/// negative and non-finite floats, and a 1,000-object record.
std::vector<SampleRecord> SampleRecords();
/// A record with `objects` saved objects and as many in arrayOfAllObjects, filled from `seed`.
MyLevelData GeneratedRecord(int objects, unsigned seed);

/// One line per member: "name count values...", floats as 8 hex digits of their bits, strings as
/// "s" + hex of their UTF-8 bytes or "null", booleans 0/1, structures "child,parent".
std::string CanonicalText(const MyLevelData& d);

std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);
std::vector<std::uint8_t> ReadBytes(const std::string& path);
/// A fresh empty folder under the test temporary folder, removed with everything in it when the
/// object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string operator/(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

}  // namespace cb::testing_support
