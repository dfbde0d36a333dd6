/*
 * Converts level records to and from a binary object graph and stores them as files. Writing goes
 * from WriteLevelData through EncodeLevelData, which checks the shape, builds the graph and
 * serializes it; reading goes from ReadLevelData through DecodeLevelData to a Decoder that checks
 * declared types before it takes values by position. Both directions share the member table,
 * ShapeProblem and TextBudget, so a change to one of these alters what is written and what is
 * accepted together. Failures come back as false or an empty optional, with a reason if the caller
 * asked for one.
 */
#include "core/my_level_data.h"

#include <bit>
#include <cstring>
#include <unordered_map>

#include "platform/base/log.h"
#include "platform/content/file_reader.h"
#include "platform/serializer/atomic_file.h"
#include "platform/serializer/nrbf_reader.h"
#include "platform/serializer/nrbf_records.h"
#include "platform/serializer/nrbf_writer.h"
#include "platform/storage/unsaved_progress.h"

namespace cb {
namespace {

using nrbf::BinaryType;
using nrbf::Graph;
using nrbf::MemberType;
using nrbf::Object;
using nrbf::ObjectKind;
using nrbf::PrimitiveType;
using nrbf::Value;

// BytesOf, Floats and Ints copy numbers as raw memory, without converting byte order.
static_assert(std::endian::native == std::endian::little, "save files are little-endian; add byte swapping");

constexpr const char* kRecordClass = "MyLevelData";
constexpr const char* kStructureClass = "serializationInfo";
constexpr const char* kStructureArrayClass = "serializationInfo[]";
constexpr const char* kLibrarySimpleName = "Chalkboard";
// Object ids are handed out in sequence: 1 for the root, 2 for the library, 3 to 14 for the twelve
// arrays, and from 15 on for strings and then structure entries.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kFirstArrayId = 3;

// The order is the file's member order. It indexes kMemberNames and the decoded values, and
// CheckClass compares it position by position, so reordering makes existing files unreadable.
// kCameraX must stay last before the count, because BuildGraph treats every member ahead of it as
// an array reference.
enum Member {
  kPositionsX,
  kPositionsY,
  kPositionsZ,
  kLocalScaleX,
  kBaseSortingOrder,
  kSortingLayerName,
  kIsAllowToDrag,
  kActiveStatus,
  kGeneratorObjectUsed,
  kSwitcherObjectsUsed,
  kStateChangerObjectsUsed,
  kStructure,
  kCameraX,
  kMemberCount
};

constexpr const char* kMemberNames[kMemberCount] = {
    "arrayOfPositionsX",       "arrayOfPositionsY",          "arrayOfPositionsZ",
    "arrayOfLocalScaleX",      "arrayOfBaseSortingOrder",    "arrayOfSortingLayerName",
    "arrayOfIsAllowToDrag",    "arrayOfActiveStatus",        "arrayOfGeneratorObjectUsed",
    "arrayOfSwitcherObjectsUsed", "arrayOfStateChangerObjectsUsed", "arrayOfStructure",
    "CameraX"};

// Gives the one declared type per member that the writer emits and the reader demands. libraryId
// matters only for kStructure; the default case serves kCameraX, the single plain number.
MemberType MemberTypeOf(int member, std::int32_t libraryId) {
  switch (member) {
    case kPositionsX:
    case kPositionsY:
    case kPositionsZ:
    case kLocalScaleX:
      return MemberType::PrimitiveArray(PrimitiveType::Single);
    case kBaseSortingOrder:
    case kGeneratorObjectUsed:
    case kStateChangerObjectsUsed:
      return MemberType::PrimitiveArray(PrimitiveType::Int32);
    case kIsAllowToDrag:
    case kActiveStatus:
    case kSwitcherObjectsUsed:
      return MemberType::PrimitiveArray(PrimitiveType::Boolean);
    case kSortingLayerName:
      return MemberType::StringArray();
    case kStructure:
      return MemberType::Class(kStructureArrayClass, libraryId);
    default:
      return MemberType::Primitive(PrimitiveType::Single);
  }
}

std::string TypeText(const MemberType& t) {
  switch (t.binaryType) {
    case BinaryType::Primitive: return nrbf::PrimitiveName(t.primitive);
    case BinaryType::String: return "String";
    case BinaryType::Object: return "Object";
    case BinaryType::SystemClass: return "system class " + t.className;
    case BinaryType::Class: return "class " + t.className;
    case BinaryType::ObjectArray: return "Object[]";
    case BinaryType::StringArray: return "String[]";
    case BinaryType::PrimitiveArray: return nrbf::PrimitiveName(t.primitive) + "[]";
  }
  return "?";
}

// ---- Writing ----

template <typename T>
std::span<const std::uint8_t> BytesOf(const std::vector<T>& v) {
  return {reinterpret_cast<const std::uint8_t*>(v.data()), v.size() * sizeof(T)};
}

// std::vector<bool> packs its bits and has no byte data to point at, so the flags are widened to
// one byte each: true, false, true becomes 1, 0, 1. The caller lends scratch so that one buffer
// serves all the boolean arrays.
void AddBooleans(Graph& g, std::int32_t id, const std::vector<bool>& v, std::vector<std::uint8_t>& scratch) {
  scratch.assign(v.begin(), v.end());
  g.AddPrimitiveArray(id, PrimitiveType::Boolean, scratch, static_cast<std::uint32_t>(v.size()));
}

// Builds the graph by hand-numbering its objects. After each AddValueObject call, exactly as many
// values must be pushed as the count it was given, before the next such call.
Graph BuildGraph(const MyLevelData& d) {
  Graph g;
  g.rootId = kRootId;
  g.libraries.emplace_back();
  g.libraries.back().id = kLibraryId;
  g.libraries.back().name.assign(kLevelDataLibrary);
  nrbf::ClassInfo record;
  record.name = kRecordClass;
  record.libraryId = kLibraryId;
  for (int m = 0; m < kMemberCount; ++m) {
    record.memberNames.emplace_back(kMemberNames[m]);
    record.memberTypes.push_back(MemberTypeOf(m, kLibraryId));
  }
  nrbf::ClassInfo structure;
  structure.name = kStructureClass;
  structure.libraryId = kLibraryId;
  structure.memberNames = {"childIndex", "parentIndex"};
  structure.memberTypes = {MemberType::Primitive(PrimitiveType::Int32), MemberType::Primitive(PrimitiveType::Int32)};
  structure.valueType = true;
  // The positions matter: index 0 is the record and 1 the structure, and the AddValueObject calls
  // below pass these numbers.
  g.classes = {std::move(record), std::move(structure)};
  g.elementTypes.push_back(MemberType::Class(kStructureClass, kLibraryId));

  std::size_t structures = d.arrayOfStructure.size();
  // The second figure is the exact number of values: 13 for the root, one per layer name, and
  // three per structure entry (its reference and two integers). 10 names and 20 entries make 13 +
  // 10 + 60 = 83.
  g.Reserve(16 + structures + 8, kMemberCount + d.arrayOfSortingLayerName.size() + 3 * structures);

  g.AddValueObject(kRootId, ObjectKind::ClassInstance, 0, kMemberCount);
  // These references are written before their targets exist. Member m must therefore become object
  // 3 + m: kSortingLayerName, at 5, is object 8, and kStructure, at 11, is object 14. The calls
  // below keep this by taking one id each in member order.
  for (int m = 0; m < kCameraX; ++m) g.values.push_back(Value::Ref(kFirstArrayId + m));
  g.values.push_back(Value::Single(d.CameraX));

  std::int32_t id = kFirstArrayId;
  std::vector<std::uint8_t> scratch;
  auto floats = [&](const std::vector<float>& v) {
    g.AddPrimitiveArray(id++, PrimitiveType::Single, BytesOf(v), static_cast<std::uint32_t>(v.size()));
  };
  auto ints = [&](const std::vector<std::int32_t>& v) {
    g.AddPrimitiveArray(id++, PrimitiveType::Int32, BytesOf(v), static_cast<std::uint32_t>(v.size()));
  };
  floats(d.arrayOfPositionsX);
  floats(d.arrayOfPositionsY);
  floats(d.arrayOfPositionsZ);
  floats(d.arrayOfLocalScaleX);
  ints(d.arrayOfBaseSortingOrder);
  // Only the id is taken here. The array itself is added further down, because its strings must be
  // numbered after all twelve arrays.
  const std::int32_t layersId = id++;
  AddBooleans(g, id++, d.arrayOfIsAllowToDrag, scratch);
  AddBooleans(g, id++, d.arrayOfActiveStatus, scratch);
  ints(d.arrayOfGeneratorObjectUsed);
  AddBooleans(g, id++, d.arrayOfSwitcherObjectsUsed, scratch);
  ints(d.arrayOfStateChangerObjectsUsed);
  const std::int32_t structureId = id++;

  // Equal layer names share one string object, as the runtime's writer shares one string instance.
  g.AddValueObject(layersId, ObjectKind::StringArray, 0, static_cast<std::uint32_t>(d.arrayOfSortingLayerName.size()));
  // The keys are views into d's strings, which outlive this map.
  std::unordered_map<std::string_view, std::int32_t> stringIds;
  for (const auto& name : d.arrayOfSortingLayerName) {
    if (!name) {
      // A null entry is kept apart from an empty string, and Strings turns it back into an empty
      // optional.
      g.values.push_back(Value::Null());
      continue;
    }
    // The id is offered for every name but used up only by a new one: if the next id is 15, the
    // names "a", "b", "a" give the references 15, 16, 15.
    auto [it, fresh] = stringIds.try_emplace(*name, id);
    if (fresh) g.AddString(id++, *name);
    g.values.push_back(Value::Ref(it->second));
  }

  g.AddValueObject(structureId, ObjectKind::ClassArray, 0, static_cast<std::uint32_t>(structures));
  // The references come first and the entries follow, so the loop below must take ids in the same
  // order without a gap. After strings 15 and 16, entry 0 is object 17.
  const std::int32_t firstStructureId = id;
  for (std::size_t i = 0; i < structures; ++i) g.values.push_back(Value::Ref(firstStructureId + static_cast<std::int32_t>(i)));
  for (const auto& s : d.arrayOfStructure) {
    g.AddValueObject(id++, ObjectKind::ClassInstance, 1, 2);
    g.values.push_back(Value::Int32(s.childIndex));
    g.values.push_back(Value::Int32(s.parentIndex));
  }
  return g;
}

// Returns the first broken rule as text, or an empty string if the record is consistent. Eight
// arrays describe the same objects and must be equally long; the generator, switcher and state
// changer arrays have lengths of their own and are not compared.
std::string ShapeProblem(const MyLevelData& d) {
  const std::size_t n = d.arrayOfPositionsX.size();
  const std::pair<std::size_t, const char*> sizes[] = {
      {d.arrayOfPositionsY.size(), "arrayOfPositionsY"},
      {d.arrayOfPositionsZ.size(), "arrayOfPositionsZ"},
      {d.arrayOfLocalScaleX.size(), "arrayOfLocalScaleX"},
      {d.arrayOfBaseSortingOrder.size(), "arrayOfBaseSortingOrder"},
      {d.arrayOfSortingLayerName.size(), "arrayOfSortingLayerName"},
      {d.arrayOfIsAllowToDrag.size(), "arrayOfIsAllowToDrag"},
      {d.arrayOfActiveStatus.size(), "arrayOfActiveStatus"}};
  for (const auto& [size, member] : sizes)
    if (size != n)
      return std::string(member) + " has " + std::to_string(size) + " entries but arrayOfPositionsX has " +
             std::to_string(n);
  // Signed and wider than the indices, so that -1 compares as -1 instead of turning into a huge
  // unsigned number.
  const auto all = static_cast<std::int64_t>(d.arrayOfStructure.size());
  for (std::size_t i = 0; i < d.arrayOfStructure.size(); ++i) {
    const serializationInfo& s = d.arrayOfStructure[i];
    if (s.childIndex < 0 || s.childIndex >= all)
      return "arrayOfStructure[" + std::to_string(i) + "].childIndex is " + std::to_string(s.childIndex) +
             ", outside 0.." + std::to_string(all - 1);
    // A parent may be -1 but a child may not: with 3 entries, childIndex runs from 0 to 2 and
    // parentIndex from -1 to 2.
    if (s.parentIndex < -1 || s.parentIndex >= all)
      return "arrayOfStructure[" + std::to_string(i) + "].parentIndex is " + std::to_string(s.parentIndex) +
             ", outside -1.." + std::to_string(all - 1);
  }
  return {};
}

// ---- Reading ----

struct Rejected {
  // Text for the caller's reason; DecodeLevelData adds no path, ReadLevelData does.
  std::string reason;
};

// Layer names shared by many entries are copied for each; a small file must not make us copy
// gigabytes. Real layer names are short, so 16 times the file's size is ample.
std::size_t TextBudget(std::size_t fileSize) { return 16 * fileSize + (64 << 10); }

// Throwing lets a check at any depth of the Decoder give up without passing a status back through
// each helper. DecodeLevelData is where it is caught.
[[noreturn]] void Reject(std::string why) { throw Rejected{std::move(why)}; }

// Turns one graph into a record. It keeps a reference to the graph, which must outlive it, and
// uses up its text budget as it goes, so each decoding needs a new Decoder.
class Decoder {
 public:
  Decoder(const Graph& graph, std::size_t fileSize) : g(graph), textBudget(TextBudget(fileSize)) {}

