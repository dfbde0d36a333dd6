/*
 * Record methods append a type byte and then their fields to the private buffer `out`, sharing
 * small helpers for integers, strings and type details. Nothing already written is revisited, so
 * the order of calls is the stream's layout: the header, then records, with member values or array
 * elements right after the record that announces them, and MessageEnd last. Ids and declared
 * lengths go out as given, so keeping them consistent is the caller's part.
 */
#include "platform/serializer/nrbf_record_writer.h"

namespace cb::nrbf {

// Shifting an unsigned copy puts the low byte first on any host: 258 becomes 02 01 00 00 and -1
// becomes ff ff ff ff.
void RecordWriter::I32(std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  std::size_t at = out.size();
  out.resize(at + 4);
  out[at] = static_cast<std::uint8_t>(u);
  out[at + 1] = static_cast<std::uint8_t>(u >> 8);
  out[at + 2] = static_cast<std::uint8_t>(u >> 16);
  out[at + 3] = static_cast<std::uint8_t>(u >> 24);
}

void RecordWriter::LengthPrefixedString(std::string_view s) {
  auto n = static_cast<std::uint32_t>(s.size());
  // The high bit says that another group follows, low group first: a length of 300 gives ac 02.
  // The test comes last so that an empty string still writes its length byte, 00.
  do {
    std::uint8_t group = n & 0x7f;
    n >>= 7;
    out.push_back(n ? (group | 0x80) : group);
  } while (n);
  out.insert(out.end(), s.begin(), s.end());
}

// No type byte is written, since the metadata before it already gives the type. A type whose
// PrimitiveSize is 0 adds nothing.
void RecordWriter::Primitive(const Value& v) {
  auto size = static_cast<std::size_t>(PrimitiveSize(v.type));
  std::size_t at = out.size();
  out.resize(at + size);
  for (std::size_t i = 0; i < size; ++i) out[at + i] = static_cast<std::uint8_t>(v.bits >> (8 * i));
}

void RecordWriter::Header(std::int32_t rootId, std::int32_t headerId, std::int32_t major, std::int32_t minor) {
  U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
  I32(rootId);
  I32(headerId);
  I32(major);
  I32(minor);
}

void RecordWriter::Library(std::int32_t id, std::string_view name) {
  U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
  I32(id);
  LengthPrefixedString(name);
}

void RecordWriter::AdditionalInfo(const MemberType& t) {
  switch (t.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      U8(static_cast<std::uint8_t>(t.primitive));
      break;
    case BinaryType::SystemClass:
      LengthPrefixedString(t.className);
      break;
    case BinaryType::Class:
      LengthPrefixedString(t.className);
      I32(t.libraryId);
      break;
    default:
      break;
  }
}

void RecordWriter::ClassWithMembersAndTypes(std::int32_t id, const ClassInfo& info) {
  bool system = info.libraryId == 0;
  U8(static_cast<std::uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes
                                      : RecordType::ClassWithMembersAndTypes));
  I32(id);
  LengthPrefixedString(info.name);
  I32(static_cast<std::int32_t>(info.memberNames.size()));
  for (const auto& name : info.memberNames) LengthPrefixedString(name);
  // The format wants all type bytes first and all their details afterwards, so these two loops
  // cannot be merged.
  for (const auto& t : info.memberTypes) U8(static_cast<std::uint8_t>(t.binaryType));
  for (const auto& t : info.memberTypes) AdditionalInfo(t);
  // A system class record has no library field; writing the 0 would shift the member values after
  // it by four bytes.
  if (!system) I32(info.libraryId);
}

void RecordWriter::ClassWithId(std::int32_t id, std::int32_t metadataId) {
  U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
  I32(id);
  I32(metadataId);
}

void RecordWriter::String(std::int32_t id, std::string_view s) {
  U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
  I32(id);
  LengthPrefixedString(s);
}

void RecordWriter::PrimitiveArray(std::int32_t id, PrimitiveType type, std::int32_t count,
                                  std::span<const std::uint8_t> data) {
  U8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
  I32(id);
  I32(count);
  U8(static_cast<std::uint8_t>(type));
  Raw(data);
}

void RecordWriter::StringArray(std::int32_t id, std::int32_t length) {
  U8(static_cast<std::uint8_t>(RecordType::ArraySingleString));
  I32(id);
  I32(length);
}

void RecordWriter::BinaryArray(std::int32_t id, std::int32_t length, const MemberType& elementType) {
  U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
  I32(id);
  U8(0);  // single-dimensional, no offset
  I32(1);
  I32(length);
  U8(static_cast<std::uint8_t>(elementType.binaryType));
  AdditionalInfo(elementType);
}

void RecordWriter::MemberReference(std::int32_t id) {
  U8(static_cast<std::uint8_t>(RecordType::MemberReference));
  I32(id);
}

void RecordWriter::ObjectNull() { U8(static_cast<std::uint8_t>(RecordType::ObjectNull)); }

void RecordWriter::ObjectNullMultiple256(std::uint8_t count) {
  U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
  U8(count);
}

void RecordWriter::ObjectNullMultiple(std::int32_t count) {
  U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
  I32(count);
}

void RecordWriter::Nulls(std::int32_t count) {
  if (count <= 0) return;
  // A single null takes one byte, a run of up to 255 two, and a longer one five, because the
  // shorter record holds its count in one byte.
  if (count == 1)
    ObjectNull();
  else if (count < 256)
    ObjectNullMultiple256(static_cast<std::uint8_t>(count));
  else
    ObjectNullMultiple(count);
}

void RecordWriter::MessageEnd() { U8(static_cast<std::uint8_t>(RecordType::MessageEnd)); }

}  // namespace cb::nrbf
