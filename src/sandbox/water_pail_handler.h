#pragma once
// The water pail: it stays put until the shovel has filled every mold. Held and carried to a
// full mold that is still dry, it tips over the mold and waters it; after the fourth mold it is
// put away and the wet molds may be carried to their shapes. The pail carries an Interactable
// that allows dragging (so that it comes home draggable) and a hint animation; it locks itself
// when the scene starts.

#include <vector>

#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/behaviour.h"

namespace cb {

class WaterPailHandler : public Behaviour {
 public:
  /// The shovel's scoop, with its ShovelCollisionScript.
  Ref<SceneObject> shovel;
  /// The molds; child 3 of each is its hint.
  std::vector<Ref<SceneObject>> molder;
  AudioClipRef waterSound;
  Ref<ParticleEffect> waterPS;
  /// Molds watered in this round.
  int pourCount = 0;

  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;

  /// Called by the drag controller when the pail is picked up.
  void ShowIndicator();
  /// Called by the drag controller when the pail is put down.
  void DonotShowIndicator();
  /// A new round of the sandbox: no mold is watered.
  void ResetPourCount();

  CB_REFLECT(WaterPailHandler) {
    r.Field("shovel", &WaterPailHandler::shovel).Required();
    r.Field("molder", &WaterPailHandler::molder);
    r.Field("waterSound", &WaterPailHandler::waterSound);
    r.Field("waterPS", &WaterPailHandler::waterPS);
    r.Field("pourCount", &WaterPailHandler::pourCount);
    r.Method("ShowIndicator", &WaterPailHandler::ShowIndicator);
    r.Method("DonotShowIndicator", &WaterPailHandler::DonotShowIndicator);
    r.Method("ResetPourCount", &WaterPailHandler::ResetPourCount);
  }

 private:
  void Water(SceneObject& mold);
  /// The watering is over: the pail goes home and the mold is wet.
  void Watered();
  /// Every mold has been filled with sand.
  bool MoldsFilled() const;

  /// The pail is held.
  bool pickedWaterPail = false;
  /// Busy with an animation.
  bool isCollided = false;
  /// The mold being watered.
  Ref<SceneObject> tempObject;
};

}  // namespace cb
