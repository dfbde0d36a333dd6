#pragma once
// The object graph of an MS-NRBF stream (the .NET binary object format our save files use), and
// the numbers its records are tagged with.
//
// A stream is a header, then records until MessageEnd. Every object record carries an id; a
// member or array element either holds a primitive, null, or a reference to an object id. The
// reader turns every inline record into an object of its own and its place into a reference, so
// the graph looks the same however a writer laid the records out.
//
// Storage is pooled (one vector of values, one of bytes, one of text for the whole graph) because
// a save holds a thousand two-member structures and we want neither a thousand allocations nor a
// per-object overhead much larger than the bytes the object took in the file.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cb::nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

/// How a member's or an array element's type is described.
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  None = 0,  // not a value of the format; "no primitive type"
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

/// Bytes one value of `type` takes in the stream; 0 for the types we do not read or write
/// (Char and Decimal are variable-length, Null and String are not values of a primitive array).
int PrimitiveSize(PrimitiveType type);
/// "Single", "Int32", ...; "type 42" for a number that names no primitive type.
std::string PrimitiveName(PrimitiveType type);
/// "ClassWithId", "BinaryArray", ...; "unknown record type 0x63" otherwise.
std::string RecordName(std::uint8_t type);

/// The declared type of a member or of an array's elements.
struct MemberType {
  BinaryType binaryType = BinaryType::Primitive;
  /// For Primitive and PrimitiveArray.
  PrimitiveType primitive = PrimitiveType::None;
  /// For SystemClass and Class: the class's full name, e.g. "serializationInfo[]".
  std::string className;
  /// For Class: the id of the library record naming its assembly.
  std::int32_t libraryId = 0;

  static MemberType Primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, 0}; }
  static MemberType PrimitiveArray(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, 0}; }
  static MemberType StringArray() { return {BinaryType::StringArray, PrimitiveType::None, {}, 0}; }
  static MemberType Class(std::string name, std::int32_t library) {
    return {BinaryType::Class, PrimitiveType::None, std::move(name), library};
  }
  bool operator==(const MemberType&) const = default;
};

/// Class metadata, shared by every instance of the class in a graph.
struct ClassInfo {
  std::string name;
  /// The library record's id; 0 for a system class (one of the runtime's own).
  std::int32_t libraryId = 0;
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;
  /// Writer hint: instances are value types, written inline where first referenced (as the .NET
  /// runtime writes structures) instead of by reference at the top level.
  bool valueType = false;
};

struct Library {
  std::int32_t id = 0;
  std::string name;
};

/// A member or element: null, a primitive, or a reference to an object of the graph.
struct Value {
  enum class Kind : std::uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  PrimitiveType type = PrimitiveType::None;
  std::int32_t reference = 0;
  /// The primitive's little-endian bytes as an integer (floats as their bit pattern).
  std::uint64_t bits = 0;

  static Value Null() { return {}; }
  static Value Ref(std::int32_t id) { return {Kind::Reference, PrimitiveType::None, id, 0}; }
  static Value Int32(std::int32_t v) {
    return {Kind::Primitive, PrimitiveType::Int32, 0, static_cast<std::uint32_t>(v)};
  }
  static Value Boolean(bool v) { return {Kind::Primitive, PrimitiveType::Boolean, 0, v ? 1u : 0u}; }
  static Value Single(float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, 4);
    return {Kind::Primitive, PrimitiveType::Single, 0, b};
  }
  std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
  float AsSingle() const {
    std::uint32_t b = static_cast<std::uint32_t>(bits);
    float v;
    std::memcpy(&v, &b, 4);
    return v;
  }
  bool AsBoolean() const { return bits != 0; }
};

/// Object id → index in a graph's `objects`. Open addressing: no allocation per entry, which
/// matters for a thousand small structures.
class IdIndex {
 public:
  static constexpr std::uint32_t kNone = 0xffffffffu;
  /// The index stored for `id`, or kNone.
  std::uint32_t Find(std::int32_t id) const {
    if (slots.empty()) return kNone;
    for (std::size_t i = Home(id);; i = (i + 1) & (slots.size() - 1)) {
      const Slot& s = slots[i];
      if (s.at == kNone) return kNone;
      if (s.id == id) return s.at;
    }
  }
  bool Contains(std::int32_t id) const { return Find(id) != kNone; }
  /// Stores `at` for `id`; false (and nothing stored) when `id` is already there.
  bool Insert(std::int32_t id, std::uint32_t at);
  void Reserve(std::size_t count);
  /// Forgets every entry; room for more than twice `count` is let go (Reserve makes room).
  void Clear(std::size_t count);
  std::size_t Size() const { return size; }

 private:
  struct Slot {
    std::int32_t id = 0;
    std::uint32_t at = kNone;
  };
  /// The table size that holds `count` entries at most half full.
  static std::size_t SlotsFor(std::size_t count);
  std::size_t Home(std::int32_t id) const {
    // A 32-bit mixer, so that ids in steps of the table size do not pile up in one slot.
    std::uint32_t x = static_cast<std::uint32_t>(id);
    x ^= x >> 16;
    x *= 0x85ebca6bu;
    x ^= x >> 13;
    x *= 0xc2b2ae35u;
    x ^= x >> 16;
    return x & (slots.size() - 1);
  }
  std::vector<Slot> slots;
  std::size_t size = 0;
};

enum class ObjectKind : std::uint8_t { ClassInstance, String, PrimitiveArray, StringArray, ClassArray };

/// One object of the graph. Its contents live in the graph's pools: `first` and `count` index
/// `values` (class members, string and class array elements), `bytes` (a primitive array's
/// little-endian data; `count` is the element count) or `text` (a string's UTF-8 bytes).
struct Object {
  std::int32_t id = 0;
  ObjectKind kind = ObjectKind::String;
  PrimitiveType elementType = PrimitiveType::None;
  /// ClassInstance: index into `classes`. ClassArray: index into `elementTypes`.
  std::uint32_t typeIndex = 0;
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

struct Graph {
  std::int32_t rootId = 1;
  std::vector<Library> libraries;
  std::vector<ClassInfo> classes;
  /// Element types of class arrays.
  std::vector<MemberType> elementTypes;
  std::vector<Object> objects;
  std::vector<Value> values;
  std::vector<std::uint8_t> bytes;
  std::string text;

  /// The object with `id`, or null.
  const Object* Find(std::int32_t id) const;
  std::span<const Value> ValuesOf(const Object& o) const { return {values.data() + o.first, o.count}; }
  std::span<const std::uint8_t> BytesOf(const Object& o) const;
  std::string_view TextOf(const Object& o) const { return {text.data() + o.first, o.count}; }
  /// The library with `id`, or null.
  const Library* FindLibrary(std::int32_t id) const;

  // Building (the schema code's side). Every Add returns the new object's index in `objects`;
  // the id must not be in use yet.
  std::uint32_t AddString(std::int32_t id, std::string_view s);
  std::uint32_t AddPrimitiveArray(std::int32_t id, PrimitiveType type, std::span<const std::uint8_t> data,
                                  std::uint32_t count);
  /// Values are appended by the caller to `values` after this call (`count` of them).
  std::uint32_t AddValueObject(std::int32_t id, ObjectKind kind, std::uint32_t typeIndex, std::uint32_t count);
  void Reserve(std::size_t objectCount, std::size_t valueCount);
  /// Empties the graph, keeping its pools' room for as many objects and values again.
  void Clear(std::size_t objectCount, std::size_t valueCount);

  /// Object id → index in `objects`. Kept by the Add functions and by the reader.
  IdIndex index;
};

}  // namespace cb::nrbf
