#pragma once

namespace cb {

/// Registers every game behaviour with the type registry, so scene files can name them, and
/// releases the input locks at every scene change.
void RegisterGameTypes();

}  // namespace cb
