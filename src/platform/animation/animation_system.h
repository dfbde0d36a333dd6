#pragma once
// Steps every enabled animator once per frame, in the frame's animation phase, on scaled time:
// a pop-up that pauses the game pauses the animations with it.

#include "platform/scene/world.h"

namespace cb {

class AnimationSystem : public EngineSystem {
 public:
  void Animate() override;
};

}  // namespace cb
