// Damaged and foreign save files, each with the reason it must be refused for.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/my_level_data.h"
#include "level_data_layouts.h"
#include "level_data_samples.h"
#include "platform/base/log.h"
#include "platform/serializer/atomic_file.h"
#include "platform/serializer/nrbf_record_writer.h"

namespace cb {
namespace {

using Bytes = std::vector<std::uint8_t>;
using nrbf::BinaryType;
using nrbf::MemberType;
using nrbf::RecordWriter;
using testing_support::Layout;
using testing_support::WriteWithLayout;

// Takes the left side by value, so a chain such as a + b + c keeps appending to one buffer that is
// moved along instead of being copied at each step.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Lowest byte first, as the stream stores integers: I32(1) gives 01 00 00 00 and I32(-2) gives fe
// ff ff ff. The cast to unsigned keeps the shifts free of sign bits.
Bytes I32(std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 24)};
}

// Gives the characters without a length prefix. A replacement in a stream must therefore have the
// same byte count as the original, as MyLevelDatX has for MyLevelData, or the prefix before it no
// longer fits.
Bytes Text(std::string_view s) { return {s.begin(), s.end()}; }

// One saved object, two in the parent list. Our writer gives it these ids: root 1, library 2,
// arrays 3 to 14 in member order, the layer name 15, the structures 16 and 17.
MyLevelData TinyRecord() {
  // One entry per array keeps the byte patterns of the damage cases short and their lengths known.
  // arrayOfPositionsZ keeps what the constructor gave it.
  MyLevelData d(1, 2, 1, 1, 1);
  d.arrayOfPositionsX = {1};
  d.arrayOfPositionsY = {2};
  d.arrayOfLocalScaleX = {1};
  d.arrayOfBaseSortingOrder = {5};
  d.arrayOfSortingLayerName = {"Default_Layer"};
  d.arrayOfIsAllowToDrag = {true};
  d.arrayOfActiveStatus = {true};
  d.arrayOfGeneratorObjectUsed = {2};
  d.arrayOfSwitcherObjectsUsed = {true};
  d.arrayOfStateChangerObjectsUsed = {1};
  // Entry 0 has no parent and entry 1 hangs under it, so valid parents run from -1 to 1.
  d.arrayOfStructure = {{0, -1}, {1, 0}};
  d.CameraX = 1;
  return d;
}

Bytes Encoded(const MyLevelData& d) {
  Bytes out;
  std::string reason;
  EXPECT_TRUE(EncodeLevelData(d, out, &reason)) << reason;
  return out;
}

Bytes Tiny() { return Encoded(TinyRecord()); }

Bytes TinyWithNullLayer() {
  MyLevelData d = TinyRecord();
  // The single null is stored as the byte 0x0a right after the array's length, which is where the
  // null-run cases put their own records.
  d.arrayOfSortingLayerName = {std::nullopt};
  return Encoded(d);
}

/// `file` with the first occurrence of `from` replaced by `to`.
Bytes Replaced(Bytes file, const Bytes& from, const Bytes& to) {
  // Only the first match is changed, so a pattern must be long enough not to occur earlier in the
  // file. Most patterns therefore begin with a record type and an object id.
  auto at = std::search(file.begin(), file.end(), from.begin(), from.end());
  if (at == file.end()) {
    // Reports the stale pattern itself; otherwise the unchanged file would be accepted and the
    // test would fail without showing why.
    ADD_FAILURE() << "pattern not in the file";
    return file;
  }
  // Erasing invalidates the old iterator, so the insertion point is the one erase returns. `to`
  // may differ in length from `from`, and later bytes shift accordingly.
  at = file.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
  file.insert(at, to.begin(), to.end());
  return file;
}