  MyLevelData Run() {
    // Results of Find are used directly here and below, so the graph must contain its root and the
    // target of each reference that is followed.
    const Object* root = g.Find(g.rootId);
    if (root->kind != ObjectKind::ClassInstance) Reject("the root object is " + Describe(*root) + ", not a " + kRecordClass);
    // Must come before any member is read: it establishes that there are 13 members in the
    // expected order, which makes the indexing below and AsSingle on CameraX valid.
    CheckRecordClass(root->typeIndex);
    auto members = g.ValuesOf(*root);
    MyLevelData d;
    d.arrayOfPositionsX = Floats(members[kPositionsX], kPositionsX);
    d.arrayOfPositionsY = Floats(members[kPositionsY], kPositionsY);
    d.arrayOfPositionsZ = Floats(members[kPositionsZ], kPositionsZ);
    d.arrayOfLocalScaleX = Floats(members[kLocalScaleX], kLocalScaleX);
    d.arrayOfBaseSortingOrder = Ints(members[kBaseSortingOrder], kBaseSortingOrder);
    d.arrayOfSortingLayerName = Strings(members[kSortingLayerName]);
    d.arrayOfIsAllowToDrag = Booleans(members[kIsAllowToDrag], kIsAllowToDrag);
    d.arrayOfActiveStatus = Booleans(members[kActiveStatus], kActiveStatus);
    d.arrayOfGeneratorObjectUsed = Ints(members[kGeneratorObjectUsed], kGeneratorObjectUsed);
    d.arrayOfSwitcherObjectsUsed = Booleans(members[kSwitcherObjectsUsed], kSwitcherObjectsUsed);
    d.arrayOfStateChangerObjectsUsed = Ints(members[kStateChangerObjectsUsed], kStateChangerObjectsUsed);
    d.arrayOfStructure = Structures(members[kStructure]);
    d.CameraX = members[kCameraX].AsSingle();
    // Last, because it compares arrays with one another and needs them all filled.
    CheckShape(d);
    return d;
  }

