/*
 * Maps type numbers to sizes and names, keeps the hash table from object id to position, and
 * appends objects to the graph's shared pools. An Add function records the current end of its pool
 * as the object's `first`, pushes the object and enters its id in `index`; lookups go from id to
 * object and from object to its slice of a pool. Objects hold offsets, not pointers, so the pools
 * may reallocate while the graph grows.
 */
#include "platform/serializer/nrbf_records.h"

#include <cstdio>

namespace cb::nrbf {

int PrimitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      return 0;
  }
}

std::string PrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::Null: return "Null";
    case PrimitiveType::String: return "String";
    default: return "type " + std::to_string(static_cast<int>(type));
  }
}

std::string RecordName(std::uint8_t type) {
  switch (static_cast<RecordType>(type)) {
    case RecordType::SerializedStreamHeader: return "SerializedStreamHeader";
    case RecordType::ClassWithId: return "ClassWithId";
    case RecordType::SystemClassWithMembers: return "SystemClassWithMembers";
    case RecordType::ClassWithMembers: return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString: return "BinaryObjectString";
    case RecordType::BinaryArray: return "BinaryArray";
    case RecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
    case RecordType::MemberReference: return "MemberReference";
    case RecordType::ObjectNull: return "ObjectNull";
    case RecordType::MessageEnd: return "MessageEnd";
    case RecordType::BinaryLibrary: return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple: return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject: return "ArraySingleObject";
    case RecordType::ArraySingleString: return "ArraySingleString";
    case RecordType::MethodCall: return "MethodCall";
    case RecordType::MethodReturn: return "MethodReturn";
  }
  // A byte prints as two hex digits, so the text takes 25 characters with its terminator.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "unknown record type 0x%02x", type);
  return buffer;
}

bool IdIndex::Insert(std::int32_t id, std::uint32_t at) {
  // Growing before the probe keeps the table at most half full, so the loop below, like the one in
  // Find, meets a free slot and ends. It also gives an empty table its first slots. With 16 slots,
  // the ninth entry triggers growth to 32.
  if (2 * (size + 1) > slots.size()) Reserve(size + 1);
  for (std::size_t i = Home(id);; i = (i + 1) & (slots.size() - 1)) {
    Slot& s = slots[i];
    if (s.at == kNone) {
      s = {id, at};
      ++size;
      return true;
    }
    if (s.id == id) return false;
  }
}

// Doubling from 16 keeps the capacity a power of two, which wrapping with `slots.size() - 1`
// relies on. A count of 1000 gives 2048.
std::size_t IdIndex::SlotsFor(std::size_t count) {
  std::size_t capacity = 16;
  while (capacity < 2 * count) capacity *= 2;
  return capacity;
}

void IdIndex::Reserve(std::size_t count) {
  const std::size_t capacity = SlotsFor(count);
  if (capacity <= slots.size()) return;
  std::vector<Slot> old = std::move(slots);
  slots.assign(capacity, Slot{});
  // Insert counts the entries again as it places them by the new size. It cannot trigger another
  // growth here, since the new table is larger than the one that held them.
  size = 0;
  for (const Slot& s : old)
    if (s.at != kNone) Insert(s.id, s.at);
}

void IdIndex::Clear(std::size_t count) {
  if (slots.size() > 2 * SlotsFor(count)) slots = {};
  // A slot is free when `at` is kNone, whatever its id, so any slot left unreset would keep an old
  // id findable.
  std::fill(slots.begin(), slots.end(), Slot{});
  size = 0;
}

const Object* Graph::Find(std::int32_t id) const {
  std::uint32_t at = index.Find(id);
  // This points into `objects`, so a later Add may leave it dangling.
  return at == IdIndex::kNone ? nullptr : &objects[at];
}

std::span<const std::uint8_t> Graph::BytesOf(const Object& o) const {
  // `first` is a byte offset but `count` counts elements: three Int32 values span 12 bytes.
  return {bytes.data() + o.first, static_cast<std::size_t>(o.count) * PrimitiveSize(o.elementType)};
}

const Library* Graph::FindLibrary(std::int32_t id) const {
  for (const auto& l : libraries)
    if (l.id == id) return &l;
  return nullptr;
}

std::uint32_t Graph::AddString(std::int32_t id, std::string_view s) {
  Object o;
  o.id = id;
  o.kind = ObjectKind::String;
  o.first = static_cast<std::uint32_t>(text.size());
  o.count = static_cast<std::uint32_t>(s.size());
  text.append(s);
  auto at = static_cast<std::uint32_t>(objects.size());
  objects.push_back(o);
  index.Insert(id, at);
  return at;
}

std::uint32_t Graph::AddPrimitiveArray(std::int32_t id, PrimitiveType type, std::span<const std::uint8_t> data,
                                       std::uint32_t count) {
  Object o;
  o.id = id;
  o.kind = ObjectKind::PrimitiveArray;
  o.elementType = type;
  o.first = static_cast<std::uint32_t>(bytes.size());
  // BytesOf derives the length from this count, so `data` must hold exactly `count` elements of
  // `type`.
  o.count = count;
  bytes.insert(bytes.end(), data.begin(), data.end());
  auto at = static_cast<std::uint32_t>(objects.size());
  objects.push_back(o);
  index.Insert(id, at);
  return at;
}

// Claims the next `count` places of `values` without filling them. The caller must append exactly
// that many before adding another value object: with 10 values present and a count of 2, this
// object owns 10 and 11, and the next must start at 12.
std::uint32_t Graph::AddValueObject(std::int32_t id, ObjectKind kind, std::uint32_t typeIndex, std::uint32_t count) {
  Object o;
  o.id = id;
  o.kind = kind;
  o.typeIndex = typeIndex;
  o.first = static_cast<std::uint32_t>(values.size());
  o.count = count;
  auto at = static_cast<std::uint32_t>(objects.size());
  objects.push_back(o);
  index.Insert(id, at);
  return at;
}

void Graph::Clear(std::size_t objectCount, std::size_t valueCount) {
  rootId = 1;
  libraries.clear();
  classes.clear();
  elementTypes.clear();
  objects.clear();
  values.clear();
  bytes.clear();
  text.clear();
  // Emptied before Reserve, so that a growing table has no stale entries to carry over.
  index.Clear(objectCount);
  Reserve(objectCount, valueCount);
}

void Graph::Reserve(std::size_t objectCount, std::size_t valueCount) {
  objects.reserve(objectCount);
  values.reserve(valueCount);
  index.Reserve(objectCount);
}

}  // namespace cb::nrbf
