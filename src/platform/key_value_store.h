#pragma once
// The persistent store of integers under string keys. Absent keys read 0 (or a given default).
// The file is replaced atomically (a temporary file, flushed, then renamed over the old one), so
// a crash while writing never loses or corrupts what was stored. Every line carries its own
// checksum: a damaged file is set aside under a new name, reported with its path, and the store
// starts with every line that could still be read.
//
// File format, UTF-8 text:
//   chalkboard-store 1
//   <value>\t<key>\t<crc32 of "<value>\t<key>" in hex>
// Keys escape '%', tab, CR and LF as %25, %09, %0D, %0A.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace cb {

class KeyValueStore {
 public:
  /// A store kept only in memory (tests, or no data folder).
  KeyValueStore() = default;
  /// A store kept in `file`, read now.
  explicit KeyValueStore(std::filesystem::path file);

  /// The game's store; an in-memory one until the program opens a file.
  static KeyValueStore& Current();
  static void SetCurrent(KeyValueStore* store);

  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key) const;
  /// Writes the file if anything changed since the last write; false when writing failed.
  bool Save();
  bool HasUnsavedChanges() const { return dirty; }
  const std::filesystem::path& File() const { return file; }
  const std::map<std::string, std::int32_t>& Entries() const { return values; }

 private:
  void Read();
  std::filesystem::path file;
  std::map<std::string, std::int32_t> values;
  bool dirty = false;
};

/// CRC-32 (IEEE) of `data`.
std::uint32_t Crc32(const std::string& data);

}  // namespace cb
