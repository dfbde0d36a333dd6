#pragma once
// The laboratory's exhaust fan: a tap switches it on (the blade turns and hums) and the next
// tap off. Its state is kept under the exhaust's own name at every tap, reset on a first visit
// and restored on a later one. Panning waits while a finger is on it.

#include "platform/content/assets.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/behaviour.h"

namespace cb {

class ExhaustScript : public Behaviour {
 public:
  /// The fan blade; its rigid body's turning speed turns it.
  Ref<SceneObject> fan;
  /// Degrees per second, counter-clockwise, while the fan runs.
  float fanRotationSpeed = 360;
  /// Played on every tap.
  AudioClipRef tappingSound;

  void Start() override;
  void FixedUpdate() override;
  void OnPointerDown() override;
  void OnPointerUp() override;

  /// Whether the exhaust is switched on.
  bool IsRunning() const { return fanState; }

  CB_REFLECT(ExhaustScript) {
    r.Field("fan", &ExhaustScript::fan).Required();
    r.Field("fanRotationSpeed", &ExhaustScript::fanRotationSpeed);
    r.Field("tappingSound", &ExhaustScript::tappingSound);
  }

 private:
  /// The running sound on the exhaust's own object follows `fanState`.
  void SetHumming(bool on);

  RigidBody* rb = nullptr;
  bool fanState = false;
  bool rotateFan = false;
};

}  // namespace cb
