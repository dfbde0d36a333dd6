/*
 * Builds the records the save tests run on and renders a record as text, so that two records can
 * be compared and a mismatch read. Most samples start from GeneratedRecord, which fills a record
 * from a seed, and then overwrite the members under test. CanonicalText writes each member through
 * Line, with floats as bits and strings as hex, so equal text means equal stored values. The file
 * helpers and TempFolder give the tests a place to write and a way to read back.
 */
#include "level_data_samples.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

namespace cb::testing_support {
namespace {

// Comparing bits keeps apart values that == treats as equal and lets a NaN match itself: 1.5 gives
// 3fc00000, 0 gives 00000000 and -0 gives 80000000. The buffer holds eight digits and the
// terminator.
std::string Bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, 4);
  char text[9];
  std::snprintf(text, sizeof text, "%08x", b);
  return text;
}

// The count precedes the values, so an empty array still leaves a line, such as "arrayOfPositionsX
// 0".
template <typename T, typename F>
void Line(std::ostringstream& o, const char* name, const std::vector<T>& values, F text) {
  o << name << ' ' << values.size();
  for (const auto& v : values) o << ' ' << text(v);
  o << '\n';
}

MyLevelData Ordinary() {
  // Four objects but six structures, so mixing up the two sizes shows. The rejection tests expect
  // these numbers in their messages.
  MyLevelData d(4, 6, 2, 3, 2);
  d.arrayOfPositionsX = {1.5f, -2.25f, 0.f, 12.125f};
  d.arrayOfPositionsY = {-3.85f, 0.5f, 4.f, -1.f};
  d.arrayOfPositionsZ = {0.f, 0.f, -1.f, 0.25f};
  d.arrayOfLocalScaleX = {1.f, 0.8f, 1.2f, 1.f};
  d.arrayOfBaseSortingOrder = {10, 250, -4, 0};
  // The third name is empty, which is different from null, and the last has UTF-8 characters of
  // two and four bytes.
  d.arrayOfSortingLayerName = {"Default_Layer", "Drag_Layer", "", "Sch\xc3\xbcler \xf0\x9f\x8e\xa8"};
  d.arrayOfIsAllowToDrag = {true, false, true, true};
  d.arrayOfActiveStatus = {true, true, false, true};
  d.arrayOfGeneratorObjectUsed = {0, 3};
  d.arrayOfSwitcherObjectsUsed = {true, false, true};
  d.arrayOfStateChangerObjectsUsed = {3, 0};
  // Structure 3 has parent 5, which comes later in the list, so a parent need not precede its
  // child.
  d.arrayOfStructure = {{0, -1}, {1, 0}, {2, 0}, {3, 5}, {4, -1}, {5, -1}};
  d.CameraX = -3.11f;
  return d;
}

MyLevelData NullLayers() {
  MyLevelData d = GeneratedRecord(3, 7);
  // The same name stands on both sides of the null, so a shared string is referred to across it.
  d.arrayOfSortingLayerName = {"Default_Layer", std::nullopt, "Default_Layer"};
  return d;
}

// Runs of 1, 2, 255, 256 and 300 nulls: every null record the format has.
MyLevelData NullRuns() {
  // The runs hold 814 nulls and each is closed by a name, 819 entries in all, so 820 objects leave
  // room. The closing name keeps neighbouring runs from merging into one.
  MyLevelData d = GeneratedRecord(820, 11);
  std::size_t at = 0;
  for (int run : {1, 2, 255, 256, 300}) {
    for (int k = 0; k < run; ++k) d.arrayOfSortingLayerName[at++] = std::nullopt;
    d.arrayOfSortingLayerName[at++] = "Default_Layer";
  }
  return d;
}

MyLevelData ParentsMinusOne() {
  MyLevelData d = GeneratedRecord(5, 3);
  for (std::size_t i = 0; i < d.arrayOfStructure.size(); ++i) d.arrayOfStructure[i] = {static_cast<int>(i), -1};
  return d;
}

MyLevelData NonFinite() {
  MyLevelData d = GeneratedRecord(8, 5);
  const float inf = std::numeric_limits<float>::infinity();
  // These lists must keep eight entries to match the eight objects generated above.
  d.arrayOfPositionsX = {-0.f, -1.f, -123456.75f, std::numeric_limits<float>::quiet_NaN(), inf, -inf,
                         std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::max()};
  d.arrayOfPositionsY = {-inf, inf, -0.f, -std::numeric_limits<float>::min(), -1e-30f, -3.85f, -0.5f, -100.f};
  d.arrayOfLocalScaleX[2] = -1.f;
  d.arrayOfBaseSortingOrder[0] = std::numeric_limits<std::int32_t>::min();
  d.arrayOfBaseSortingOrder[1] = std::numeric_limits<std::int32_t>::max();
  d.CameraX = -inf;
  return d;
}

}  // namespace

