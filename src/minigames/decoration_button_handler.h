#pragma once
// The locker room's decoration button. Touching it switches choose-a-locker mode on: every
// locker whose stain was wiped, on this visit or an earlier one, lights up and takes touches as
// a whole (its own collider, the decoration entry) instead of on its doors; touching it again,
// or opening a locker's decoration, switches the mode off.

#include <vector>

#include "platform/scene/behaviour.h"

namespace cb {

class DecorationButtonHandler : public Behaviour {
 public:
  /// The room's decoration button; set when the object is created.
  static inline DecorationButtonHandler* instance = nullptr;

  /// One highlight per locker, with a sprite renderer: lit when the mode is switched on over a
  /// locker whose cleaned flag is stored.
  std::vector<Ref<SceneObject>> indicator;
  /// The lockers, in the order of `indicator`: each has its own collider and doors (children 0
  /// and 1) with colliders.
  std::vector<Ref<SceneObject>> lockerObject;

  void Awake() override;
  void OnDestroy() override;
  void OnPointerDown() override;
  void OnPointerUp() override;

  /// Choose-a-locker mode off: every highlight hidden, every locker touched on its doors.
  void DisableIndicator();

  CB_REFLECT(DecorationButtonHandler) {
    r.Field("indicator", &DecorationButtonHandler::indicator).Required();
    r.Field("lockerObject", &DecorationButtonHandler::lockerObject).Required();
    r.Method("DisableIndicator", &DecorationButtonHandler::DisableIndicator);
  }

 private:
  /// Locker `i` chosen as a whole (highlight shown, its own collider on, doors off) or not.
  void SetChoosable(std::size_t i, bool choosable);
  void SetAnimated(bool on);

  /// Choose-a-locker mode is on.
  bool showIndicator = false;
};

}  // namespace cb
