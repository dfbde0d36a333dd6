/*
 * Ties a tool's tilt, particles and loop sound to its Interactable's touch events: the handlers
 * are subscribed only while the component is enabled, and the resting angle read in Start is where
 * EndEffect turns the tool back.
 */
#include "core/interactable_event_handler.h"

#include "core/interactable.h"
#include "core/sound_manager.h"
#include "platform/scene/tween.h"

namespace cb {

void InteractableEventHandler::Start() { initialAngle = Owner()->transform.EulerAngles().z; }

void InteractableEventHandler::OnEnable() {
  if (auto* interactable = Owner()->GetComponent<Interactable>()) {
    interactable->OnTouchDown.Add(this, &InteractableEventHandler::StartEffect);
    interactable->OnTouchEnded.Add(this, &InteractableEventHandler::EndEffect);
  }
}

void InteractableEventHandler::OnDisable() {
  // Mirrors OnEnable pair for pair, so a disabled tool no longer reacts to touches.
  if (auto* interactable = Owner()->GetComponent<Interactable>()) {
    interactable->OnTouchDown.Remove(this, &InteractableEventHandler::StartEffect);
    interactable->OnTouchEnded.Remove(this, &InteractableEventHandler::EndEffect);
  }
}

void InteractableEventHandler::StartEffect() {
  Tweens::Rotate(Owner()->transform, {0, 0, rotationAngle}, 0.5f);
  if (grainPS) grainPS->Play();
  if (soundToPlay.IsSet() && SoundManager::instance) SoundManager::instance->PlayLoop(soundToPlay);
}

void InteractableEventHandler::EndEffect() {
  Tweens::Rotate(Owner()->transform, {0, 0, initialAngle}, 0.2f);
  if (grainPS) grainPS->Stop();
  // StopLoop names no clip, so this test keeps a tool without a sound from ending another loop.
  if (soundToPlay.IsSet() && SoundManager::instance) SoundManager::instance->StopLoop();
}

}  // namespace cb
