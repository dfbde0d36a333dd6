#pragma once

namespace cb {

/// Registers the scene flow's behaviours (menus, loading, settings, selection, adverts).
void RegisterFlowTypes();

}  // namespace cb
