#pragma once

namespace cb {

/// Registers the playground sandbox's behaviours with the type registry.
void RegisterSandboxTypes();

}  // namespace cb
