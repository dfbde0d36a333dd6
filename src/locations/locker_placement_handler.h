#pragma once
// The inside of a locker: each child is a placement point that holds at most one thing. Every
// frame it marks the school things lying in it as put away (their in-locker flags) and stops
// their wiggle; the uniforms and the lunch box are shrunk to fit the shelf.

#include "platform/scene/behaviour.h"

namespace cb {

class LockerPlacementHandler : public Behaviour {
 public:
  void Update() override;

  CB_REFLECT(LockerPlacementHandler) { (void)r; }
};

}  // namespace cb
