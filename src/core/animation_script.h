#pragma once
// Relays animation events: the end of a rollercoaster ride and of the balloon's inflation go to
// their mini-games, and two events move a car's parts behind or in front of the track.

#include "platform/scene/behaviour.h"

namespace cb {

class AnimationScript : public Behaviour {
 public:
  void RideEnd();
  void BalloonInflationComplete();
  void ChangeSortingOrderToLowest();
  void ChangeSortingOrderToHighest();

  CB_REFLECT(AnimationScript) {
    r.Method("RideEnd", &AnimationScript::RideEnd);
    r.Method("BalloonInflationComplete", &AnimationScript::BalloonInflationComplete);
    r.Method("ChangeSortingOrderToLowest", &AnimationScript::ChangeSortingOrderToLowest);
    r.Method("ChangeSortingOrderToHighest", &AnimationScript::ChangeSortingOrderToHighest);
  }

 private:
  /// Sorting orders of the own sprite, child 1 and that child's child 0.
  void SetOrders(int own, int child, int grandchild);
};

/// Calls `operation` on the behaviour of type `typeName` that holds `from` (its nearest ancestor
/// carrying one), else on the first one on an active object of the current world; false when
/// there is none. The mini-games a relay reaches are not part of the interaction core.
bool CallOnOwnerOfType(const SceneObject& from, std::string_view typeName,
                       std::string_view operation);

}  // namespace cb
