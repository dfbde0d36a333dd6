#pragma once
// What the playground's rollercoaster entry hands to the mini-game it opens: three objects of the
// room that outlive every ride (the ride counter, the hint beside it and the exit arrow). The
// mini-game sits a layer above the rooms, so the entry reaches it through this interface.

#include "platform/scene/scene_object.h"

namespace cb {

class RideHandOver {
 public:
  /// `counter` shows the rides (its child 0 holds the text), `hint` points at the car while a
  /// rider is held, `arrow` (a button) leaves the mini-game.
  virtual void TakeRoomControls(SceneObject* counter, SceneObject* hint, SceneObject* arrow) = 0;

 protected:
  ~RideHandOver() = default;
};

}  // namespace cb