 private:
  std::string Describe(const Object& o) const {
    switch (o.kind) {
      case ObjectKind::String: return "a string";
      case ObjectKind::PrimitiveArray: return "an array of " + nrbf::PrimitiveName(o.elementType);
      case ObjectKind::StringArray: return "an array of strings";
      case ObjectKind::ClassArray: return "an array of " + g.elementTypes[o.typeIndex].className;
      case ObjectKind::ClassInstance: return "an instance of " + g.classes[o.typeIndex].name;
    }
    return "an object";
  }

  // Compares only the part before the first comma, without trailing spaces, so "Chalkboard , x"
  // matches and "Chalkboard2" does not. A name without a comma is compared whole, since substr
  // then takes everything.
  bool OurLibrary(std::int32_t libraryId) const {
    const nrbf::Library* l = g.FindLibrary(libraryId);
    if (!l) return false;
    std::string_view name = l->name;
    name = name.substr(0, name.find(','));
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name == kLibrarySimpleName;
  }

  std::string LibraryText(std::int32_t libraryId) const {
    const nrbf::Library* l = g.FindLibrary(libraryId);
    return l ? "\"" + l->name + "\"" : "no library";
  }

  // The library id of the wanted type is never looked at; the found type's library is resolved by
  // name instead. Ids are just numbers within one file, so callers pass 0.
  bool SameType(const MemberType& found, const MemberType& wanted) const {
    if (found.binaryType != wanted.binaryType || found.primitive != wanted.primitive) return false;
    if (wanted.binaryType != BinaryType::Class) return true;
    return found.className == wanted.className && OurLibrary(found.libraryId);
  }

