#pragma once
// Tilts a draggable tool while it is held, and plays its particle effect and loop sound.

#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/behaviour.h"

namespace cb {

class InteractableEventHandler : public Behaviour {
 public:
  /// The z angle (degrees) the tool turns to while held.
  float rotationAngle = 0;
  Ref<ParticleEffect> grainPS;
  AudioClipRef soundToPlay;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void StartEffect();
  void EndEffect();

  CB_REFLECT(InteractableEventHandler) {
    r.Field("rotationAngle", &InteractableEventHandler::rotationAngle);
    r.Field("grainPS", &InteractableEventHandler::grainPS);
    r.Field("soundToPlay", &InteractableEventHandler::soundToPlay);
  }

 private:
  float initialAngle = 0;
};

}  // namespace cb
