#pragma once
// A lamp, tap or machine the child switches on and off with a tap: a tapping sound, a loop on the
// switch's own source, objects that appear or particle effects that play, and optionally the
// background music silenced while it runs. Its on/off state is saved with the location.

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/behaviour.h"

namespace cb {

class SwitcherObject : public Behaviour {
 public:
  /// The switch drives particle effects instead of objects.
  bool isParticleSystemBased = false;
  /// Shown while the switch is on.
  std::vector<Ref<SceneObject>> arrayOfToTurnOn;
  std::vector<Ref<ParticleEffect>> arrayOfParticleSystems;
  /// The effects run until switched off; when false, each tap plays them once.
  bool isParticleLoopBased = true;
  /// Played once when switching on.
  AudioClipRef tappingSound;
  /// Looped on the switch's own source while on.
  AudioClipRef loopingSound;
  bool turnOffBGMusic = false;
  /// True while the switch is off (the next tap switches it on); the saved value.
  bool touchCount = true;

  void Start() override;
  void OnPointerDown() override;
  void OnPointerUp() override;

  /// The tap: switches on or off. The state loader calls it to replay a saved tap.
  void OnMouseDown();

  CB_REFLECT(SwitcherObject) {
    r.Field("isParticleSystemBased", &SwitcherObject::isParticleSystemBased);
    r.Field("arrayOfToTurnOn", &SwitcherObject::arrayOfToTurnOn);
    r.Field("arrayOfParticleSystems", &SwitcherObject::arrayOfParticleSystems);
    r.Field("isParticleLoopBased", &SwitcherObject::isParticleLoopBased);
    r.Field("tappingSound", &SwitcherObject::tappingSound);
    r.Field("loopingSound", &SwitcherObject::loopingSound);
    r.Field("turnOffBGMusic", &SwitcherObject::turnOffBGMusic);
    r.Field("touchCount", &SwitcherObject::touchCount);
    r.Method("OnMouseDown", &SwitcherObject::OnMouseDown);
  }

 private:
  void SwitchOn();
  void SwitchOff();
  void StopOwnSound();
  void RestoreMusic();
  /// The one-shot effect: the own sound stops when the first effect has played once.
  Routine StopSoundAfterEffect();
  static AudioSource* BackgroundMusic();

  Ref<AudioSource> audioSourceObject;
  /// The background music's volume when it was silenced.
  float tmp = 0;
  bool musicSilenced = false;
};

}  // namespace cb
