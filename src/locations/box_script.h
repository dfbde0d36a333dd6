#pragma once
// A toy box that opens with a tap: it slides down half a unit, opens its lid and lets the toys
// inside be taken out; another tap closes it again. Its state (1 = open) is kept under the box's
// name. Child 0 carries the inside's collider, on only while the box is open.

#include "platform/scene/behaviour.h"

namespace cb {

class Collider;

class BoxScript : public Behaviour {
 public:
  void Start() override;
  void OnPointerDown() override;
  void OnPointerUp() override;

  CB_REFLECT(BoxScript) { (void)r; }

 private:
  void Open();
  void Close();
  /// Every draggable object inside the box may (or may not) be taken out.
  void SetContentsDraggable(bool draggable);
  void SetInsideEnabled(bool on);
  void SetOwnColliderEnabled(bool on);
  Vec3 OpenPosition() const;

  /// The closed position, world units.
  Vec3 previousPosition;
};

}  // namespace cb
