/*
 * Effects and the loop go straight to their sources, while speech passes through a queue that Say
 * fills and Update drains, one clip each time the voice falls silent. A source that is not set
 * makes its calls do nothing.
 */
#include "core/sound_manager.h"

#include "platform/base/random.h"

namespace cb {

void SoundManager::Update() { SayNextWhenFree(); }

void SoundManager::OnDestroy() {
  // If another manager has registered itself meanwhile, its pointer stays.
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

void SoundManager::Say(const std::vector<AudioClipRef>& clips, Turn turn) {
  if (!voiceSource) return;
  // Now drops the waiting clips too, even when no new clip is set, so an empty list just silences
  // the voice.
  if (turn == Turn::Now) {
    toSay.clear();
    voiceSource->Stop();
  }
  for (const AudioClipRef& clip : clips)
    if (clip.IsSet()) toSay.push_back(clip);
  SayNextWhenFree();
}

void SoundManager::SayNextWhenFree() {
  // Of three clips said to a silent voice, the first starts within Say and two wait for later
  // updates.
  if (!voiceSource || voiceSource->IsPlaying() || toSay.empty()) return;
  voiceSource->clip = toSay.front();
  toSay.pop_front();
  voiceSource->Play();
}

void SoundManager::VolumeOff() {
  for (AudioSource* source : {effectSource.Get(), loopSource.Get(), voiceSource.Get()})
    if (source) source->volume = 0;
}

void SoundManager::VolumeOn() {
  for (AudioSource* source : {effectSource.Get(), loopSource.Get(), voiceSource.Get()})
    if (source) source->volume = 1;
}

void SoundManager::PlayCheer() {
  // Scenes always list at least one cheer; an empty list has nothing to choose from.
  if (arrayOfCheerUps.empty()) return;
  PlayEffect(arrayOfCheerUps[static_cast<std::size_t>(
      Random::Range(0, static_cast<int>(arrayOfCheerUps.size())))]);
}

void PlayPopSound::PlayPopSoundNow() { SoundManager::Play(popSound); }

}  // namespace cb