  // The two expected lists must be parallel and equally long. Names are checked in order as well
  // as by content, because values are later picked by position.
  void CheckClass(std::uint32_t classIndex, const char* name, std::span<const char* const> memberNames,
                  const std::vector<MemberType>& memberTypes) {
    const nrbf::ClassInfo& c = g.classes[classIndex];
    if (c.name != name) Reject("found class \"" + c.name + "\" where " + name + " belongs");
    if (!OurLibrary(c.libraryId))
      Reject(std::string("class ") + name + " is in " + LibraryText(c.libraryId) + ", not in library " +
             kLibrarySimpleName);
    // Settled before the loop, which indexes the found lists by the expected length.
    if (c.memberNames.size() != memberNames.size())
      Reject(std::string("class ") + name + " has " + std::to_string(c.memberNames.size()) + " members, not " +
             std::to_string(memberNames.size()));
    for (std::size_t i = 0; i < memberNames.size(); ++i) {
      // Messages count members from 1, so index 0 is reported as member 1.
      if (c.memberNames[i] != memberNames[i])
        Reject(std::string("member ") + std::to_string(i + 1) + " of " + name + " is \"" + c.memberNames[i] +
               "\", not " + memberNames[i]);
      if (!SameType(c.memberTypes[i], memberTypes[i]))
        Reject(std::string(name) + "." + memberNames[i] + " is declared as " + TypeText(c.memberTypes[i]) +
               ", not " + TypeText(memberTypes[i]));
    }
  }

