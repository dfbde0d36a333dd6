/*
 * Turns a serialized byte stream into a Graph of objects, classes, libraries and values, and
 * rejects input that breaks its rules. One forward pass reads the header and then the records up
 * to the end marker; nested records are read by recursion, and references are stored as bare ids
 * because their targets may come later. Once everything is in, a final pass resolves those ids and
 * looks for cycles reachable from the root. A shared position and a shared memory budget bound the
 * work, and an error at any depth is thrown as Rejected and becomes a false result in ReadGraph.
 */
#include "platform/serializer/nrbf_reader.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace cb::nrbf {
namespace {

// Thrown by Parser::Fail and caught in ReadGraph, so the parsing methods need no error results of
// their own.
struct Rejected {
  std::string reason;
};

// Decodes each character to its code point and then checks the value, since well-formed bytes can
// still spell a forbidden one.
bool ValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<std::uint8_t>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra;
    std::uint32_t code;
    if ((c & 0xe0) == 0xc0) {
      extra = 1;
      code = c & 0x1f;
    } else if ((c & 0xf0) == 0xe0) {
      extra = 2;
      code = c & 0x0f;
    } else if ((c & 0xf8) == 0xf0) {
      extra = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    // The lead byte counts among the bytes left, hence `<=`: a two-byte character with just one
    // byte left is cut off.
    if (s.size() - i <= static_cast<std::size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      auto d = static_cast<std::uint8_t>(s[i + k]);
      if ((d & 0xc0) != 0x80) return false;
      code = (code << 6) | (d & 0x3f);
    }
    // The smallest code that needs 1, 2 or 3 further bytes. A lower one is an overlong form: c0 80
    // decodes to 0, below 0x80, and is refused. Surrogate halves and codes above 0x10ffff go the
    // same way.
    static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
    i += extra + 1;
  }
  return true;
}

// These are the types ReadObject has a case for, and the callers test with this before calling it.
// A type added here needs a case there as well.
bool IsObjectRecord(std::uint8_t type) {
  switch (static_cast<RecordType>(type)) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleString:
      return true;
    default:
      return false;
  }
}

// Affects just the wording that Unexpected chooses, not what is accepted.
bool IsKnownRecord(std::uint8_t type) { return type <= 17 || type == 21 || type == 22; }

/// What a part of the stream is, for a message: pieces joined only when a message is made, so
/// that reading a good stream builds no text.
class What {
 public:
  // The pieces are views, so the text behind them must outlive this object. Temporaries passed
  // straight into a call last until that call returns.
  What(const char* text) : pieces{text} {}
  What(const std::string& text) : pieces{text} {}
  What(std::string_view a, std::string_view b, std::string_view c = {}) : pieces{a, b, c} {}
  /// The same with `prefix` before it.
  What After(std::string_view prefix) const {
    What w = *this;
    // The fourth piece is dropped. The constructors fill three at most, so one call loses nothing,
    // but a second call on a three-piece text would cut off its end.
    w.pieces = {prefix, pieces[0], pieces[1], pieces[2]};
    return w;
  }
  std::string Text() const {
    std::string text;
    for (std::string_view p : pieces) text += p;
    return text;
  }

 private:
  std::array<std::string_view, 4> pieces;
};

class Parser {
 public:
  // The budget starts at the stream's length and is used up by member and element slots, so the
  // slots reserved for them stay in proportion to the input.
  Parser(std::span<const std::uint8_t> d, Graph& g) : data(d), graph(g), budget(d.size()) {
    // Room for a little more than a save holds for its size (an object for every 45 bytes or
    // so, a value for every 13), so that the pools rarely grow while they are filled.
    graph.Clear(d.size() / 32 + 1, d.size() / 8 + 1);
    graph.bytes.reserve(d.size());
  }

