#pragma once
// The saved state of one location scene: the record `MyLevelData` and its structure
// `serializationInfo`, and the functions that write and read a save file holding one.
//
// The file is an MS-NRBF stream whose root is a class record "MyLevelData" with the thirteen
// members below, in this order, under these names and types. Both classes are in no namespace
// and in our own library, whose BinaryLibrary record reads kLevelDataLibrary. A file is accepted
// when its classes' library has the simple name "Chalkboard" (the part before the first comma),
// whatever version it states.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace cb {

/// The library (assembly) name written into save files.
inline constexpr const char* kLevelDataLibrary = "Chalkboard, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
/// Save files larger than this are refused unread (a full location saves in a few kilobytes).
inline constexpr std::size_t kMaxLevelDataFileBytes = 16u << 20;

/// Where one object of `arrayOfAllObjects` hangs: positions in that same list.
struct serializationInfo {
  std::int32_t childIndex = 0;
  /// -1 when the object has no parent or its parent is not in the list.
  std::int32_t parentIndex = -1;
  bool operator==(const serializationInfo&) const = default;
};

struct MyLevelData {
  MyLevelData() = default;
  /// Sizes every array: objects to save, all objects, generators, switchers, state changers.
  MyLevelData(int objectsToSave, int allObjects, int generators, int switchers, int stateChangers);

  std::vector<float> arrayOfPositionsX;
  std::vector<float> arrayOfPositionsY;
  std::vector<float> arrayOfPositionsZ;
  std::vector<float> arrayOfLocalScaleX;
  std::vector<std::int32_t> arrayOfBaseSortingOrder;
  /// An entry is empty (null in the file) when the object had no layer to save.
  std::vector<std::optional<std::string>> arrayOfSortingLayerName;
  std::vector<bool> arrayOfIsAllowToDrag;
  std::vector<bool> arrayOfActiveStatus;
  std::vector<std::int32_t> arrayOfGeneratorObjectUsed;
  std::vector<bool> arrayOfSwitcherObjectsUsed;
  std::vector<std::int32_t> arrayOfStateChangerObjectsUsed;
  std::vector<serializationInfo> arrayOfStructure;
  float CameraX = 0;

  /// Compares floats by bit pattern, so that NaN equals the same NaN and -0 differs from 0.
  bool SameBits(const MyLevelData& other) const;
};

/// The bytes of a save file holding `data`. False, with `reason` set, when the record breaks its
/// own rules (below), which no scene produces.
///
/// The rules, checked on both sides: the per-object arrays (members 1 to 8) all have the length of
/// arrayOfPositionsX; every childIndex lies in 0..n-1 and every parentIndex in -1..n-1, n being
/// the length of arrayOfStructure.
bool EncodeLevelData(const MyLevelData& data, std::vector<std::uint8_t>& out, std::string* reason);
/// The record held by save-file bytes, or nothing with `reason` set. Besides the format's own
/// checks (nrbf_reader.h), a file is refused when its classes, members or types differ from the
/// record's, when an array member or a structure is null, when the record breaks the rules above,
/// or when its shared layer-name strings would expand past 16 times the file's size.
std::optional<MyLevelData> DecodeLevelData(std::span<const std::uint8_t> bytes, std::string* reason);

/// Writes `data` to `path`, replacing an earlier file atomically. On failure logs and sets `reason`
/// (naming the file and what went wrong), and leaves any earlier file as it was.
bool WriteLevelData(const std::filesystem::path& path, const MyLevelData& data, std::string* reason);
/// Reads the record saved at `path`. On failure logs and sets `reason` (naming the file).
std::optional<MyLevelData> ReadLevelData(const std::filesystem::path& path, std::string* reason);

}  // namespace cb
