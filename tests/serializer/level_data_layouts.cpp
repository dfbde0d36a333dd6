/*
 * Turns a level record into a binary stream by issuing the records one at a time, with the Layout
 * flags choosing their order and form. Run sets the order: header, library, root and arrays, then
 * strings held back for the top level, then the end record. Ids are fixed by range so that
 * references can be written before their targets: the root is 1, the library 2, the arrays 3 to
 * 14, strings count up from 100 and structures start at 100000 or -100000. The writer's state
 * covers one stream, so each call builds a new one.
 */
#include "level_data_layouts.h"

#include <cstring>
#include <map>
#include <string>

#include "platform/serializer/nrbf_record_writer.h"

namespace cb::testing_support {
namespace {

using nrbf::BinaryType;
using nrbf::MemberType;
using nrbf::PrimitiveType;

constexpr std::int32_t kLibrary = 2;
// The position in this list is the member number m used by Array, by Layout::nullMember and, as 3
// + m, for the array's id. The first twelve are arrays; CameraX, number 12, is a plain value.
constexpr const char* kMembers[] = {
    "arrayOfPositionsX",    "arrayOfPositionsY",       "arrayOfPositionsZ",          "arrayOfLocalScaleX",
    "arrayOfBaseSortingOrder", "arrayOfSortingLayerName", "arrayOfIsAllowToDrag",     "arrayOfActiveStatus",
    "arrayOfGeneratorObjectUsed", "arrayOfSwitcherObjectsUsed", "arrayOfStateChangerObjectsUsed",
    "arrayOfStructure",     "CameraX"};

class LayoutWriter {
 public:
  LayoutWriter(const MyLevelData& d, const Layout& l) : data(d), layout(l) {}

  // The arrays stand at the top level either before or after the root, or not at all when they are
  // inline, because Root then writes them itself.
  std::vector<std::uint8_t> Run() {
    w.Header(1);
    if (!layout.libraryBeforeFirstClass) Library();
    if (layout.arraysBeforeRoot && !layout.inlineArrays)
      for (int m = 0; m < 12; ++m) Array(m);
    Root();
    if (!layout.arraysBeforeRoot && !layout.inlineArrays)
      for (int m = 0; m < 12; ++m) Array(m);
    // Filled by Strings only when stringsAtTop is set. It has to come after every array has been
    // written, since that is when the list is complete.
    for (const auto& [id, text] : topStrings) w.String(id, *text);
    w.MessageEnd();
    return w.Take();
  }

 private:
  // May be called before any class record; only the first call writes. That lets the library
  // appear early or just before the class that first needs it.
  void Library() {
    if (libraryWritten) return;
    libraryWritten = true;
    w.Library(kLibrary, kLevelDataLibrary);
  }

  // Writes the class record and then thirteen member values. The types must be added in the order
  // of kMembers: four Single arrays, one Int32 array, the strings, five Boolean or Int32 arrays,
  // the structures and the single float.
  void Root() {
    nrbf::ClassInfo c;
    c.name = "MyLevelData";
    c.libraryId = kLibrary;
    for (const char* m : kMembers) c.memberNames.emplace_back(m);
    for (PrimitiveType p : {PrimitiveType::Single, PrimitiveType::Single, PrimitiveType::Single, PrimitiveType::Single,
                            PrimitiveType::Int32})
      c.memberTypes.push_back(MemberType::PrimitiveArray(p));
    c.memberTypes.push_back(MemberType::StringArray());
    for (PrimitiveType p : {PrimitiveType::Boolean, PrimitiveType::Boolean, PrimitiveType::Int32,
                            PrimitiveType::Boolean, PrimitiveType::Int32})
      c.memberTypes.push_back(MemberType::PrimitiveArray(p));
    c.memberTypes.push_back(MemberType::Class("serializationInfo[]", kLibrary));
    c.memberTypes.push_back(MemberType::Primitive(PrimitiveType::Single));
    // The class record names the library by id, so the library record has to come first. This does
    // nothing if Run or Structures has already written it.
    Library();
    w.ClassWithMembersAndTypes(1, c);
    for (int m = 0; m < 12; ++m) {
      // The null takes the member's place in every layout. When the arrays are not inline, the
      // array itself is still written at the top level, with nothing referring to it.
      if (m == layout.nullMember)
        w.ObjectNull();
      else if (layout.inlineArrays)
        Array(m);
      else
        w.MemberReference(3 + m);
    }
    w.Primitive(nrbf::Value::Single(data.CameraX));
  }

  template <typename T>
  void Primitives(int id, PrimitiveType type, const std::vector<T>& v) {
    std::vector<std::uint8_t> bytes(v.size() * sizeof(T));
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!v.empty()) std::memcpy(bytes.data(), v.data(), bytes.size());
    Primitives(id, type, bytes, v.size());
  }

  // std::vector<bool> packs its elements and has no data() to copy from, so each one is widened to
  // a byte of 0 or 1. This overload is preferred to the template for such vectors.
  void Primitives(int id, PrimitiveType type, const std::vector<bool>& v) {
    std::vector<std::uint8_t> bytes(v.begin(), v.end());
    Primitives(id, type, bytes, v.size());
  }

  // The count is in elements, not bytes: four floats arrive as 16 bytes with a count of 4.
  void Primitives(int id, PrimitiveType type, const std::vector<std::uint8_t>& bytes, std::size_t count) {
    if (layout.binaryArrays) {
      w.BinaryArray(id, static_cast<std::int32_t>(count), MemberType::Primitive(type));
      w.Raw(bytes);
    } else {
      w.PrimitiveArray(id, type, static_cast<std::int32_t>(count), bytes);
    }
  }

