#pragma once
// The knob of a wall switch; its parent shows the switch plate. The knob's position is kept in
// the key-value store under the knob's name, and shown again once the scene has saved state.

#include <vector>

#include "platform/content/assets.h"
#include "platform/scene/behaviour.h"

namespace cb {

class SwitchScript : public Behaviour {
 public:
  /// Index 0 off, index 1 on.
  std::vector<SpriteRef> switchSprite;

  void Start() override;
  void OnPointerDown() override;
  void OnPointerUp() override;

  /// The tap: flips the switch.
  void OnMouseDown();

  CB_REFLECT(SwitchScript) {
    r.Field("switchSprite", &SwitchScript::switchSprite);
    r.Method("OnMouseDown", &SwitchScript::OnMouseDown);
  }

 private:
  void ShowSprite(int index);
  void MoveToOn();

  /// The knob's world position at start (off).
  Vec3 previousPosition;
};

}  // namespace cb