  void Run() {
    if (data.empty()) Fail(0, "the file is empty");
    std::uint8_t first = U8("the header");
    if (first != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
      Fail(0, "the stream does not start with a serialization header (first byte " + Hex(first) + ")");
    graph.rootId = I32("the header's root id");
    I32("the header's id");
    std::int32_t major = I32("the header's major version");
    std::int32_t minor = I32("the header's minor version");
    if (major != 1 || minor != 0)
      Fail(5, "format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
    if (graph.rootId <= 0) Fail(1, "the root id " + std::to_string(graph.rootId) + " is not positive");
    // Just a MessageEnd record leaves this loop normally; running out of bytes first is an error,
    // and so are bytes after it.
    for (;;) {
      if (pos == data.size()) Fail(pos, "truncated: the stream ends without a MessageEnd record");
      std::size_t start = pos;
      std::uint8_t type = U8("a record type");
      if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
      if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
        ReadLibrary();
      } else if (IsObjectRecord(type)) {
        // Top-level objects are at depth 1, and each object nested inside another adds one.
        ReadObject(type, start, 1);
      } else {
        Fail(start, Unexpected(type, "at the top level"));
      }
    }
    if (pos != data.size())
      Fail(pos, std::to_string(data.size() - pos) + " bytes follow the MessageEnd record");
    Check();
  }

 private:
  // Unwinds out of any depth of recursion. The graph keeps what was read up to then.
  [[noreturn]] void Fail(std::size_t at, const std::string& why) {
    throw Rejected{"at byte " + std::to_string(at) + ": " + why};
  }

  static std::string Hex(std::uint8_t b) {
    static const char digits[] = "0123456789abcdef";
    return std::string("0x") + digits[b >> 4] + digits[b & 15];
  }

  std::string Unexpected(std::uint8_t type, const char* where) {
    if (!IsKnownRecord(type)) return RecordName(type);
    if (IsObjectRecord(type) || type == 9 || type == 10 || type == 12 || type == 13 || type == 14)
      return "a " + RecordName(type) + " record cannot stand " + where;
    return "record type " + RecordName(type) + " is not supported";
  }

  // Cannot wrap below zero: every read checks the bytes left before it moves `pos`.
  std::size_t Remaining() const { return data.size() - pos; }

  void Need(std::size_t n, const What& what) {
    if (n > Remaining()) Truncated(n, what);
  }

  [[noreturn]] void Truncated(std::size_t n, const What& what) {
    Fail(pos, "truncated: " + what.Text() + " needs " + std::to_string(n) + " bytes but " +
                  std::to_string(Remaining()) + " are left");
  }

  std::uint8_t U8(const char* what) {
    if (Remaining() < 1) Truncated(1, what);
    return data[pos++];
  }

  std::int32_t I32(const char* what) {
    if (Remaining() < 4) Truncated(4, what);
    // Lowest byte first: 2c 01 00 00 is 300. The bytes are widened to unsigned before shifting, so
    // a set top bit never shifts into a sign.
    std::uint32_t v = static_cast<std::uint32_t>(data[pos]) | (static_cast<std::uint32_t>(data[pos + 1]) << 8) |
                      (static_cast<std::uint32_t>(data[pos + 2]) << 16) |
                      (static_cast<std::uint32_t>(data[pos + 3]) << 24);
    pos += 4;
    return static_cast<std::int32_t>(v);
  }

  /// A count of things each taking at least one byte (or one slot of our memory) that must fit in
  /// what is left of the stream.
  std::int32_t Count(const What& what) {
    std::size_t at = pos;
    std::int32_t n = I32("a count");
    if (n < 0) Fail(at, what.Text() + " is negative (" + std::to_string(n) + ")");
    // The bytes left limit a single count, while the budget limits the sum of the counts. Without
    // the budget, nested records could each claim the same remaining bytes and reserve far more
    // than the stream can fill.
    if (static_cast<std::size_t>(n) > Remaining() || static_cast<std::size_t>(n) > budget)
      Fail(at, what.Text() + " " + std::to_string(n) + " is larger than the file can hold");
    budget -= static_cast<std::size_t>(n);
    return n;
  }

  // The result points into the stream and is valid only as long as the caller's bytes are, so
  // whatever outlives the read has to be copied.
  std::string_view String(const What& what) {
    std::size_t at = pos;
    std::uint32_t length = 0;
    // The length comes in groups of seven bits, lowest first, with the high bit saying that
    // another byte follows: ac 02 is 44 + (2 << 7) = 300.
    for (int shift = 0;; shift += 7) {
      std::uint8_t b = U8("a string length");
      // The fifth byte may add three bits at most, which keeps the length below 2^31. The test
      // also refuses a continuation bit here, so the loop ends after five bytes.
      if (shift == 28 && b > 0x07) Fail(at, "the length prefix of " + what.Text() + " is malformed");
      length |= static_cast<std::uint32_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) break;
    }
    if (length > Remaining())
      Fail(at, what.Text() + " is " + std::to_string(length) + " bytes long but only " +
                   std::to_string(Remaining()) + " bytes are left");
    std::string_view s(reinterpret_cast<const char*>(data.data() + pos), length);
    if (!ValidUtf8(s)) Fail(at, what.Text() + " is not valid UTF-8");
    pos += length;
    return s;
  }

