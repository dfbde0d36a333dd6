#pragma once

namespace cb {

/// Registers the location scenes' behaviours with the type registry.
void RegisterLocationTypes();

}  // namespace cb
