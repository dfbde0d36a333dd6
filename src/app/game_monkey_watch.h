#pragma once
// The game's side of the monkey: the input locks of this game (the dragged object, the camera's
// stop, the item enabler's block, the pause), the loading screen as the long animation that may
// hold them, and the Back key as the way back.

#include "platform/monkey/monkey_watch.h"

namespace cb {

class GameMonkeyWatch final : public MonkeyWatch {
 public:
  std::vector<HeldLock> HeldLocks() const override;
  bool LongAnimationRunning() const override;
  bool WayBackReachable() const override;
};

}  // namespace cb
