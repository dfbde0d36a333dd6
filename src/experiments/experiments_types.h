#pragma once

namespace cb {

/// Registers the laboratory experiments' behaviours with the type registry.
void RegisterExperimentTypes();

}  // namespace cb
