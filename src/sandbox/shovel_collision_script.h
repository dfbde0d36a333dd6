#pragma once
// The shovel's scoop, a child of the shovel: carried into the sand pit it digs up a scoop of
// sand; carried, loaded, to a mold that is not full yet it pours the sand in, and the mold's
// sand rises in steps to its full height. After the fourth mold the shovel is put away and the
// pail may be picked up. The shovel itself carries the Interactable, the hint animation and the
// ShovelIndicatorScript.

#include <vector>

#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/behaviour.h"

namespace cb {

class ShovelCollisionScript : public Behaviour {
 public:
  /// The sand on the scoop: scale 0 empty, 1 loaded.
  Ref<SceneObject> shovelSand;
  /// The water pail, unlocked once the fourth mold is full.
  Ref<SceneObject> pail;
  /// The hint over the sand pit.
  Ref<SceneObject> sandIndicator;
  /// The hints over the molds.
  std::vector<Ref<SceneObject>> molderIndicator;
  /// Sand running into a mold.
  Ref<ParticleEffect> sandPS;
  AudioClipRef sandSound;
  AudioClipRef shovelSound;
  /// The scoop holds sand.
  bool sandOnShovel = false;
  /// The shovel is busy with an animation.
  bool isCollided = false;
  /// Molds filled in this round.
  int moldCount = 0;

  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;

  /// A new round of the sandbox: no mold is filled.
  void ResetMoldCount();

  /// World units the sand rises per step, and seconds between steps.
  static constexpr float kFillStep = 0.01f;
  static constexpr float kFillStepSeconds = 0.01f;

  CB_REFLECT(ShovelCollisionScript) {
    r.Field("shovelSand", &ShovelCollisionScript::shovelSand).Required();
    r.Field("pail", &ShovelCollisionScript::pail).Required();
    r.Field("sandIndicator", &ShovelCollisionScript::sandIndicator);
    r.Field("molderIndicator", &ShovelCollisionScript::molderIndicator);
    r.Field("sandPS", &ShovelCollisionScript::sandPS);
    r.Field("sandSound", &ShovelCollisionScript::sandSound);
    r.Field("shovelSound", &ShovelCollisionScript::shovelSound);
    r.Field("sandOnShovel", &ShovelCollisionScript::sandOnShovel);
    r.Field("isCollided", &ShovelCollisionScript::isCollided);
    r.Field("moldCount", &ShovelCollisionScript::moldCount);
    r.Method("ResetMoldCount", &ShovelCollisionScript::ResetMoldCount);
  }

 private:
  /// The shovel this scoop belongs to.
  SceneObject& Shovel() const;
  void DigSand(const SceneObject& sand);
  void FillMold(SceneObject& mold);
  Routine Pouring();

  /// Target fill height of the mold being filled and the height poured so far.
  float ySize = 0;
  float yCount = 0;
  /// The mold being filled.
  Ref<SceneObject> molder;
};

}  // namespace cb
