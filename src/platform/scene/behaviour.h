#pragma once
// The base of the game's behaviours: a component with timed routines and delayed calls.

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/time/routine.h"

namespace cb {

class Behaviour : public Component {
 public:
  /// Starts a routine that belongs to this behaviour and runs it up to its first wait.
  void StartRoutine(Routine routine) { World::Current().Routines().Start(this, std::move(routine)); }
  /// Ends every routine this behaviour started (tweens and delayed calls carry on).
  void StopAllRoutines() { World::Current().Routines().StopAll(this); }
  /// Calls the operation `method` of this behaviour after `delay` seconds of scaled time, then
  /// every `repeatRate` seconds when that is positive.
  void Invoke(std::string method, float delay, float repeatRate = -1) {
    World::Current().Invoke(this, std::move(method), delay, repeatRate);
  }
  /// Cancels the delayed calls of `method` (all of them when empty).
  void CancelInvoke(std::string_view method = {}) { World::Current().CancelInvoke(this, method); }
  bool IsInvoking(std::string_view method = {}) const {
    return World::Current().IsInvoking(this, method);
  }
};

}  // namespace cb