  void CheckRecordClass(std::uint32_t classIndex) {
    // Built on the first call and reused, as the expected types never change.
    static const std::vector<MemberType> types = [] {
      std::vector<MemberType> all;
      for (int m = 0; m < kMemberCount; ++m) all.push_back(MemberTypeOf(m, 0));
      return all;
    }();
    // Class-typed members are compared by name and library simple name, not by library id.
    CheckClass(classIndex, kRecordClass, kMemberNames, types);
  }

  // The class declaration says only what a member should refer to, while the reference can lead to
  // any object, so the target's own kind is checked too. The element type counts only for
  // primitive arrays; other callers pass None.
  const Object& Array(const Value& v, int member, ObjectKind kind, PrimitiveType element) {
    auto name = [member] { return std::string(kRecordClass) + "." + kMemberNames[member]; };
    // Tested before the reference is followed, because a null value has no target.
    if (v.kind == Value::Kind::Null) Reject(name() + " is null");
    const Object& o = *g.Find(v.reference);
    if (o.kind != kind || (kind == ObjectKind::PrimitiveArray && o.elementType != element))
      Reject(name() + " holds " + Describe(o) + ", not " + TypeText(MemberTypeOf(member, 0)));
    return o;
  }

  std::vector<float> Floats(const Value& v, int member) {
    const Object& o = Array(v, member, ObjectKind::PrimitiveArray, PrimitiveType::Single);
    std::vector<float> out(o.count);
    // Copies the bits unchanged, 4 bytes per element: 3 floats take 12 bytes. An empty vector may
    // have a null data pointer, which memcpy must not be given.
    if (!out.empty()) std::memcpy(out.data(), g.BytesOf(o).data(), out.size() * sizeof(float));
    return out;
  }

  std::vector<std::int32_t> Ints(const Value& v, int member) {
    const Object& o = Array(v, member, ObjectKind::PrimitiveArray, PrimitiveType::Int32);
    std::vector<std::int32_t> out(o.count);
    if (!out.empty()) std::memcpy(out.data(), g.BytesOf(o).data(), out.size() * sizeof(std::int32_t));
    return out;
  }

  std::vector<bool> Booleans(const Value& v, int member) {
    const Object& o = Array(v, member, ObjectKind::PrimitiveArray, PrimitiveType::Boolean);
    auto bytes = g.BytesOf(o);
    // Each byte converts to bool, so any non-zero value reads as true.
    return std::vector<bool>(bytes.begin(), bytes.end());
  }