  PrimitiveType Primitive(const What& what) {
    std::size_t at = pos;
    auto p = static_cast<PrimitiveType>(U8("a primitive type"));
    // Size 0 marks a type that cannot be read. Refusing it here means that later size calculations
    // work with a non-zero size.
    if (PrimitiveSize(p) == 0) {
      if (p == PrimitiveType::Char || p == PrimitiveType::Decimal)
        Fail(at, what.Text() + " has primitive type " + PrimitiveName(p) + ", which is not supported");
      Fail(at, what.Text() + " has an invalid primitive type (" + std::to_string(static_cast<int>(p)) + ")");
    }
    return p;
  }

  Value PrimitiveValue(PrimitiveType type) {
    std::size_t at = pos;
    int size = PrimitiveSize(type);
    if (static_cast<std::size_t>(size) > Remaining()) Truncated(static_cast<std::size_t>(size), "a " + PrimitiveName(type) + " value");
    Value v;
    v.kind = Value::Kind::Primitive;
    v.type = type;
    // Bytes are packed lowest first and the upper bits are left alone, so no sign is extended: a
    // two-byte -2 (fe ff) is kept as 0xfffe, and `type` tells how to read it.
    for (int i = 0; i < size; ++i) v.bits |= static_cast<std::uint64_t>(data[pos + i]) << (8 * i);
    pos += size;
    if (type == PrimitiveType::Boolean && v.bits > 1)
      Fail(at, "a Boolean holds " + Hex(static_cast<std::uint8_t>(v.bits)) + ", neither 0 nor 1");
    return v;
  }

  // Called for records at the top level and for those standing between the values of an object, so
  // a library can turn up in the middle of a class or an array.
  void ReadLibrary() {
    std::size_t at = pos;
    std::int32_t id = I32("a library id");
    std::string_view name = String("the library name");
    if (id == 0) Fail(at, "library id 0 is not allowed");
    // A stream names one library per assembly it uses; lookups by id stay short.
    if (graph.libraries.size() == kMaxLibraries)
      Fail(at, "more than " + std::to_string(kMaxLibraries) + " library records");
    if (graph.FindLibrary(id)) Fail(at, "library id " + std::to_string(id) + " is defined twice");
    graph.libraries.push_back({id, std::string(name)});
  }

  // Reads the extra description that some binary types carry. The kinds in the default case have
  // no bytes here; reading too many or too few would shift everything after them.
  MemberType TypeInfo(BinaryType binaryType, const What& what) {
    MemberType t;
    t.binaryType = binaryType;
    switch (binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        t.primitive = Primitive(what);
        break;
      case BinaryType::SystemClass:
        t.className = String(what.After("the class name of "));
        break;
      case BinaryType::Class:
        t.className = String(what.After("the class name of "));
        t.libraryId = I32("a library id");
        break;
      default:
        break;
    }
    return t;
  }

  BinaryType BinaryTypeOf(const What& what) {
    std::size_t at = pos;
    std::uint8_t b = U8("a binary type");
    if (b > 7) Fail(at, what.Text() + " has an unknown binary type (" + std::to_string(b) + ")");
    return static_cast<BinaryType>(b);
  }

  /// Adds an object with `slots` values reserved; returns its index.
  std::uint32_t Register(std::int32_t id, std::size_t at, ObjectKind kind, std::uint32_t slots) {
    if (id == 0) Fail(at, "object id 0 is not allowed");
    auto index = static_cast<std::uint32_t>(graph.objects.size());
    // The id is taken before the object's members are read, so a nested record that reuses its
    // parent's id is refused too.
    if (!graph.index.Insert(id, index)) Fail(at, "object id " + std::to_string(id) + " is used twice");
    Object o;
    o.id = id;
    o.kind = kind;
    // An object's values lie side by side from `first`. They are reserved before nested records
    // are read, so those append behind them: with `first` 10 and 3 slots, the parent owns 10 to 12
    // and its first inline child with slots starts at 13.
    o.first = static_cast<std::uint32_t>(graph.values.size());
    o.count = slots;
    graph.values.resize(graph.values.size() + slots);
    graph.objects.push_back(o);
    return index;
  }

