#pragma once
// The persistent store of integers under string keys. Absent keys read 0 (or a given default).
// The file is replaced atomically (a temporary file, flushed, then renamed over the old one), so
// a crash while writing never loses or corrupts what was stored. Every line carries its own
// checksum: a damaged file (a damaged header included) is set aside under a new name, reported
// with its path, and the store starts with every line that could still be read. Only a missing
// file is a first run: a file that is there but cannot be read (no permission, not a regular
// file, too large) is reported and never written, so that the progress it holds survives.
//
// File format, UTF-8 text (lines may also end in CR LF, as an editor may have saved them):
//   chalkboard-store 1
//   <value>\t<key>\t<crc32 of "<value>\t<key>" in hex>
// Keys escape '%', tab, CR and LF as %25, %09, %0D, %0A.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace cb {

class KeyValueStore {
 public:
  /// A store kept only in memory (tests, or no data folder).
  KeyValueStore() = default;
  /// A store kept in `file`, read now.
  explicit KeyValueStore(std::filesystem::path file);
  /// Store files larger than this are not read (a full game stores a few kilobytes).
  static constexpr std::size_t kMaxFileBytes = 16u << 20;

  /// The game's store; an in-memory one until the program opens a file.
  static KeyValueStore& Current();
  static void SetCurrent(KeyValueStore* store);

  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key) const;
  /// Writes the file if anything changed since the last write. False, with `reason` naming the
  /// file and what went wrong, when it could not be written or is never written.
  bool Save(std::string* reason = nullptr);
  bool HasUnsavedChanges() const { return dirty; }
  /// Why the file is never written: it is there but could not be read. Empty when it is written.
  const std::string& NotWrittenBecause() const { return notWrittenBecause; }
  /// What went wrong when the file was read, in words for a grown-up (the log has the details):
  /// a damaged file set aside, or one that could not be read. Empty when it was read whole.
  const std::string& ProblemAtStart() const { return problemAtStart; }
  const std::filesystem::path& File() const { return file; }
  const std::map<std::string, std::int32_t>& Entries() const { return values; }

 private:
  void Read();
  /// Takes every line of `text` whose checksum holds; sets the file aside when any was damaged.
  void Parse(std::string_view text);
  std::filesystem::path file;
  std::map<std::string, std::int32_t> values;
  bool dirty = false;
  std::string notWrittenBecause;
  std::string problemAtStart;
};

/// CRC-32 (IEEE) of `data`.
std::uint32_t Crc32(const std::string& data);

}  // namespace cb
