/*
 * Runs a tap-driven switch whose touchCount picks the branch: true leads to SwitchOn, false to
 * SwitchOff. Switching on starts the sounds, silences the music if asked, then shows objects or
 * plays effects, and switching off undoes this. One-shot effects differ: they leave touchCount
 * true, and StopSoundAfterEffect ends their sound and brings the music back.
 */
#include "core/switcher_object.h"

#include "core/camera_controller.h"
#include "core/game_manager.h"
#include "core/tap_filter.h"
#include "platform/physics/box_collider.h"

namespace cb {

void SwitcherObject::Start() {
  audioSourceObject = Owner()->GetComponent<AudioSource>();
  if (auto* box = Owner()->GetComponent<BoxCollider>()) box->isTrigger = true;
  // A source already on the object keeps its own loop and volume; only one added here is set up.
  if (audioSourceObject) return;
  audioSourceObject = Owner()->AddComponent<AudioSource>();
  audioSourceObject->playOnAwake = false;
  audioSourceObject->loop = true;
  audioSourceObject->volume = GameManager::soundState ? 1.0f : 0.0f;
}

void SwitcherObject::OnPointerDown() { OnMouseDown(); }

void SwitcherObject::OnPointerUp() { CameraController::stop = false; }

void SwitcherObject::OnMouseDown() {
  if (!Enabled() || IsTapBlockedByUi()) return;
  CameraController::stop = true;
  if (touchCount)
    SwitchOn();
  else
    SwitchOff();
}

AudioSource* SwitcherObject::BackgroundMusic() {
  SceneObject* music = World::Current().Find("BGMusic");
  return music ? music->GetComponent<AudioSource>() : nullptr;
}

void SwitcherObject::SwitchOn() {
  if (audioSourceObject) {
    audioSourceObject->PlayOneShot(tappingSound);
    audioSourceObject->clip = loopingSound;
    audioSourceObject->Play();
  }
  if (turnOffBGMusic)
    if (AudioSource* music = BackgroundMusic()) {
      // A one-shot tapped again while it plays keeps the volume saved the first time.
      if (!musicSilenced) tmp = music->volume;
      musicSilenced = true;
      music->volume = 0;
    }
  if (!isParticleSystemBased) {
    for (const auto& o : arrayOfToTurnOn)
      if (o) o->SetActive(true);
    touchCount = false;
    return;
  }
  for (const auto& effect : arrayOfParticleSystems)
    if (effect) effect->Play();
  // A looping effect waits for a tap to stop it; a one-shot leaves touchCount true, so the next
  // tap plays it again.
  if (isParticleLoopBased)
    touchCount = false;
  else
    StartRoutine(StopSoundAfterEffect());
}

Routine SwitcherObject::StopSoundAfterEffect() {
  // Only the first effect sets the length; without one the wait is 0 seconds.
  float seconds = arrayOfParticleSystems.empty() || !arrayOfParticleSystems.front()
                      ? 0.0f
                      : arrayOfParticleSystems.front()->duration;
  co_await WaitSeconds(seconds);
  StopOwnSound();
  // The one-shot never switches off, so the music it silenced comes back with its end.
  RestoreMusic();
}

void SwitcherObject::RestoreMusic() {
  // Without the flag, a call with nothing silenced would write tmp, which is 0 at first, and mute
  // the music.
  if (!turnOffBGMusic || !musicSilenced) return;
  musicSilenced = false;
  if (AudioSource* music = BackgroundMusic()) music->volume = tmp;
}

void SwitcherObject::StopOwnSound() {
  if (!audioSourceObject) return;
  audioSourceObject->Stop();
  audioSourceObject->clip = {};
}

void SwitcherObject::SwitchOff() {
  StopOwnSound();
  RestoreMusic();
  if (isParticleSystemBased) {
    for (const auto& effect : arrayOfParticleSystems)
      if (effect) effect->Stop();
  } else {
    for (const auto& o : arrayOfToTurnOn)
      if (o) o->SetActive(false);
  }
  touchCount = true;
}

}  // namespace cb