Bytes Overwritten(Bytes file, std::size_t at, const Bytes& with) {
  // The size stays the same, so `at` plus the length of `with` must lie within the file. The cases
  // use the header's fixed offsets: 0 for the record type, 1 for the root id and 9 for the major
  // version.
  std::copy(with.begin(), with.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
  return file;
}

Bytes Cut(Bytes file, std::size_t fromEnd) {
  // `fromEnd` must not exceed the file size, or the unsigned subtraction wraps around. Cutting one
  // byte from a whole file removes exactly its MessageEnd record.
  file.resize(file.size() - fromEnd);
  return file;
}

/// A stream of hand-made records after a header with root 1.
Bytes Stream(const std::function<void(RecordWriter&)>& records) {
  // No MessageEnd is added here. Callers that leave it out expect a refusal before the reader gets
  // to the end of the stream.
  RecordWriter w;
  w.Header(1);
  records(w);
  return w.Take();
}

// A class with one member of type Object, for chains and cycles.
nrbf::ClassInfo Node() {
  nrbf::ClassInfo c;
  c.name = "Node";
  // A stream using this class must first define library 2, or it is refused for the unknown
  // library instead of the damage under test.
  c.libraryId = 2;
  c.memberNames = {"next"};
  c.memberTypes = {MemberType{BinaryType::Object, nrbf::PrimitiveType::None, {}, 0}};
  return c;
}

// `change` is a plain function pointer, so only lambdas without captures fit. It works on a new
// TinyRecord each time.
MyLevelData With(void (*change)(MyLevelData&)) {
  MyLevelData d = TinyRecord();
  change(d);
  return d;
}

// `file` is a function so that the bytes are built while the case runs, under its trace; a pattern
// that is not found is then reported with the case's name. `reason` need only be a part of the
// full message.
struct Damage {
  const char* what;
  std::function<Bytes()> file;
  const char* reason;
};

// One kind byte per member of MyLevelData, in member order, thirteen in all. The byte that follows
// them in the class record is the element type of arrayOfPositionsX, which the retyping case
// changes from 0x0b (Single) to 0x06 (Double).
const Bytes kMemberKinds = {7, 7, 7, 7, 7, 6, 7, 7, 7, 7, 7, 4, 0};

// The patterns depend on the ids given for TinyRecord: 0x0f, 3, 1 is the start of float array 3
// with one element, and 0x09, 14 is the root's reference to the structure array. If the writer
// numbers its objects differently, the patterns must follow.
std::vector<Damage> Damages() {
  return {
      // The stream's frame.
      {"empty file", [] { return Bytes{}; }, "the file is empty"},
      {"no header", [] { return Overwritten(Tiny(), 0, {0x05}); },
       "does not start with a serialization header (first byte 0x05)"},
      {"version 2.0", [] { return Overwritten(Tiny(), 9, I32(2)); }, "format version 2.0 is not 1.0"},
      {"root id 0", [] { return Overwritten(Tiny(), 1, I32(0)); }, "the root id 0 is not positive"},
      {"unknown record type", [] { return Cut(Tiny(), 1) + Bytes{0x63}; }, "unknown record type 0x63"},
      {"unsupported record type", [] { return Cut(Tiny(), 1) + Bytes{21}; }, "record type MethodCall is not supported"},
      {"truncated", [] { return Cut(Tiny(), 20); }, "truncated"},
      {"no MessageEnd", [] { return Cut(Tiny(), 1); }, "truncated: the stream ends without a MessageEnd record"},
      {"bytes after MessageEnd", [] { return Tiny() + Bytes{0}; }, "1 bytes follow the MessageEnd record"},
      // Lengths and counts.
      {"float array longer than the file",
       [] { return Replaced(Tiny(), Bytes{0x0f} + I32(3) + I32(1), Bytes{0x0f} + I32(3) + I32(0x10000000)); },
       "an array of 268435456 Single needs 1073741824 bytes but"},
      {"negative array length",
       [] { return Replaced(Tiny(), Bytes{0x0f} + I32(3) + I32(1), Bytes{0x0f} + I32(3) + I32(-1)); },
       "the array length is negative (-1)"},
      {"string array longer than the file",
       [] { return Replaced(Tiny(), Bytes{0x11} + I32(8) + I32(1), Bytes{0x11} + I32(8) + I32(100000)); },
       "the string array's length 100000 is larger than the file can hold"},
      {"negative string array length",
       [] { return Replaced(Tiny(), Bytes{0x11} + I32(8) + I32(1), Bytes{0x11} + I32(8) + I32(-5)); },
       "the string array's length is negative (-5)"},
      {"string longer than the file",
       [] {
         return Stream([](RecordWriter& w) {
           w.U8(12);
           w.I32(2);
           // The length prefix holds seven bits per byte, low bits first: 127 + 127 * 128 = 16383,
           // while only the two letters follow.
           w.Raw(Bytes{0xff, 0x7f, 'a', 'b'});
         });
       },
       "the library name is 16383 bytes long but only 2 bytes are left"},
      {"malformed string length",
       [] {
         return Stream([](RecordWriter& w) {
           w.U8(12);
           w.I32(2);
           // Four bytes already carry 28 bits and the fifth would add seven more, 35 in total,
           // which is too much for a 32-bit length.
           w.Raw(Bytes{0xff, 0xff, 0xff, 0xff, 0x7f});
         });
       },
       "the length prefix of the library name is malformed"},
      {"negative member count",
       [] {
         return Stream([](RecordWriter& w) {
           w.Library(2, "Chalkboard");
           w.U8(5);
           w.I32(1);
           w.LengthPrefixedString("Node");
           // A ClassInfo lists its members and so has no way to state a negative count; the record
           // is therefore written field by field up to this point.
           w.I32(-3);
         });
       },
       "the member count of Node is negative (-3)"},
      {"member count larger than the file",
       [] {
         return Stream([](RecordWriter& w) {
           w.Library(2, "Chalkboard");
           w.U8(5);
           w.I32(1);
           w.LengthPrefixedString("Node");
           // The stream ends right after the count. The expected reason is not a truncation, so
           // the count has to be compared with the bytes left before the first member name is
           // read.
           w.I32(1000000);
         });
       },
       "the member count of Node 1000000 is larger than the file can hold"},
      {"null run longer than the array",
       [] {
         // Swaps the single null 0x0a for the run record 0x0d with a one-byte count of 5, although
         // the array still declares one element.
         return Replaced(TinyWithNullLayer(), Bytes{0x11} + I32(8) + I32(1) + Bytes{0x0a},
                         Bytes{0x11} + I32(8) + I32(1) + Bytes{0x0d, 0x05});
       },
       "a run of 5 nulls overruns the 1 elements left in the array"},
      {"negative null run",
       [] {
         // Record 0x0e has a four-byte signed count and can hold -2, which the one-byte count of
         // 0x0d cannot express.
         return Replaced(TinyWithNullLayer(), Bytes{0x11} + I32(8) + I32(1) + Bytes{0x0a},
                         Bytes{0x11} + I32(8) + I32(1) + Bytes{0x0e} + I32(-2));
       },
       "a null count is negative (-2)"},
      {"layer names expand far past the file",
       [] {
         // Equal strings are shared in the default layout, so the 2000 characters are stored once
         // and the other entries are short references. Read back in full, the names would take
         // 3000 * 2000 = 6,000,000 characters.
         return WriteWithLayout(With([](MyLevelData& d) {
                                  d = MyLevelData(3000, 0, 0, 0, 0);
                                  for (auto& l : d.arrayOfSortingLayerName) l = std::string(2000, 'x');
                                }),
                                {});
       },
       "arrayOfSortingLayerName repeats its strings more than the file size allows"},
      // Ids and references.
      {"duplicate id", [] { return Replaced(Tiny(), Bytes{0x0f} + I32(4), Bytes{0x0f} + I32(3)); },
       "object id 3 is used twice"},
      {"dangling reference", [] { return Replaced(Tiny(), Bytes{0x09} + I32(14), Bytes{0x09} + I32(99)); },
       "object 1 refers to object 99, which is never defined"},
      {"reference to a negative id", [] { return Replaced(Tiny(), Bytes{0x09} + I32(14), Bytes{0x09} + I32(-4)); },
       "a MemberReference to id -4, which is not positive"},
      {"root never defined", [] { return Overwritten(Tiny(), 1, I32(50)); }, "the root object 50 is never defined"},
      {"metadata never defined",
       [] { return Replaced(Tiny(), Bytes{0x01} + I32(17) + I32(16), Bytes{0x01} + I32(17) + I32(77)); },
       "ClassWithId uses the metadata of object 77, which no earlier class record defined"},
      {"library never defined",
       [] {
         // Two library ids stand close together here. The first belongs to the element type of
         // arrayOfStructure and stays; the second, after the type byte of CameraX, is the root
         // class's own and becomes 9.
         return Replaced(Tiny(), Text("serializationInfo[]") + I32(2) + Bytes{0x0b} + I32(2),
                         Text("serializationInfo[]") + I32(2) + Bytes{0x0b} + I32(9));
       },
       "class MyLevelData names library 9, which no earlier BinaryLibrary record defined"},
      {"too many libraries",
       [] {
         return Stream([](RecordWriter& w) {
           // The ids 1001 to 2025 are all different, so the 1025th library breaks the limit
           // without first tripping the check for duplicate ids.
           for (int id = 1; id <= 1025; ++id) w.Library(1000 + id, "L");
         });
       },
       "more than 1024 library records"},
      {"reference cycle",
       [] {
         return Stream([](RecordWriter& w) {
           w.Library(2, "Chalkboard");
           w.ClassWithMembersAndTypes(1, Node());
           // Object 5 stands inline as the `next` of object 1 and reuses its metadata. Its own
           // `next` refers back to 1, closing the loop 1, 5, 1 with every id properly defined.
           w.ClassWithId(5, 1);
           w.MemberReference(1);
           w.MessageEnd();
         });
       },
       "a reference cycle runs through object 1"},
      {"nesting too deep",
       [] {
         return Stream([](RecordWriter& w) {
           w.Library(2, "Chalkboard");
           w.ClassWithMembersAndTypes(1, Node());
           // Each record becomes the `next` of the one before it. The 40 passes use the ids 3 to
           // 42, skipping the library's 2, and together with object 1 make 41 levels, well past
           // the limit of 32. The null after the loop ends the chain.
           for (int id = 2; id < 42; ++id) w.ClassWithId(id + 1, 1);
           w.ObjectNull();
           w.MessageEnd();
         });
       },
       "records nest deeper than 32"},
      {"null run as a member",
       [] {
         return Stream([](RecordWriter& w) {
           w.Library(2, "Chalkboard");
           w.ClassWithMembersAndTypes(1, Node());
           // A run of two nulls makes sense only among array elements; `next` is a single member
           // and has room for one value.
           w.ObjectNullMultiple256(2);
         });
       },
       "a ObjectNullMultiple256 record stands for a member of Node"},
      // Values.
      {"boolean 2",
       [] {
         // The pattern spells out the whole start of array 9 because the pair 01 01 alone could
         // match elsewhere. Its first byte is the element type and the second the value, so only
         // the value turns into 2.
         return Replaced(Tiny(), Bytes{0x0f} + I32(9) + I32(1) + Bytes{0x01, 0x01},
                         Bytes{0x0f} + I32(9) + I32(1) + Bytes{0x01, 0x02});
       },
       "a Boolean holds 0x02, neither 0 nor 1"},
      {"invalid UTF-8", [] { return Replaced(Tiny(), Text("Default_Layer"), Text("Default_Lay\xc3\x28")); },
       "a string is not valid UTF-8"},
      {"char array",
       [] {
         // Only the element type changes, from 0x0b to 0x03, while the length and the data stay.
         // The refusal must therefore come from the type alone.
         return Replaced(Tiny(), Bytes{0x0f} + I32(3) + I32(1) + Bytes{0x0b}, Bytes{0x0f} + I32(3) + I32(1) + Bytes{0x03});
       },
       "an ArraySinglePrimitive has primitive type Char, which is not supported"},
      {"rank 2 array",
       [] { return Replaced(Tiny(), Bytes{0x07} + I32(14) + Bytes{0} + I32(1), Bytes{0x07} + I32(14) + Bytes{0} + I32(2)); },
       "BinaryArray of rank 2 is not supported"},
      {"jagged array",
       [] { return Replaced(Tiny(), Bytes{0x07} + I32(14) + Bytes{0}, Bytes{0x07} + I32(14) + Bytes{1}); },
       "BinaryArray kind 1"},
      // The record's schema.
      {"another class", [] { return Replaced(Tiny(), Text("MyLevelData"), Text("MyLevelDatX")); },
       "found class \"MyLevelDatX\" where MyLevelData belongs"},
      {"another library", [] { return Replaced(Tiny(), Text("Chalkboard,"), Text("Blackboard,")); },
       "class MyLevelData is in \"Blackboard, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null\", not in library Chalkboard"},
      {"member renamed", [] { return Replaced(Tiny(), Text("arrayOfPositionsZ"), Text("arrayOfPositionsQ")); },
       "member 3 of MyLevelData is \"arrayOfPositionsQ\", not arrayOfPositionsZ"},
      {"member retyped", [] { return Replaced(Tiny(), kMemberKinds + Bytes{0x0b}, kMemberKinds + Bytes{0x06}); },
       "MyLevelData.arrayOfPositionsX is declared as Double[], not Single[]"},
      {"structure member renamed", [] { return Replaced(Tiny(), Text("childIndex"), Text("childIndey")); },
       "member 1 of serializationInfo is \"childIndey\", not childIndex"},
      {"root is an array", [] { return Overwritten(Tiny(), 1, I32(3)); },
       "the root object is an array of Single, not a MyLevelData"},
      {"member holds the wrong array", [] { return Replaced(Tiny(), Bytes{0x09} + I32(3), Bytes{0x09} + I32(8)); },
       "MyLevelData.arrayOfPositionsX holds an array of strings, not Single[]"},
      {"layer name is not a string",
       [] {
         // In this layout the array refers to its first string by id 100. Pointing it at float
         // array 3 keeps the reference defined, so the type check must refuse it rather than the
         // check for dangling references.
         return Replaced(WriteWithLayout(TinyRecord(), {.stringsAtTop = true}), Bytes{0x09} + I32(100),
                         Bytes{0x09} + I32(3));
       },
       "arrayOfSortingLayerName[0] is an array of Single, not a string"},
      {"null array", [] { return WriteWithLayout(TinyRecord(), {.nullMember = 2}); }, "MyLevelData.arrayOfPositionsZ is null"},
      {"null structure", [] { return WriteWithLayout(TinyRecord(), {.nullStructure = true}); }, "arrayOfStructure[1] is null"},
      {"arrays of unequal length",
       [] { return WriteWithLayout(With([](MyLevelData& d) { d.arrayOfPositionsY.push_back(3); }), {}); },
       "arrayOfPositionsY has 2 entries but arrayOfPositionsX has 1"},
      {"parent outside the list",
       [] { return WriteWithLayout(With([](MyLevelData& d) { d.arrayOfStructure[1].parentIndex = 2; }), {}); },
       "arrayOfStructure[1].parentIndex is 2, outside -1..1"},
  };
}

// Checks the reason as well as the refusal, since a damaged file that is turned down by some other
// check would leave the intended one untested.
TEST(SaveFileRejection, EachDamageIsRefusedWithItsReason) {
  for (const auto& damage : Damages()) {
    SCOPED_TRACE(damage.what);
    Bytes file = damage.file();
    std::string reason;
    EXPECT_FALSE(DecodeLevelData(file, &reason));
    EXPECT_NE(reason.find(damage.reason), std::string::npos) << "reason: " << reason;
  }
}

// The control for the cases above: the three base files they mostly edit must decode as they are,
// or a refusal would say nothing about the damage.
TEST(SaveFileRejection, TheUndamagedFileIsAccepted) {
  std::string reason;
  EXPECT_TRUE(DecodeLevelData(Tiny(), &reason)) << reason;
  EXPECT_TRUE(DecodeLevelData(TinyWithNullLayer(), &reason)) << reason;
  EXPECT_TRUE(DecodeLevelData(WriteWithLayout(TinyRecord(), {.stringsAtTop = true}), &reason)) << reason;
}

TEST(SaveFileRejection, TheLoggedReasonNamesTheFileAndTheByte) {
  testing_support::TempFolder folder;
  const std::string path = folder / "4. LockerRoom Scene.dat";
  std::string reason;
  // Written as raw bytes because WriteLevelData takes a record and encodes it itself, which leaves
  // no way to store a damaged stream.
  ASSERT_TRUE(WriteFileAtomically(path, Replaced(Tiny(), Text("MyLevelData"), Text("MyLevelDatX")), &reason));
  LogCapture log;
  EXPECT_FALSE(ReadLevelData(path, &reason));
  // A schema error is compared whole: path, colon and message, with no byte position in between.
  EXPECT_EQ(reason, path + ": found class \"MyLevelDatX\" where MyLevelData belongs");
  EXPECT_TRUE(log.Contains("Save file rejected: " + reason));
  ASSERT_TRUE(WriteFileAtomically(path, Cut(Tiny(), 1), &reason));
  EXPECT_FALSE(ReadLevelData(path, &reason));
  // An error in the stream's structure does carry a position. rfind from index 0 giving 0 means
  // that the reason starts with this text, so the byte number itself is left open.
  EXPECT_EQ(reason.rfind(path + ": at byte ", 0), 0u) << reason;
}

}  // namespace
}  // namespace cb