  // Reads one record whose type byte is already consumed and returns its id, which the parent
  // stores as a reference. It recurses through ReadMembers or ReadElements and ValueRecord, so the
  // depth limit is what bounds the call stack.
  std::int32_t ReadObject(std::uint8_t type, std::size_t start, int depth) {
    if (depth > kMaxNesting) Fail(start, "records nest deeper than " + std::to_string(kMaxNesting));
    switch (static_cast<RecordType>(type)) {
      case RecordType::BinaryObjectString: {
        std::int32_t id = I32("a string id");
        std::string_view s = String("a string");
        // Strings are added without Register, so its two id checks are repeated here.
        if (id == 0) Fail(start, "object id 0 is not allowed");
        if (graph.index.Contains(id)) Fail(start, "object id " + std::to_string(id) + " is used twice");
        graph.AddString(id, s);
        return id;
      }
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::SystemClassWithMembersAndTypes:
        return ReadClass(type, start, depth);
      case RecordType::ClassWithId: {
        std::int32_t id = I32("an object id");
        std::size_t metaAt = pos;
        std::int32_t metadata = I32("a metadata id");
        // The record borrows the layout of an earlier class record and carries just its own id and
        // values. If object 7 brought its class description, a later record can name 7 as metadata
        // and be object 12. The id of such a borrower is not in this index and cannot serve as
        // metadata itself.
        std::uint32_t classIndex = metadataIndex.Find(metadata);
        if (classIndex == IdIndex::kNone)
          Fail(metaAt, "ClassWithId uses the metadata of object " + std::to_string(metadata) +
                           ", which no earlier class record defined");
        auto members = static_cast<std::uint32_t>(graph.classes[classIndex].memberTypes.size());
        // A short record can borrow a class with many members, and their slots are reserved before
        // any is read, so they are charged first.
        Charge(members, start);
        std::uint32_t at = Register(id, start, ObjectKind::ClassInstance, members);
        graph.objects[at].typeIndex = classIndex;
        ReadMembers(at, classIndex, depth);
        return id;
      }
      case RecordType::ArraySinglePrimitive: {
        std::int32_t id = I32("an array id");
        // The length comes before the element type, so it can be checked only once the element
        // size is known; its position is kept for the message.
        std::size_t lengthAt = pos;
        std::int32_t length = I32("an array length");
        PrimitiveType p = Primitive("an ArraySinglePrimitive");
        ReadPrimitiveElements(id, start, lengthAt, length, p);
        return id;
      }
      case RecordType::ArraySingleString: {
        std::int32_t id = I32("an array id");
        std::int32_t length = Count("the string array's length");
        std::uint32_t at = Register(id, start, ObjectKind::StringArray, static_cast<std::uint32_t>(length));
        ReadElements(at, depth, true);
        return id;
      }
      case RecordType::BinaryArray:
        return ReadBinaryArray(start, depth);
      default:
        Fail(start, Unexpected(type, "here"));
    }
  }

  void Charge(std::uint32_t slots, std::size_t at) {
    if (slots > budget) Fail(at, "the records' members and elements are more than the file can hold");
    budget -= slots;
  }

