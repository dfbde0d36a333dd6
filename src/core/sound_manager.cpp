#include "core/sound_manager.h"

#include "platform/random.h"

namespace cb {

void SoundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundManager::PlayEffect(const AudioClipRef& clip) {
  if (effectSource && clip.IsSet()) effectSource->PlayOneShot(clip);
}

void SoundManager::PlayLoop(const AudioClipRef& clip) {
  if (!loopSource) return;
  loopSource->clip = clip;
  loopSource->Play();
}

void SoundManager::StopLoop() {
  if (!loopSource) return;
  loopSource->Stop();
  loopSource->clip = {};
}

void SoundManager::VolumeOff() {
  if (effectSource) effectSource->volume = 0;
  if (loopSource) loopSource->volume = 0;
}

void SoundManager::VolumeOn() {
  if (effectSource) effectSource->volume = 1;
  if (loopSource) loopSource->volume = 1;
}

void SoundManager::PlayCheer() {
  // Scenes always list at least one cheer; an empty list has nothing to choose from.
  if (arrayOfCheerUps.empty()) return;
  PlayEffect(arrayOfCheerUps[static_cast<std::size_t>(
      Random::Range(0, static_cast<int>(arrayOfCheerUps.size())))]);
}

void PlayPopSound::PlayPopSoundNow() {
  SoundManager::Play(popSound);
}

}  // namespace cb
