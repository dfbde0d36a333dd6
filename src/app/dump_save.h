#pragma once
// `chalkboard --dump-save FILE`: shows what a location's save file holds.

#include <ostream>
#include <string>

namespace cb {

/// Prints the record saved at `path` as readable text to `out` and returns 0; when the file is
/// rejected prints the reason (naming the file) and returns 1.
int DumpSave(const std::string& path, std::ostream& out);

}  // namespace cb
