#pragma once
// Volume changes of the scene's sound sources, which are told apart by the names of their
// objects: "BGMusic" is the background music, "SoundManager" the sound player, every other
// source is a scene sound.

#include <string_view>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/base/object.h"

namespace cb::SceneSounds {

inline constexpr std::string_view kMusicObject = "BGMusic";
inline constexpr std::string_view kSoundManagerObject = "SoundManager";

enum class Group {
  /// Neither the music nor the sound player.
  SceneSounds,
  /// Everything but the music.
  AllButMusic,
  SoundManager,
  Music,
};

/// The sound sources on active objects now.
std::vector<Ref<AudioSource>> Find();
/// Sets the volume of those of `audios` that belong to `group`.
void SetVolume(const std::vector<Ref<AudioSource>>& audios, Group group, float volume);

}  // namespace cb::SceneSounds
