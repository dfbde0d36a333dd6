// The general record layer, on graphs other than the save record: what the writer lays out and
// the reader gives back.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/serializer/nrbf_reader.h"
#include "platform/serializer/nrbf_record_writer.h"
#include "platform/serializer/nrbf_writer.h"

namespace cb::nrbf {
namespace {

// A reference-type class "Shelf" { String label; Shelf next; Int64 weight; Double depth; } with
// two shelves sharing a label, and an array of a value-type system class "System.Tally".
Graph ShelfGraph() {
  // Builds the graph by hand. Objects point to their type by position: for an instance the index
  // is into classes, where 0 is Shelf and 1 is System.Tally, and for the array it is into
  // elementTypes.
  Graph g;
  g.rootId = 1;
  g.libraries.push_back({2, "Chalkboard"});
  ClassInfo shelf;
  shelf.name = "Shelf";
  shelf.libraryId = 2;
  shelf.memberNames = {"label", "next", "weight", "depth"};
  shelf.memberTypes = {{BinaryType::String, PrimitiveType::None, {}, 0},
                       MemberType::Class("Shelf", 2),
                       MemberType::Primitive(PrimitiveType::Int64),
                       MemberType::Primitive(PrimitiveType::Double)};
  // No library id is set for this class, which is how a system class differs from Shelf.
  ClassInfo tally;
  tally.name = "System.Tally";
  tally.memberNames = {"count"};
  tally.memberTypes = {MemberType::Primitive(PrimitiveType::Int32)};
  tally.valueType = true;
  g.classes = {shelf, tally};
  g.elementTypes.push_back({BinaryType::SystemClass, PrimitiveType::None, "System.Tally", 0});

  // Adds a shelf and its four values in the order of memberTypes. The count given to
  // AddValueObject must match the values pushed after it. A next of 0 stands for no further shelf
  // and is stored as null.
  auto add = [&](std::int32_t id, std::int32_t label, std::int32_t next, std::int64_t weight) {
    g.AddValueObject(id, ObjectKind::ClassInstance, 0, 4);
    g.values.push_back(Value::Ref(label));
    g.values.push_back(next ? Value::Ref(next) : Value::Null());
    // The signed weight is kept as its 64 raw bits, so -7 has to be cast back when it is read.
    g.values.push_back({Value::Kind::Primitive, PrimitiveType::Int64, 0, static_cast<std::uint64_t>(weight)});
    g.values.push_back({Value::Kind::Primitive, PrimitiveType::Double, 0, 0x400c000000000000ull});  // 3.5
  };
  // The root goes first, so its members are values[0] to values[3]. The refusal test damages them
  // by these positions.
  add(1, 10, 3, -7);
  add(3, 10, 0, 1LL << 40);  // shares the root's label
  g.AddString(10, "top shelf");
  // An array of two tallies, one null between them.
  g.AddValueObject(20, ObjectKind::ClassArray, 0, 3);
  g.values.push_back(Value::Ref(21));
  g.values.push_back(Value::Null());
  g.values.push_back(Value::Ref(22));
  for (std::int32_t id : {21, 22}) {
    g.AddValueObject(id, ObjectKind::ClassInstance, 1, 1);
    // The counts come from the ids, 2100 and 2200, so a reader of the graph can tell whether a
    // reference led to the right tally.
    g.values.push_back(Value::Int32(id * 100));
  }
  // Not reachable from the root: the writer leaves it out.
  g.AddString(30, "orphan");
  return g;
}

// Starts at shelf 1, which reaches shelf 3 and the label they share, but neither the tallies nor
// the orphan string. What comes back must therefore be smaller than the graph that went in.
TEST(NrbfGraph, WritesReferencesOnceAndReadsTheSameGraphBack) {
  Graph g = ShelfGraph();
  std::vector<std::uint8_t> bytes;
  std::string reason;
  ASSERT_TRUE(WriteGraph(g, bytes, &reason)) << reason;

  Graph back;
  ASSERT_TRUE(ReadGraph(bytes, back, &reason)) << reason;
  const Object* root = back.Find(1);
  ASSERT_TRUE(root);
  ASSERT_EQ(root->kind, ObjectKind::ClassInstance);
  EXPECT_EQ(back.classes[root->typeIndex].name, "Shelf");
  auto members = back.ValuesOf(*root);
  ASSERT_EQ(members.size(), 4u);
  EXPECT_EQ(back.TextOf(*back.Find(members[0].reference)), "top shelf");
  EXPECT_EQ(static_cast<std::int64_t>(members[2].bits), -7);
  const Object* next = back.Find(members[1].reference);
  ASSERT_TRUE(next);
  auto nextMembers = back.ValuesOf(*next);
  EXPECT_EQ(nextMembers[0].reference, members[0].reference) << "the shared label is one object";
  EXPECT_EQ(nextMembers[1].kind, Value::Kind::Null);
  EXPECT_EQ(nextMembers[2].bits, 1ull << 40);
  EXPECT_EQ(next->typeIndex, root->typeIndex) << "the second shelf reuses the first one's metadata";
  // Only Shelf is left, because the tally class belongs to objects the root does not reach.
  EXPECT_EQ(back.classes.size(), 1u);
  EXPECT_FALSE(back.Find(30)) << "objects the root does not reach are not written";
  EXPECT_FALSE(back.Find(20));
}

TEST(NrbfGraph, SystemClassValuesInAnArrayAreWrittenInline) {
  Graph g = ShelfGraph();
  // With the array as root, the two tallies are reached and the shelves are not.
  g.rootId = 20;
  std::vector<std::uint8_t> bytes;
  std::string reason;
  ASSERT_TRUE(WriteGraph(g, bytes, &reason)) << reason;
  Graph back;
  ASSERT_TRUE(ReadGraph(bytes, back, &reason)) << reason;
  const Object* array = back.Find(20);
  ASSERT_TRUE(array);
  ASSERT_EQ(array->kind, ObjectKind::ClassArray);
  EXPECT_EQ(back.elementTypes[array->typeIndex].binaryType, BinaryType::SystemClass);
  auto elements = back.ValuesOf(*array);
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[1].kind, Value::Kind::Null);
  // The middle element is the null, so only the outer two have an object to look up.
  for (int i : {0, 2}) {
    const Object* tally = back.Find(elements[i].reference);
    ASSERT_TRUE(tally);
    EXPECT_EQ(back.classes[tally->typeIndex].libraryId, 0) << "a system class has no library";
    EXPECT_EQ(back.ValuesOf(*tally)[0].AsInt32(), elements[i].reference * 100);
  }
  // Inline: no MemberReference record (type 9) follows the array header.
  RecordWriter expected;
  // Builds the bytes expected for the array header with the first tally's class record directly
  // after it. Finding them as one unbroken piece in the output shows that nothing stands between
  // the two.
  expected.BinaryArray(20, 3, g.elementTypes[0]);
  expected.ClassWithMembersAndTypes(21, g.classes[1]);
  auto start = std::search(bytes.begin(), bytes.end(), expected.Bytes().begin(), expected.Bytes().end());
  EXPECT_NE(start, bytes.end());
}

TEST(NrbfGraph, WriterRefusesGraphsTheFormatCannotHold) {
  struct Case {
    const char* what;
    void (*damage)(Graph&);
    const char* reason;
  };
  // The indexes follow the root's members: 0 is the label, 1 the next shelf and 2 the weight. The
  // weight case puts an Int32 where the class declares an Int64, so the primitive type itself is
  // checked and not just that a primitive is there.
  const Case cases[] = {
      {"no root", [](Graph& g) { g.rootId = 99; }, "the root object 99 is not in the graph"},
      {"dangling", [](Graph& g) { g.values[1] = Value::Ref(77); }, "reference to object 77, which is not in the graph"},
      {"primitive where an object belongs", [](Graph& g) { g.values[0] = Value::Int32(1); },
       "a primitive Int32 stands where an object is expected"},
      {"wrong primitive", [](Graph& g) { g.values[2] = Value::Int32(1); }, "Shelf.weight must hold a Int64"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new graph for each case keeps the damage apart. The reason is compared in full here, so
    // these messages cannot change without this test.
    Graph g = ShelfGraph();
    c.damage(g);
    std::vector<std::uint8_t> bytes;
    std::string reason;
    EXPECT_FALSE(WriteGraph(g, bytes, &reason));
    EXPECT_EQ(reason, c.reason);
  }
}

// The ids run from -10240000 to 10235904 in steps of 4096, so negative ids and 0 are covered along
// with a large number of entries.
TEST(IdIndex, FindsWhatWasInsertedAmongManyAndRefusesDuplicates) {
  IdIndex index;
  // Ids in steps of a power of two would share a slot without the mixer.
  for (std::int32_t k = 0; k < 5000; ++k) ASSERT_TRUE(index.Insert((k - 2500) * 4096, static_cast<std::uint32_t>(k)));
  EXPECT_EQ(index.Size(), 5000u);
  for (std::int32_t k = 0; k < 5000; ++k) EXPECT_EQ(index.Find((k - 2500) * 4096), static_cast<std::uint32_t>(k));
  EXPECT_FALSE(index.Insert(4096, 1));
  // Id 4096 was inserted for k = 2501. The refused insert above must leave that value and not
  // replace it with 1.
  EXPECT_EQ(index.Find(4096), 2501u);
  EXPECT_FALSE(index.Contains(1));
  // Id 0 is an ordinary key, so an index with nothing in it must not report it as present.
  EXPECT_FALSE(IdIndex().Contains(0));
}

}  // namespace
}  // namespace cb::nrbf