  void ReadPrimitiveElements(std::int32_t id, std::size_t start, std::size_t lengthAt, std::int32_t length,
                             PrimitiveType p) {
    if (length < 0) Fail(lengthAt, "the array length is negative (" + std::to_string(length) + ")");
    // Multiplied in 64 bits so that a large length cannot wrap to a small size: 1,000,000,000
    // elements of 8 bytes give 8,000,000,000, which would not fit in 32 bits. Nothing is charged
    // to the budget, because these elements take up no value slots.
    std::uint64_t size = static_cast<std::uint64_t>(length) * static_cast<std::uint64_t>(PrimitiveSize(p));
    if (size > Remaining())
      Fail(lengthAt, "an array of " + std::to_string(length) + " " + PrimitiveName(p) + " needs " +
                         std::to_string(size) + " bytes but " + std::to_string(Remaining()) + " are left");
    if (id == 0) Fail(start, "object id 0 is not allowed");
    if (graph.index.Contains(id)) Fail(start, "object id " + std::to_string(id) + " is used twice");
    // Comes after the size check, since subspan does not check its range.
    auto bytes = data.subspan(pos, static_cast<std::size_t>(size));
    if (p == PrimitiveType::Boolean)
      for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] > 1) Fail(pos + i, "a Boolean holds " + Hex(bytes[i]) + ", neither 0 nor 1");
    graph.AddPrimitiveArray(id, p, bytes, static_cast<std::uint32_t>(length));
    pos += static_cast<std::size_t>(size);
  }

  std::int32_t ReadClass(std::uint8_t type, std::size_t start, int depth) {
    std::int32_t id = I32("an object id");
    ClassInfo c;
    c.name = String("a class name");
    // Count already charges the budget for the members, so the Register call below needs no
    // Charge.
    std::int32_t count = Count({"the member count of ", c.name});
    c.memberNames.reserve(static_cast<std::size_t>(count));
    c.memberTypes.reserve(static_cast<std::size_t>(count));
    // The stream groups its columns: first every name, then every binary type, then the extra type
    // information. The three loops must stay separate and in this order.
    for (std::int32_t i = 0; i < count; ++i) c.memberNames.emplace_back(String({"a member name of ", c.name}));
    std::vector<BinaryType> kinds;
    kinds.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) kinds.push_back(BinaryTypeOf({c.name, ".", c.memberNames[i]}));
    for (std::int32_t i = 0; i < count; ++i) c.memberTypes.push_back(TypeInfo(kinds[i], {c.name, ".", c.memberNames[i]}));
    if (type == static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes)) {
      std::size_t at = pos;
      // The class's own library must have been read already. Libraries named by member types may
      // still follow, so those wait for Check.
      c.libraryId = I32("a library id");
      if (!graph.FindLibrary(c.libraryId))
        Fail(at, "class " + c.name + " names library " + std::to_string(c.libraryId) +
                     ", which no earlier BinaryLibrary record defined");
    }
    auto classIndex = static_cast<std::uint32_t>(graph.classes.size());
    graph.classes.push_back(std::move(c));
    std::uint32_t at = Register(id, start, ObjectKind::ClassInstance, static_cast<std::uint32_t>(count));
    graph.objects[at].typeIndex = classIndex;
    // Entered before the members are read, so that an object nested in this one can already borrow
    // the class.
    metadataIndex.Insert(id, classIndex);
    ReadMembers(at, classIndex, depth);
    return id;
  }

  void ReadMembers(std::uint32_t at, std::uint32_t classIndex, int depth) {
    // Copied out, because reading nested objects can grow `graph.objects` and move its elements.
    std::uint32_t first = graph.objects[at].first;
    std::uint32_t count = graph.objects[at].count;
    for (std::uint32_t i = 0; i < count; ++i) {
      // Inline records below may grow the class list; index it afresh each time.
      const MemberType& t = graph.classes[classIndex].memberTypes[i];
      Value v;
      if (t.binaryType == BinaryType::Primitive) {
        v = PrimitiveValue(t.primitive);
      } else {
        std::size_t start;
        std::uint8_t type = RecordTypeSkippingLibraries(start);
        // A member takes exactly one value, so a run of nulls is refused here, while a single null
        // passes through ValueRecord.
        if (type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple) ||
            type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256))
          Fail(start, "a " + RecordName(type) + " record stands for a member of " + graph.classes[classIndex].name);
        v = ValueRecord(type, start, depth, false);
      }
      graph.values[first + i] = v;
    }
  }

  // Leaves `start` at the record whose type is returned, past any libraries, so messages point to
  // the right byte.
  std::uint8_t RecordTypeSkippingLibraries(std::size_t& start) {
    for (;;) {
      start = pos;
      std::uint8_t type = U8("a record type");
      if (type != static_cast<std::uint8_t>(RecordType::BinaryLibrary)) return type;
      ReadLibrary();
    }
  }

  Value ValueRecord(std::uint8_t type, std::size_t start, int depth, bool stringsOnly) {
    if (type == static_cast<std::uint8_t>(RecordType::MemberReference)) {
      // Just the sign is checked now: the target may be defined later in the stream, so Check
      // looks it up at the end.
      std::int32_t id = I32("a referenced id");
      if (id <= 0) Fail(start, "a MemberReference to id " + std::to_string(id) + ", which is not positive");
      return Value::Ref(id);
    }
    if (type == static_cast<std::uint8_t>(RecordType::ObjectNull)) return Value::Null();
    if (!IsObjectRecord(type)) Fail(start, Unexpected(type, "for a value"));
    if (stringsOnly && type != static_cast<std::uint8_t>(RecordType::BinaryObjectString))
      Fail(start, "a " + RecordName(type) + " record stands in a string array");
    return Value::Ref(ReadObject(type, start, depth + 1));
  }

  void ReadElements(std::uint32_t at, int depth, bool stringsOnly) {
    std::uint32_t first = graph.objects[at].first;
    std::uint32_t length = graph.objects[at].count;
    std::uint32_t i = 0;
    while (i < length) {
      std::size_t start;
      std::uint8_t type = RecordTypeSkippingLibraries(start);
      // -1 means that the record is not a run. A run of 0 is accepted and fills no element.
      std::int64_t nulls = -1;
      if (type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)) {
        nulls = U8("a null count");
      } else if (type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple)) {
        nulls = I32("a null count");
        if (nulls < 0) Fail(start, "a null count is negative (" + std::to_string(nulls) + ")");
      }
      if (nulls >= 0) {
        // `i` is below `length` here, so the subtraction cannot wrap. With 5 elements, a string, a
        // run of 3 nulls and another string move `i` from 0 to 1, 4 and 5.
        if (nulls > static_cast<std::int64_t>(length - i))
          Fail(start, "a run of " + std::to_string(nulls) + " nulls overruns the " + std::to_string(length - i) +
                          " elements left in the array");
        i += static_cast<std::uint32_t>(nulls);  // the reserved slots are already null
        continue;
      }
      Value v = ValueRecord(type, start, depth, stringsOnly);
      graph.values[first + i] = v;
      ++i;
    }
  }

  std::int32_t ReadBinaryArray(std::size_t start, int depth) {
    std::int32_t id = I32("an array id");
    std::size_t kindAt = pos;
    std::uint8_t kind = U8("the array kind");
    if (kind != 0)
      Fail(kindAt, "BinaryArray kind " + std::to_string(kind) +
                       " (jagged, rectangular or with lower bounds) is not supported");
    std::size_t rankAt = pos;
    std::int32_t rank = I32("the array rank");
    if (rank != 1) Fail(rankAt, "BinaryArray of rank " + std::to_string(rank) + " is not supported");
    std::size_t lengthAt = pos;
    std::int32_t length = I32("an array length");
    if (length < 0) Fail(lengthAt, "the array length is negative (" + std::to_string(length) + ")");
    // The inner call reads the type byte before TypeInfo reads what belongs to it.
    MemberType element = TypeInfo(BinaryTypeOf("a BinaryArray's element"), "a BinaryArray's element");
    switch (element.binaryType) {
      case BinaryType::Primitive:
        ReadPrimitiveElements(id, start, lengthAt, length, element.primitive);
        return id;
      case BinaryType::String:
      case BinaryType::Class:
      case BinaryType::SystemClass: {
        // The same limits as in Count, applied late because the length was read before the element
        // type showed whether slots are needed.
        if (static_cast<std::size_t>(length) > Remaining() || static_cast<std::size_t>(length) > budget)
          Fail(lengthAt, "the array length " + std::to_string(length) + " is larger than the file can hold");
        budget -= static_cast<std::size_t>(length);
        bool strings = element.binaryType == BinaryType::String;
        std::uint32_t at = Register(id, start, strings ? ObjectKind::StringArray : ObjectKind::ClassArray,
                                    static_cast<std::uint32_t>(length));
        if (!strings) {
          // For a class array `typeIndex` points into `elementTypes`, for a class instance into
          // `classes`, so the object's kind must be known before it is used. String arrays leave
          // it unset.
          graph.objects[at].typeIndex = static_cast<std::uint32_t>(graph.elementTypes.size());
          graph.elementTypes.push_back(std::move(element));
        }
        ReadElements(at, depth, strings);
        return id;
      }
      default:
        Fail(kindAt, "BinaryArray of element binary type " + std::to_string(static_cast<int>(element.binaryType)) +
                         " is not supported");
    }
  }

  // Whole-graph checks once every record is in.
  void Check() {
    const Object* root = graph.Find(graph.rootId);
    if (!root) Fail(1, "the root object " + std::to_string(graph.rootId) + " is never defined");
    // Runs after the whole stream is in, because a library may be recorded after the class or
    // array whose types name it.
    auto checkLibrary = [&](const MemberType& t, const What& what) {
      if (t.binaryType == BinaryType::Class && !graph.FindLibrary(t.libraryId))
        Fail(1, what.Text() + " names library " + std::to_string(t.libraryId) + ", which is never defined");
    };
    for (const auto& c : graph.classes)
      for (std::size_t i = 0; i < c.memberTypes.size(); ++i) checkLibrary(c.memberTypes[i], {c.name, ".", c.memberNames[i]});
    for (const auto& t : graph.elementTypes) checkLibrary(t, {"the element type ", t.className});

    // Each reference is looked up once: the walk below follows the indices found here, and
    // takes the objects that refer to nothing (a save's many structures) as done already.
    enum : std::uint8_t { kWhite, kGrey, kBlack };
    // Runs parallel to `graph.values`; nulls and primitives keep kNone and are passed over by the
    // walk.
    std::vector<std::uint32_t> target(graph.values.size(), IdIndex::kNone);
    std::vector<std::uint8_t> colour(graph.objects.size(), kBlack);
    for (std::uint32_t at = 0; at < graph.objects.size(); ++at) {
      const Object& o = graph.objects[at];
      // Other kinds own no slots in `graph.values`, so their range must not be followed.
      if (!HasValues(o)) continue;
      for (std::uint32_t i = o.first; i < o.first + o.count; ++i) {
        const Value& v = graph.values[i];
        if (v.kind != Value::Kind::Reference) continue;
        // One reference is enough to make the object worth visiting.
        colour[at] = kWhite;
        target[i] = graph.index.Find(v.reference);
        if (target[i] == IdIndex::kNone)
          Fail(1, "object " + std::to_string(o.id) + " refers to object " + std::to_string(v.reference) +
                      ", which is never defined");
      }
    }

    // Depth-first from the root with an explicit stack: a hostile chain must not exhaust ours.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> stack;
    stack.reserve(std::min<std::size_t>(graph.objects.size(), 64));
    std::uint32_t rootAt = graph.index.Find(graph.rootId);
    // A root without references reaches nothing, so there is no path to follow.
    if (colour[rootAt] == kBlack) return;
    colour[rootAt] = kGrey;
    stack.emplace_back(rootAt, 0);
    while (!stack.empty()) {
      // Both names refer into the top of the stack. Adding an entry may move the stack, so they
      // must not be used after the emplace_back below.
      auto& [at, next] = stack.back();
      const Object& o = graph.objects[at];
      if (next == o.count) {
        colour[at] = kBlack;
        stack.pop_back();
        continue;
      }
      // The position is advanced before going deeper, so that the walk resumes with the following
      // value when it returns here.
      const std::uint32_t value = o.first + next++;
      const std::uint32_t to = target[value];
      if (to == IdIndex::kNone) continue;
      // A grey target is an ancestor still being walked, as in 1 to 2 and back to 1. Sharing is
      // allowed: when 2 and 3 both refer to 4, it is black by the second visit and is skipped.
      if (colour[to] == kGrey)
        Fail(1, "a reference cycle runs through object " + std::to_string(graph.values[value].reference));
      if (colour[to] == kWhite) {
        colour[to] = kGrey;
        stack.emplace_back(to, 0);
      }
    }
  }

  // These are the kinds that Register is called with, so their `first` and `count` describe a
  // range of `graph.values`.
  static bool HasValues(const Object& o) {
    return o.kind == ObjectKind::ClassInstance || o.kind == ObjectKind::StringArray ||
           o.kind == ObjectKind::ClassArray;
  }

  std::span<const std::uint8_t> data;
  std::size_t pos = 0;
  Graph& graph;
  /// Id of a class record → index of its class in `graph.classes`.
  IdIndex metadataIndex;
  /// Members and elements we may still make room for; starts at the stream's length.
  std::size_t budget;
};

}  // namespace

// The Parser clears `out` before reading, so earlier content is lost even when this fails, and
// after a failure `out` may hold part of a graph. Use it only when the result is true. `reason`
// may be null.
bool ReadGraph(std::span<const std::uint8_t> data, Graph& out, std::string* reason) {
  try {
    Parser(data, out).Run();
    return true;
  } catch (const Rejected& r) {
    if (reason) *reason = r.reason;
    // Running out of memory is reported like bad input, so the caller has one kind of failure to
    // handle.
    return false;
  } catch (const std::bad_alloc&) {
    if (reason) *reason = "out of memory while reading";
    return false;
  }
}

}  // namespace cb::nrbf
