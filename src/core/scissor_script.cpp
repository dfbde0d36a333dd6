/*
 * Trigger contact with an object tagged "tree" enables the animator on the parent and starts sound
 * and leaves through StartCutting. Enter and stay both lead there, and exit undoes it and clears
 * doOnce for the next contact.
 */
#include "core/scissor_script.h"

#include "core/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"

namespace cb {

bool ScissorScript::IsTree(const Collider* other) { return other && other->Owner()->tag == "tree"; }

Animator* ScissorScript::Snipping() const {
  SceneObject* scissors = Owner()->Parent();
  // Null without a parent or its animator; callers then skip the animation but still handle sound
  // and leaves.
  return scissors ? scissors->GetComponent<Animator>() : nullptr;
}

void ScissorScript::StartCutting() {
  if (SoundManager::instance) SoundManager::instance->PlayLoop(scissorSound);
  if (leafPS) leafPS->Play();
}

void ScissorScript::OnTriggerEnter(Collider* other) {
  if (!IsTree(other)) return;
  if (Animator* animator = Snipping()) animator->SetEnabled(true);
  StartCutting();
}

void ScissorScript::OnTriggerStay(Collider* other) {
  if (!IsTree(other)) return;
  if (Animator* animator = Snipping()) animator->SetEnabled(true);
  if (doOnce) return;
  // Set before starting, so further stay calls don't start the loop again until an exit.
  doOnce = true;
  StartCutting();
}

void ScissorScript::OnTriggerExit(Collider*) {
  if (Animator* animator = Snipping()) {
    animator->SetEnabled(false);
    animator->Rebind();
  }
  doOnce = false;
  if (leafPS) leafPS->Stop();
  if (SoundManager::instance) SoundManager::instance->StopLoop();
}

}  // namespace cb
