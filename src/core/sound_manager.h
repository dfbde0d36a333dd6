#pragma once
// The scene's sound player: one source for short effects that overlap, one for a single loop,
// and one voice that says one thing at a time, so that spoken instructions never talk over each
// other.

#include <deque>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/scene/behaviour.h"

namespace cb {

/// Whether what is said next cuts short what the voice is saying or waits until it is done.
enum class Turn { Now, AfterCurrent };

class SoundManager : public Behaviour {
 public:
  static inline SoundManager* instance = nullptr;

  Ref<AudioSource> effectSource;
  Ref<AudioSource> loopSource;
  Ref<AudioSource> voiceSource;
  AudioClipRef buttonClick;
  AudioClipRef hitPSEffect;
  std::vector<AudioClipRef> arrayOfCheerUps;
  AudioClipRef LetsPlay;
  AudioClipRef LetsGetCreative;

  void Awake() override { instance = this; }
  void Update() override;
  void OnDestroy() override;

  /// Plays `clip` once on the effect source, over whatever plays there.
  void PlayEffect(const AudioClipRef& clip);
  /// Plays `clip` once through the scene's sound player; a scene without one plays nothing.
  static void Play(const AudioClipRef& clip) {
    if (instance) instance->PlayEffect(clip);
  }
  /// Makes `clip` the loop and starts it, replacing a loop that plays.
  void PlayLoop(const AudioClipRef& clip);
  /// Stops the loop and forgets its clip.
  void StopLoop();
  /// Says `clips` one after another on the voice source; unset clips are left out.
  void Say(const std::vector<AudioClipRef>& clips, Turn turn = Turn::Now);
  void VolumeOff();
  void VolumeOn();
  /// Plays one of the cheers, picked at random.
  void PlayCheer();

  CB_REFLECT(SoundManager) {
    r.Field("effectSource", &SoundManager::effectSource);
    r.Field("loopSource", &SoundManager::loopSource);
    r.Field("voiceSource", &SoundManager::voiceSource);
    r.Field("buttonClick", &SoundManager::buttonClick);
    r.Field("hitPSEffect", &SoundManager::hitPSEffect);
    r.Field("arrayOfCheerUps", &SoundManager::arrayOfCheerUps);
    r.Field("LetsPlay", &SoundManager::LetsPlay);
    r.Field("LetsGetCreative", &SoundManager::LetsGetCreative);
    r.Method("VolumeOff", &SoundManager::VolumeOff);
    r.Method("VolumeOn", &SoundManager::VolumeOn);
    r.Method("StopLoop", &SoundManager::StopLoop);
  }

 private:
  /// Starts the next clip waiting to be said, if the voice is free.
  void SayNextWhenFree();

  /// Clips waiting for the voice, in the order they are said.
  std::deque<AudioClipRef> toSay;
};

/// Plays one clip through the sound player when an animation event or a control asks.
class PlayPopSound : public Behaviour {
 public:
  AudioClipRef popSound;

  void PlayPopSoundNow();

  CB_REFLECT(PlayPopSound) {
    r.Field("popSound", &PlayPopSound::popSound);
    r.Method("PlayPopSoundNow", &PlayPopSound::PlayPopSoundNow);
  }
};

}  // namespace cb
