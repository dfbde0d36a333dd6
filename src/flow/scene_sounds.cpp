/*
 * Gathers sound sources into a list that callers can keep, then sets the volume of one group in
 * it. Groups are worked out from object names at each call, not stored.
 */
#include "flow/scene_sounds.h"

#include "platform/scene/world.h"

namespace cb {

namespace {
// Groups overlap: the sound player is in both AllButMusic and SoundManager, a scene sound in both
// SceneSounds and AllButMusic.
bool InGroup(const AudioSource& source, SceneSounds::Group group) {
  const std::string& name = source.Owner()->name;
  bool music = name == SceneSounds::kMusicObject;
  bool player = name == SceneSounds::kSoundManagerObject;
  switch (group) {
    case SceneSounds::Group::SceneSounds:
      return !music && !player;
    case SceneSounds::Group::AllButMusic:
      return !music;
    case SceneSounds::Group::SoundManager:
      return player;
    case SceneSounds::Group::Music:
      return music;
  }
  return false;
}
}  // namespace

std::vector<Ref<AudioSource>> SceneSounds::Find() {
  std::vector<Ref<AudioSource>> found;
  for (AudioSource* s : World::Current().FindObjectsOfType<AudioSource>()) found.emplace_back(s);
  return found;
}

void SceneSounds::SetVolume(const std::vector<Ref<AudioSource>>& audios, Group group,
                            float volume) {
  // A source destroyed since Find leaves an empty reference, which is skipped.
  for (const auto& source : audios)
    if (source && InGroup(*source, group)) source->volume = volume;
}

}  // namespace cb
