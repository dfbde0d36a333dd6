#pragma once
// The blade of a pair of scissors that trims a tree: while it touches the tree the scissors
// snip, a cutting sound loops and leaves fly; leaving the tree stops all three at once.

#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/behaviour.h"

namespace cb {

class Animator;

class ScissorScript : public Behaviour {
 public:
  AudioClipRef scissorSound;
  Ref<ParticleEffect> leafPS;

  void OnTriggerEnter(Collider* other) override;
  void OnTriggerStay(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

  CB_REFLECT(ScissorScript) {
    r.Field("scissorSound", &ScissorScript::scissorSound);
    r.Field("leafPS", &ScissorScript::leafPS);
  }

 private:
  static bool IsTree(const Collider* other);
  /// The animator of the scissors (the blade's parent).
  Animator* Snipping() const;
  void StartCutting();

  bool doOnce = false;
};

}  // namespace cb