// mt19937 gives the same sequence for a seed on every platform, and the draws are reduced with %
// because the standard distributions may differ between libraries. Each draw moves the sequence
// on, so adding or reordering one changes all later values.
MyLevelData GeneratedRecord(int objects, unsigned seed) {
  std::mt19937 random(seed);
  // A draw of 0 to 20000 becomes -1 to 1 and is then scaled: 15000 gives 0.5, which is 6 for a
  // scale of 12.
  auto real = [&](float scale) { return (static_cast<float>(random() % 20001) - 10000.f) / 10000.f * scale; };
  static const char* const kLayers[] = {"Default_Layer", "Default", "Character_Layer", "Drag_Layer"};
  // The smaller arrays shrink with whole-number division: 1000 objects give 100, 50 and 40
  // entries, while 3 objects give none.
  MyLevelData d(objects, objects, objects / 10, objects / 20, objects / 25);
  for (int i = 0; i < objects; ++i) {
    d.arrayOfPositionsX[i] = real(12.f);
    d.arrayOfPositionsY[i] = real(5.f);
    d.arrayOfPositionsZ[i] = 0.f;
    // The product lies between -0.5 and 0.5, so the scale stays within 0 to 1.
    d.arrayOfLocalScaleX[i] = 0.5f + real(0.5f) * real(1.f);
    d.arrayOfBaseSortingOrder[i] = static_cast<int>(random() % 1000);
    d.arrayOfSortingLayerName[i] = kLayers[random() % 4];
    d.arrayOfIsAllowToDrag[i] = random() % 4 != 0;
    d.arrayOfActiveStatus[i] = random() % 8 != 0;
    // The parent is -1 or an earlier structure: for i = 3 the remainder is 0 to 3 and the parent
    // -1 to 2. The first structure can only have -1 and uses no draw.
    d.arrayOfStructure[i] = {i, i == 0 ? -1 : static_cast<int>(random() % (i + 1)) - 1};
  }
  for (auto& g : d.arrayOfGeneratorObjectUsed) g = static_cast<int>(random() % 5);
  for (std::size_t i = 0; i < d.arrayOfSwitcherObjectsUsed.size(); ++i) d.arrayOfSwitcherObjectsUsed[i] = random() % 2;
  for (auto& s : d.arrayOfStateChangerObjectsUsed) s = static_cast<int>(random() % 4);
  d.CameraX = real(10.f);
  return d;
}

// Tests pick samples by position: the first, the third and the last, which is the largest. Keep
// those places when adding one.
std::vector<SampleRecord> SampleRecords() {
  return {{"ordinary", Ordinary()},
          {"empty", MyLevelData(0, 0, 0, 0, 0)},
          {"null_layer", NullLayers()},
          {"null_runs", NullRuns()},
          {"parent_minus_one", ParentsMinusOne()},
          {"non_finite", NonFinite()},
          {"thousand", GeneratedRecord(1000, 1)}};
}

std::string CanonicalText(const MyLevelData& d) {
  std::ostringstream o;
  auto b = [](bool v) { return v ? "1" : "0"; };
  auto i = [](std::int32_t v) { return std::to_string(v); };
  // The leading "s" separates an empty string, written "s", from a missing one, written "null".
  // Hex keeps spaces and line breaks in a name from splitting the line.
  auto s = [](const std::optional<std::string>& v) {
    if (!v) return std::string("null");
    std::string out = "s";
    char hex[3];
    // With a signed char, a byte such as c3 would be widened to ffffffc3 and print the wrong
    // digits.
    for (unsigned char c : *v) {
      std::snprintf(hex, sizeof hex, "%02x", c);
      out += hex;
    }
    return out;
  };
  Line(o, "arrayOfPositionsX", d.arrayOfPositionsX, Bits);
  Line(o, "arrayOfPositionsY", d.arrayOfPositionsY, Bits);
  Line(o, "arrayOfPositionsZ", d.arrayOfPositionsZ, Bits);
  Line(o, "arrayOfLocalScaleX", d.arrayOfLocalScaleX, Bits);
  Line(o, "arrayOfBaseSortingOrder", d.arrayOfBaseSortingOrder, i);
  Line(o, "arrayOfSortingLayerName", d.arrayOfSortingLayerName, s);
  Line(o, "arrayOfIsAllowToDrag", d.arrayOfIsAllowToDrag, b);
  Line(o, "arrayOfActiveStatus", d.arrayOfActiveStatus, b);
  Line(o, "arrayOfGeneratorObjectUsed", d.arrayOfGeneratorObjectUsed, i);
  Line(o, "arrayOfSwitcherObjectsUsed", d.arrayOfSwitcherObjectsUsed, b);
  Line(o, "arrayOfStateChangerObjectsUsed", d.arrayOfStateChangerObjectsUsed, i);
  Line(o, "arrayOfStructure", d.arrayOfStructure,
       [&](const serializationInfo& e) { return i(e.childIndex) + "," + i(e.parentIndex); });
  o << "CameraX " << Bits(d.CameraX) << '\n';
  return o.str();
}

// A file that cannot be opened gives an empty string and no error, so a missing file shows up as a
// failed comparison in the caller.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream o;
  o << in.rdbuf();
  return o.str();
}

// The stream is flushed and closed on return, so another program can read the file right away.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::string text = ReadText(path);
  return {text.begin(), text.end()};
}

TempFolder::TempFolder() : path(::testing::TempDir() + "chalkboard-save-XXXXXX") {
  // mkdtemp replaces the six X characters in place, so path holds the real name afterwards.
  // ADD_FAILURE is used because FAIL returns from the function, which a constructor does not
  // allow.
  if (!::mkdtemp(path.data())) ADD_FAILURE() << "cannot create a folder under " << ::testing::TempDir();
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The overload with an error code is used because an exception leaving a destructor would end
  // the program.
  std::filesystem::remove_all(path, ignored);
}

}  // namespace cb::testing_support
