#pragma once

namespace cb {

/// Registers every game behaviour with the type registry, so scene files can name them.
void RegisterGameTypes();

}  // namespace cb
