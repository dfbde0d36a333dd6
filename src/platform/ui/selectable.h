#pragma once
// The base of user-interface controls that the pointer presses (buttons, scrollbars): whether
// it can be used, and the tints it gives its graphic when normal, pressed and not usable.

#include "platform/base/math.h"
#include "platform/base/object.h"
#include "platform/scene/component.h"
#include "platform/ui/graphic.h"

namespace cb {

class Selectable : public Component {
 public:
  bool interactable = true;
  /// The graphic tinted; the graphic on the same object when not set.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
  void SetInteractable(bool value) { interactable = value; }
  /// Whether the pointer holds the control down while over it (set by the user-interface
  /// layer each frame).
  void SetPressed(bool value) { pressed = value; }
  /// Applies the tint for the current state to the target graphic.
  void RefreshTint();

  /// The pointer was released over the usable control it went down on.
  virtual void OnRelease() {}

  template <class R>
  static void ReflectBase(R& r) {
    r.Field("interactable", &Selectable::interactable);
    r.Field("targetGraphic", &Selectable::targetGraphic);
    r.Field("normalColor", &Selectable::normalColor);
    r.Field("pressedColor", &Selectable::pressedColor);
    r.Field("disabledColor", &Selectable::disabledColor);
  }

 private:
  bool pressed = false;
};

}  // namespace cb
