#pragma once
// The laboratory's burner: a tap lights it (the flame flickers and crackles, the liquid above
// it bubbles) and the next tap puts it out. Whether it burns is kept under "IsBurnerOn" at
// every tap, and a later visit finds it as it was left. Panning waits while a finger is on it.

#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/behaviour.h"

namespace cb {

class BurnerScript : public Behaviour {
 public:
  /// The flame: its audio source crackles, its animator flickers and its pictures show while
  /// it burns.
  Ref<SceneObject> fire;
  /// Bubbles in the heated liquid.
  Ref<ParticleEffect> bubblePS;
  /// The heated liquid: its audio source bubbles while the burner burns.
  Ref<SceneObject> liquid;
  /// Played on every tap.
  AudioClipRef tapSound;

  void Start() override;
  void OnPointerDown() override;
  void OnPointerUp() override;

  /// Whether the burner burns.
  bool IsBurning() const { return burnerOn; }

  CB_REFLECT(BurnerScript) {
    r.Field("fire", &BurnerScript::fire).Required();
    r.Field("bubblePS", &BurnerScript::bubblePS);
    r.Field("liquid", &BurnerScript::liquid).Required();
    r.Field("tapSound", &BurnerScript::tapSound);
  }

 private:
  /// Flame, sounds and bubbles follow `burnerOn`.
  void ShowState();

  bool burnerOn = false;
};

}  // namespace cb
