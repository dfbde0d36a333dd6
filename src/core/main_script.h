#pragma once
// The touch dispatcher: turns the first finger into the process-wide begin, moved and ended
// events that the drag controller, the character bar and the lockers listen to, and measures the
// scene's background, whose size limits dragging, the bar and the camera. Only touches are read:
// the platform layer turns the mouse into the first finger.

#include "platform/base/event.h"
#include "platform/render/renderer.h"
#include "platform/scene/behaviour.h"

namespace cb {

class MainScript : public Behaviour {
 public:
  static inline MainScript* instance = nullptr;
  /// The background; its sprite renderer's bounds are the playfield.
  Ref<SceneObject> bgTransform;

  /// Pointer went down: the screen position in pixels, z 0.
  static inline Event<Vec3> OnMouseDown;
  /// Pointer moved while down.
  static inline Event<> OnMouseMoved;
  /// Pointer lifted.
  static inline Event<> OnMouseEnded;
  /// Half the background's height and width in world units, and its bounds.
  static inline float maxHeightFromCenter = 0;
  static inline float maxWidthFromCenter = 0;
  static inline Bounds bgBounds;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  CB_REFLECT(MainScript) { r.Field("bgTransform", &MainScript::bgTransform); }

 private:
  /// Presses that begin on a control belong to the user interface, not to the playfield.
  static bool BeginsOnUi();
};

}  // namespace cb
