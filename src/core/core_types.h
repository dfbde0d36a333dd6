#pragma once

namespace cb {

/// Registers the interaction core's behaviours with the type registry.
void RegisterCoreTypes();

}  // namespace cb
