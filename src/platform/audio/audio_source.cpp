/*
 * Keeps the voices of a sound source: one main voice, which Play replaces, and any number of
 * overlapping one-shots. Advance moves their playing time on and drops those that have ended,
 * while Sounding gives a snapshot of what is left. Sources stand in a shared list from OnEnable to
 * OnDisable.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip_library.h"
#include "platform/base/log.h"
#include "platform/scene/scene_object.h"

namespace cb {

namespace {
// Shared by all sources, so no two voices have the same id.
std::uint64_t nextVoiceId = 1;
}

std::vector<AudioSource*>& AudioSource::Enabled() {
  static std::vector<AudioSource*> sources;
  return sources;
}

AudioSource::Voice AudioSource::Start(std::shared_ptr<const AudioClip> clip, float volumeScale,
                                      bool loops) {
  Voice v;
  v.clip = std::move(clip);
  v.id = nextVoiceId++;
  v.volumeScale = volumeScale;
  v.loop = loops;
  return v;
}

bool AudioSource::CanPlay(const char* what, const std::string& clipName) const {
  if (IsActiveAndEnabled()) return true;
  Log(std::string("AudioSource on ") + Owner()->name + " is disabled; " + what + " '" + clipName +
      "' not played");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("clip", clip.name)) return;
  // The old voice stops before the lookup, so an unset or unknown clip leaves the main voice
  // silent.
  main.reset();
  if (!clip.IsSet()) return;
  if (auto c = AudioClipLibrary::Find(clip.name)) main = Start(std::move(c), 1, loop);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!oneShot.IsSet() || !CanPlay("one-shot", oneShot.name)) return;
  if (auto c = AudioClipLibrary::Find(oneShot.name))
    oneShots.push_back(Start(std::move(c), volumeScale, false));
}

void AudioSource::Stop() {
  main.reset();
  oneShots.clear();
}

float AudioSource::VolumeOf(const Voice& voice) const {
  // Each factor is clamped before multiplying: volume 2 with scale 0.5 gives 0.5, not 1.
  return mute ? 0 : mathf::Clamp01(volume) * mathf::Clamp01(voice.volumeScale);
}

std::vector<AudioSource::Sound> AudioSource::Sounding() const {
  std::vector<Sound> sounds;
  auto add = [&](const Voice& v, bool oneShot) {
    sounds.push_back({v.clip->name, VolumeOf(v), v.loop, oneShot, v.elapsed});
  };
  if (main) add(*main, false);
  for (const Voice& v : oneShots) add(v, true);
  return sounds;
}

void AudioSource::Advance(double seconds) {
  // True when the voice has played to its end.
  auto step = [seconds](Voice& v) {
    // The first step after a start only clears the flag, so time from before the voice began is
    // not counted.
    if (v.fresh) {
      v.fresh = false;
      return false;
    }
    v.elapsed += seconds;
    if (v.loop) {
      // Keeps the overshoot: 2.2 seconds into a 2-second loop becomes 0.2. The length test avoids
      // fmod by zero, which gives NaN.
      if (v.clip->length > 0) v.elapsed = std::fmod(v.elapsed, v.clip->length);
      return false;
    }
    return v.elapsed >= v.clip->length;
  };
  if (main && step(*main)) main.reset();
  // The predicate also advances the voice, which works because erase_if applies it exactly once to
  // each element.
  std::erase_if(oneShots, step);
}

void AudioSource::OnEnable() {
  Enabled().push_back(this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  std::erase(Enabled(), this);
}

}  // namespace cb