  std::vector<std::optional<std::string>> Strings(const Value& v) {
    const Object& o = Array(v, kSortingLayerName, ObjectKind::StringArray, PrimitiveType::None);
    std::vector<std::optional<std::string>> out;
    out.reserve(o.count);
    std::size_t i = 0;
    for (const Value& e : g.ValuesOf(o)) {
      if (e.kind == Value::Kind::Null) {
        // A null entry is legal here, unlike a null array or a null structure entry.
        out.emplace_back();
      } else {
        const Object& s = *g.Find(e.reference);
        if (s.kind != ObjectKind::String)
          Reject(std::string("arrayOfSortingLayerName[") + std::to_string(i) + "] is " + Describe(s) + ", not a string");
        // Entries may share one string; copying it for each must not blow up a small file.
        if (s.count > textBudget) Reject("arrayOfSortingLayerName repeats its strings more than the file size allows");
        // The test above keeps this unsigned subtraction from wrapping. With 100 left and two
        // entries of 60, the first leaves 40 and the second is rejected.
        textBudget -= s.count;
        out.emplace_back(std::string(g.TextOf(s)));
      }
      ++i;
    }
    return out;
  }

  std::vector<serializationInfo> Structures(const Value& v) {
    const Object& o = Array(v, kStructure, ObjectKind::ClassArray, PrimitiveType::None);
    // Even an empty array must declare the right element type, since this check does not depend on
    // its entries.
    const MemberType& element = g.elementTypes[o.typeIndex];
    if (!SameType(element, MemberType::Class(kStructureClass, 0)))
      Reject("arrayOfStructure's elements are declared as " + TypeText(element) + " in " +
             LibraryText(element.libraryId) + ", not class serializationInfo");
    static constexpr const char* kStructureMembers[] = {"childIndex", "parentIndex"};
    static const std::vector<MemberType> structureTypes = {
        MemberType::Primitive(PrimitiveType::Int32), MemberType::Primitive(PrimitiveType::Int32)};
    std::vector<serializationInfo> out;
    out.reserve(o.count);
    // Remembers the last class that passed, so a long run of entries of one class is checked once.
    // The starting value stands for no class yet, which makes the first entry go through
    // CheckClass.
    std::uint32_t checkedClass = UINT32_MAX;
    std::size_t i = 0;
    for (const Value& e : g.ValuesOf(o)) {
      // Reads i when called, so it has to be used before the increment below; afterwards it would
      // name the next entry.
      auto name = [&] { return "arrayOfStructure[" + std::to_string(i) + "]"; };
      if (e.kind == Value::Kind::Null) Reject(name() + " is null");
      const Object& s = *g.Find(e.reference);
      if (s.kind != ObjectKind::ClassInstance) Reject(name() + " is " + Describe(s) + ", not a serializationInfo");
      ++i;
      if (s.typeIndex != checkedClass) {
        CheckClass(s.typeIndex, kStructureClass, kStructureMembers, structureTypes);
        checkedClass = s.typeIndex;
      }
      auto members = g.ValuesOf(s);
      // Reading two integers by position is valid because CheckClass has confirmed both members
      // and their types.
      out.push_back({members[0].AsInt32(), members[1].AsInt32()});
    }
    return out;
  }

  static void CheckShape(const MyLevelData& d) {
    // The same rules as on writing, so a file with mismatched arrays or stray indices never
    // becomes a record.
    if (std::string problem = ShapeProblem(d); !problem.empty()) Reject(problem);
  }

