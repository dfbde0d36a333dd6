#pragma once
// Writes a MyLevelData stream laid out in the other ways a peer may lay it out, record by record,
// and with the damage the rejection tests need. Our own writer always uses one layout; the reader
// must accept them all.

#include <cstdint>
#include <vector>

#include "core/my_level_data.h"

namespace cb::testing_support {

struct Layout {
  const char* name = "plain";
  bool arraysBeforeRoot = false;      // arrays first at the top level, the root last
  bool inlineArrays = false;          // arrays inline where the root's members stand
  bool binaryArrays = false;          // primitive and string arrays as one-dimensional BinaryArray
  bool repeatMetadata = false;        // every structure with its full class record, no ClassWithId
  bool negativeStructureIds = false;  // the runtime's ids for unreferenced structures
  bool libraryBeforeFirstClass = false;  // the library record right before the first class record
  bool stringsAtTop = false;          // strings at the top level after the arrays, referenced
  bool nullsOneByOne = false;         // ObjectNull per null instead of runs
  bool noStringSharing = false;       // every string its own object
  // Damage.
  int nullMember = -1;                // this member (0-based) is ObjectNull
  bool nullStructure = false;         // the last structure is ObjectNull
};

/// The stream for `data` in `layout`. Unlike the game's writer it checks nothing.
std::vector<std::uint8_t> WriteWithLayout(const MyLevelData& data, const Layout& layout);

}  // namespace cb::testing_support
