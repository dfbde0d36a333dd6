/*
 * Turns one saved room record into indented text, either whole or, when the reader rejects the
 * file, as a single line with the reason. The object arrays are printed side by side, one line per
 * object, and the other arrays go through a shared list printer that numbers their entries from 0.
 */
#include "app/dump_save.h"

#include <cstdio>
#include <cstdlib>

#include "core/my_level_data.h"
#include "platform/base/log.h"

namespace cb {
namespace {

// Shortest text that reads back as the same float ("-3.11", "inf", "nan").
std::string Number(float v) {
  char text[32];
  // Nine significant digits are enough to tell any two floats apart, so the loop needs no
  // fallback: 0.1f stops at 6 digits, 16777216 needs 8. NaN equals nothing, itself included, so it
  // runs to 9 and still prints as "nan".
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(text, nullptr) == v) break;
  }
  return text;
}

const char* YesNo(bool v) { return v ? "yes" : "no"; }

template <typename T, typename F>
void List(std::ostream& out, const char* member, const char* meaning, const std::vector<T>& values, F show) {
  out << member << " (" << meaning << "): " << values.size() << '\n';
  for (std::size_t i = 0; i < values.size(); ++i) out << "  [" << i << "] " << show(values[i]) << '\n';
}

}  // namespace

int DumpSave(const std::string& path, std::ostream& out) {
  std::string reason;
  std::optional<MyLevelData> data;
  {
    LogCapture quiet;  // the reason goes to `out`, not twice to the log
    data = ReadLevelData(path, &reason);
  }
  if (!data) {
    out << "rejected: " << reason << '\n';
    return 1;
  }
  const MyLevelData& d = *data;
  out << "save file " << path << "\nMyLevelData\n";
  out << "objects to save: " << d.arrayOfPositionsX.size() << '\n';
  // One index picks the same object in every array, so each must be at least as long as
  // arrayOfPositionsX.
  for (std::size_t i = 0; i < d.arrayOfPositionsX.size(); ++i) {
    // The name is quoted so that an empty layer name stays distinct from a null one.
    const auto& layer = d.arrayOfSortingLayerName[i];
    out << "  [" << i << "] position (" << Number(d.arrayOfPositionsX[i]) << ", " << Number(d.arrayOfPositionsY[i])
        << ", " << Number(d.arrayOfPositionsZ[i]) << ") scale x " << Number(d.arrayOfLocalScaleX[i]) << ", order "
        << d.arrayOfBaseSortingOrder[i] << " on " << (layer ? "\"" + *layer + "\"" : std::string("no layer (null)"))
        << ", draggable " << YesNo(d.arrayOfIsAllowToDrag[i]) << ", active " << YesNo(d.arrayOfActiveStatus[i])
        << '\n';
  }
  List(out, "arrayOfGeneratorObjectUsed", "generator counters", d.arrayOfGeneratorObjectUsed,
       [](std::int32_t v) { return std::to_string(v); });
  List(out, "arrayOfSwitcherObjectsUsed", "switchers in their initial state", d.arrayOfSwitcherObjectsUsed,
       [](bool v) { return std::string(YesNo(v)); });
  List(out, "arrayOfStateChangerObjectsUsed", "state changer steps", d.arrayOfStateChangerObjectsUsed,
       [](std::int32_t v) { return std::to_string(v); });
  // Any negative parentIndex counts as no parent: child 3 with parent -1 prints "object 3, parent
  // none".
  List(out, "arrayOfStructure", "parents", d.arrayOfStructure, [](const serializationInfo& s) {
    return "object " + std::to_string(s.childIndex) + ", parent " +
           (s.parentIndex < 0 ? std::string("none") : std::to_string(s.parentIndex));
  });
  out << "CameraX: " << Number(d.CameraX) << '\n';
  return 0;
}

}  // namespace cb