  // Writes the array header and then one entry per name, with a run of nulls allowed to share one
  // record. For "Default_Layer", null, "Default_Layer" the plain layout gives string 100, a null
  // run of 1 and a reference to 100.
  void Strings(int id) {
    const auto& names = data.arrayOfSortingLayerName;
    if (layout.binaryArrays)
      w.BinaryArray(id, static_cast<std::int32_t>(names.size()), {BinaryType::String, PrimitiveType::None, {}, 0});
    else
      w.StringArray(id, static_cast<std::int32_t>(names.size()));
    std::size_t i = 0;
    while (i < names.size()) {
      if (!names[i]) {
        std::size_t run = i;
        while (run < names.size() && !names[run]) ++run;
        // Both forms must cover exactly run - i entries, or every later name would shift to
        // another index.
        if (layout.nullsOneByOne)
          for (std::size_t k = i; k < run; ++k) w.ObjectNull();
        else
          w.Nulls(static_cast<std::int32_t>(run - i));
        i = run;
        continue;
      }
      // A reference into the record, not a copy, so its address can be kept in topStrings after
      // this loop has ended.
      const std::string& s = *names[i++];
      auto seen = stringIds.find(s);
      // With sharing off, the lookup result is ignored and a repeated text gets a new id.
      if (seen != stringIds.end() && !layout.noStringSharing) {
        w.MemberReference(seen->second);
        continue;
      }
      int sid = nextStringId++;
      stringIds[s] = sid;
      // The reference goes out before its string exists in the stream; Run writes the string under
      // the same id later.
      if (layout.stringsAtTop) {
        w.MemberReference(sid);
        topStrings.emplace_back(sid, &s);
      } else {
        w.String(sid, s);
      }
    }
  }

  // Writes the structures as elements inside their array. The first one carries the full class
  // record, and later ones name it through firstId unless the layout repeats the metadata.
  void Structures(int id) {
    const auto& list = data.arrayOfStructure;
    w.BinaryArray(id, static_cast<std::int32_t>(list.size()), MemberType::Class("serializationInfo", kLibrary));
    nrbf::ClassInfo c;
    c.name = "serializationInfo";
    c.libraryId = kLibrary;
    c.memberNames = {"childIndex", "parentIndex"};
    c.memberTypes = {MemberType::Primitive(PrimitiveType::Int32), MemberType::Primitive(PrimitiveType::Int32)};
    int firstId = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      // This is tested before firstId is set, so a list with a single structure gets no class
      // record at all.
      if (layout.nullStructure && i + 1 == list.size()) {
        w.ObjectNull();
        continue;
      }
      // Structure 3 gets id 100003, or -100003 in the negative layout. Both are far from the array
      // ids and the string ids.
      int sid = layout.negativeStructureIds ? -100000 - static_cast<int>(i) : 100000 + static_cast<int>(i);
      if (firstId == 0 || layout.repeatMetadata) {
        // When the arrays precede the root, this can be the first class record of the stream, so
        // the library may still be due here.
        Library();
        w.ClassWithMembersAndTypes(sid, c);
        firstId = sid;
      } else {
        w.ClassWithId(sid, firstId);
      }
      // The values follow either kind of class record without tags, in the order of memberNames:
      // child, then parent.
      w.I32(list[i].childIndex);
      w.I32(list[i].parentIndex);
    }
  }

  // The id must stay 3 + m, because Root refers to the arrays by that sum. The default case is
  // member 11, the structures.
  void Array(int m) {
    const int id = 3 + m;
    switch (m) {
      case 0: return Primitives(id, PrimitiveType::Single, data.arrayOfPositionsX);
      case 1: return Primitives(id, PrimitiveType::Single, data.arrayOfPositionsY);
      case 2: return Primitives(id, PrimitiveType::Single, data.arrayOfPositionsZ);
      case 3: return Primitives(id, PrimitiveType::Single, data.arrayOfLocalScaleX);
      case 4: return Primitives(id, PrimitiveType::Int32, data.arrayOfBaseSortingOrder);
      case 5: return Strings(id);
      case 6: return Primitives(id, PrimitiveType::Boolean, data.arrayOfIsAllowToDrag);
      case 7: return Primitives(id, PrimitiveType::Boolean, data.arrayOfActiveStatus);
      case 8: return Primitives(id, PrimitiveType::Int32, data.arrayOfGeneratorObjectUsed);
      case 9: return Primitives(id, PrimitiveType::Boolean, data.arrayOfSwitcherObjectsUsed);
      case 10: return Primitives(id, PrimitiveType::Int32, data.arrayOfStateChangerObjectsUsed);
      default: return Structures(id);
    }
  }

  const MyLevelData& data;
  const Layout& layout;
  nrbf::RecordWriter w;
  bool libraryWritten = false;
  std::map<std::string, int> stringIds;
  int nextStringId = 100;
  // Ids and texts still to be written at the top level. The pointers lead into the caller's
  // record, which must outlive Run.
  std::vector<std::pair<int, const std::string*>> topStrings;
};

}  // namespace

std::vector<std::uint8_t> WriteWithLayout(const MyLevelData& data, const Layout& layout) {
  return LayoutWriter(data, layout).Run();
}

}  // namespace cb::testing_support
