#pragma once
// A school thing lying about the locker room, to be put away into a locker. Picking it up
// takes it out of its locker (its in-locker flag goes to 0); letting go of it outside a locker
// starts its wiggle again once the lockers can be opened.

#include "platform/scene/behaviour.h"

namespace cb {

class ObjectToPutInLockerHandler : public Behaviour {
 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  /// The drag controller picked the object up.
  void Touched();
  /// The drag controller let go of it.
  void Released();

  CB_REFLECT(ObjectToPutInLockerHandler) {
    r.Method("Touched", &ObjectToPutInLockerHandler::Touched);
    r.Method("Released", &ObjectToPutInLockerHandler::Released);
  }

 private:
  void SetWiggling(bool wiggling);
};

}  // namespace cb
