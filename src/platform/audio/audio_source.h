#pragma once
// Plays clips on a scene object: one main clip (Play, optionally looping) and any number of
// overlapping one-shots. What a source plays is kept here, frame by frame, whether or not a sound
// device exists: the audio system advances it on real frame time and mirrors it to the mixer, so
// a headless run sees exactly what a windowed one would hear. A clip stops sounding once its
// length has passed, counted from the end of the frame that started it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/scene/component.h"

namespace cb {

class AudioClip;

class AudioSource : public Component {
 public:
  /// The main clip, played by Play.
  AudioClipRef clip;
  /// Whether Play repeats the main clip until stopped (read when it starts).
  bool loop = false;
  /// 0..1, for everything this source plays, also what is already sounding.
  float volume = 1;
  /// Plays the main clip whenever the source becomes enabled.
  bool playOnAwake = false;
  /// Silences the source without stopping it.
  bool mute = false;

  /// Starts the main clip from its beginning, replacing the one playing.
  void Play();
  /// Plays `oneShot` once at `volumeScale` × volume, overlapping whatever sounds.
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
  /// Silences the main clip and every one-shot.
  void Stop();
  /// The main clip is sounding.
  bool IsPlaying() const { return main.has_value(); }
  /// Seconds into the main clip (0 when nothing plays).
  double PlaybackTime() const { return main ? main->elapsed : 0; }
  /// One-shots still sounding.
  int OneShotCount() const { return static_cast<int>(oneShots.size()); }

  /// One clip that sounds on this source.
  struct Sound {
    std::string clip;
    /// 0..1, after mute and the one-shot's scale.
    float volume = 0;
    bool loop = false;
    bool oneShot = false;
    /// Seconds into the clip.
    double time = 0;
  };
  /// The main clip (if any) followed by the one-shots, oldest first.
  std::vector<Sound> Sounding() const;

  void OnEnable() override;
  void OnDisable() override;

  CB_REFLECT(AudioSource) {
    r.Field("clip", &AudioSource::clip);
    r.Field("loop", &AudioSource::loop);
    r.Field("volume", &AudioSource::volume);
    r.Field("playOnAwake", &AudioSource::playOnAwake);
    r.Field("mute", &AudioSource::mute);
    r.Method("Play", &AudioSource::Play);
    r.Method("Stop", &AudioSource::Stop);
  }

 private:
  friend class AudioSystem;

  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    std::uint64_t id = 0;
    double elapsed = 0;
    float volumeScale = 1;
    bool loop = false;
    /// Started this frame: its time runs from the end of the frame.
    bool fresh = true;
    /// The mixer channel it sounds on (-1: none yet; -2: none to be had).
    int channel = -1;
  };

  /// The volume `voice` sounds at.
  float VolumeOf(const Voice& voice) const;
  bool CanPlay(const char* what, const std::string& clipName) const;
  /// Moves every voice `seconds` on and drops those that have ended.
  void Advance(double seconds);
  static Voice Start(std::shared_ptr<const AudioClip> clip, float volumeScale, bool loops);
  /// The sources that are enabled, in the order they became so.
  static std::vector<AudioSource*>& Enabled();

  std::optional<Voice> main;
  std::vector<Voice> oneShots;
};

}  // namespace cb