  const Graph& g;
  std::size_t textBudget;
};

// Compares bits, not values: a NaN equals an identical NaN, while 0.0 and -0.0 differ. The empty
// test avoids handing memcmp a null pointer.
template <typename T>
bool SameFloats(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

// Eight arrays take the same length, as ShapeProblem requires. Numbers start at 0, flags at false
// and layer names at null. The counts must not be negative, since they become unsigned vector
// sizes.
MyLevelData::MyLevelData(int objectsToSave, int allObjects, int generators, int switchers, int stateChangers)
    : arrayOfPositionsX(objectsToSave),
      arrayOfPositionsY(objectsToSave),
      arrayOfPositionsZ(objectsToSave),
      arrayOfLocalScaleX(objectsToSave),
      arrayOfBaseSortingOrder(objectsToSave),
      arrayOfSortingLayerName(objectsToSave),
      arrayOfIsAllowToDrag(objectsToSave),
      arrayOfActiveStatus(objectsToSave),
      arrayOfGeneratorObjectUsed(generators),
      arrayOfSwitcherObjectsUsed(switchers),
      arrayOfStateChangerObjectsUsed(stateChangers),
      arrayOfStructure(allObjects) {}

bool MyLevelData::SameBits(const MyLevelData& o) const {
  std::uint32_t a, b;
  // Copied into integers so that CameraX follows the same bitwise rule as the float arrays;
  // comparing with == would call a NaN different from itself.
  std::memcpy(&a, &CameraX, 4);
  std::memcpy(&b, &o.CameraX, 4);
  return SameFloats(arrayOfPositionsX, o.arrayOfPositionsX) && SameFloats(arrayOfPositionsY, o.arrayOfPositionsY) &&
         SameFloats(arrayOfPositionsZ, o.arrayOfPositionsZ) && SameFloats(arrayOfLocalScaleX, o.arrayOfLocalScaleX) &&
         arrayOfBaseSortingOrder == o.arrayOfBaseSortingOrder && arrayOfSortingLayerName == o.arrayOfSortingLayerName &&
         arrayOfIsAllowToDrag == o.arrayOfIsAllowToDrag && arrayOfActiveStatus == o.arrayOfActiveStatus &&
         arrayOfGeneratorObjectUsed == o.arrayOfGeneratorObjectUsed &&
         arrayOfSwitcherObjectsUsed == o.arrayOfSwitcherObjectsUsed &&
         arrayOfStateChangerObjectsUsed == o.arrayOfStateChangerObjectsUsed && arrayOfStructure == o.arrayOfStructure &&
         a == b;
}

// On failure out is not to be used: a shape problem leaves its old content, while later failures
// come after it has been cleared.
bool EncodeLevelData(const MyLevelData& data, std::vector<std::uint8_t>& out, std::string* reason) {
  // Comes first because BuildGraph does not check the record itself.
  if (std::string problem = ShapeProblem(data); !problem.empty()) {
    if (reason) *reason = "the record cannot be saved: " + problem;
    return false;
  }
  out.clear();
  std::string why;
  if (!nrbf::WriteGraph(BuildGraph(data), out, &why)) {
    if (reason) *reason = "the record cannot be saved: " + why;
    return false;
  }
  // Refuse what the reader would refuse, so that a save is always readable.
  std::size_t text = 0;
  // Repeated names count each time, although the file stores them once, because the Decoder also
  // charges its budget per entry.
  for (const auto& name : data.arrayOfSortingLayerName) text += name ? name->size() : 0;
  // Needs the finished size, so it can only follow WriteGraph. An output of 1,000 bytes allows
  // 16,000 + 65,536 = 81,536 bytes of names.
  if (text > TextBudget(out.size())) {
    if (reason) *reason = "the record cannot be saved: its layer names are far longer than any sorting layer's";
    return false;
  }
  return true;
}

std::optional<MyLevelData> DecodeLevelData(std::span<const std::uint8_t> bytes, std::string* reason) {
  // One graph per thread is kept between calls and filled anew by each. The returned record owns
  // copies of its arrays and strings, so nothing in it points into the graph.
  static thread_local Graph graph;
  if (!nrbf::ReadGraph(bytes, graph, reason)) return std::nullopt;
  try {
    return Decoder(graph, bytes.size()).Run();
  } catch (const Rejected& r) {
    // Only Rejected is turned into a reason; other exceptions, such as running out of memory, pass
    // on to the caller.
    if (reason) *reason = r.reason;
    return std::nullopt;
  }
}

// Encodes completely in memory first, so a record that is refused never reaches the file at path.
bool WriteLevelData(const std::filesystem::path& path, const MyLevelData& data, std::string* reason) {
  std::vector<std::uint8_t> bytes;
  std::string why;
  bool ok = EncodeLevelData(data, bytes, &why);
  if (ok)
    ok = WriteFileAtomically(path, bytes, &why);
  else
    why = path.string() + ": " + why;
  if (!ok) {
    Log("Save file not written: " + why);
    // Reported here as well as returned, so a failed save is registered even if the caller ignores
    // the result.
    UnsavedProgress::Report(why);
    if (reason) *reason = why;
  }
  return ok;
}

// Any outcome other than Done, and any decoding failure, leaves data empty and ends in the same
// logged message with the path in front. The reason is written only then.
std::optional<MyLevelData> ReadLevelData(const std::filesystem::path& path, std::string* reason) {
  std::vector<std::uint8_t> bytes;
  std::string why;
  std::optional<MyLevelData> data;
  if (ReadWholeFile(path, kMaxLevelDataFileBytes, bytes, &why) == FileRead::Done)
    data = DecodeLevelData(bytes, &why);
  if (!data) {
    why = path.string() + ": " + why;
    Log("Save file rejected: " + why);
    if (reason) *reason = why;
  }
  return data;
}

}  // namespace cb
