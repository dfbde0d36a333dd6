#pragma once
// Emits MS-NRBF records one by one into a byte buffer, in the order they are called. The graph
// writer (nrbf_writer.h) lays out a whole graph with it; tests use it directly to lay the same
// data out the other ways a peer may, and to build damaged streams.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/serializer/nrbf_records.h"

namespace cb::nrbf {

class RecordWriter {
 public:
  /// The bytes written so far.
  const std::vector<std::uint8_t>& Bytes() const { return out; }
  std::vector<std::uint8_t> Take() { return std::move(out); }

  /// SerializedStreamHeader. The format's version is 1.0; the header id is -1 in every stream
  /// the .NET runtime writes.
  void Header(std::int32_t rootId, std::int32_t headerId = -1, std::int32_t major = 1, std::int32_t minor = 0);
  void Library(std::int32_t id, std::string_view name);
  /// ClassWithMembersAndTypes, or SystemClassWithMembersAndTypes when `info.libraryId` is 0.
  /// The member values follow, written by the caller.
  void ClassWithMembersAndTypes(std::int32_t id, const ClassInfo& info);
  /// An instance reusing the metadata of the earlier class record `metadataId`; members follow.
  void ClassWithId(std::int32_t id, std::int32_t metadataId);
  void String(std::int32_t id, std::string_view s);
  /// ArraySinglePrimitive with `count` elements of `type` whose little-endian bytes are `data`.
  void PrimitiveArray(std::int32_t id, PrimitiveType type, std::int32_t count, std::span<const std::uint8_t> data);
  /// ArraySingleString; the `length` elements follow (strings, references, nulls).
  void StringArray(std::int32_t id, std::int32_t length);
  /// BinaryArray of rank 1 without lower bound; the elements follow. For a primitive element
  /// type the elements are raw primitives, otherwise records.
  void BinaryArray(std::int32_t id, std::int32_t length, const MemberType& elementType);
  void MemberReference(std::int32_t id);
  void ObjectNull();
  /// `count` consecutive nulls of an array, as the shortest record for them.
  void Nulls(std::int32_t count);
  void ObjectNullMultiple256(std::uint8_t count);
  void ObjectNullMultiple(std::int32_t count);
  void MessageEnd();

  // Pieces of records.
  void U8(std::uint8_t v) { out.push_back(v); }
  void I32(std::int32_t v);
  /// A primitive value as it stands in a class record's member list.
  void Primitive(const Value& v);
  /// A LengthPrefixedString: 7-bit groups of the byte length, then UTF-8.
  void LengthPrefixedString(std::string_view s);
  void Raw(std::span<const std::uint8_t> data) { out.insert(out.end(), data.begin(), data.end()); }
  void Reserve(std::size_t n) { out.reserve(n); }

 private:
  void AdditionalInfo(const MemberType& t);
  std::vector<std::uint8_t> out;
};

}  // namespace cb::nrbf
