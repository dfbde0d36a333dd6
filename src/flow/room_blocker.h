#pragma once
// Pop-ups that stop the game block the scene's interactive objects through the item enabler on
// the main camera and give them back when they close. A scene without one has nothing to block.

namespace cb::RoomBlocker {

void Block();
void Restore();

}  // namespace cb::RoomBlocker
