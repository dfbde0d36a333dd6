#pragma once

namespace cb {

/// Registers the mini-games' behaviours with the type registry.
void RegisterMinigameTypes();

}  // namespace cb
