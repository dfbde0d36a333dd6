/*
 * Advances the enabled sound sources and, when a mixer is open, brings its channels into line with
 * them. A frame's time is added first and mirrored second, so a voice that has just ended is no
 * longer listed and its channel is halted in the same pass. Voice and channel are tied both ways:
 * the voice holds its channel number, channelVoice holds the voice's id.
 */
#include "platform/audio/audio_system.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/time/time.h"

namespace cb {

namespace {
constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;
}  // namespace

AudioSystem::AudioSystem(Output output) {
  if (output == Output::Null) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(std::string("No sound device (") + SDL_GetError() + "); playing silently");
    return;
  }
  // Not fatal: the device is still opened, and clips in formats the mixer can decode still sound.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    Log(std::string("The mixer cannot decode Ogg Vorbis: ") + Mix_GetError());
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    Log(std::string("No sound device (") + Mix_GetError() + "); playing silently");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open = true;
  Mix_AllocateChannels(kChannels);
  channelVoice.assign(kChannels, 0);
  Log(std::string("Sound on ") + SDL_GetCurrentAudioDriver());
}

AudioSystem::~AudioSystem() {
  if (!open) return;
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioSystem::ChannelsInUse() const { return open ? Mix_Playing(-1) : 0; }

void AudioSystem::EndOfFrame() {
  // A copy: nothing here enables or disables sources, but the list must not move under us.
  const std::vector<AudioSource*> sources = AudioSource::Enabled();
  for (AudioSource* s : sources) s->Advance(Time::UnscaledDeltaTime());
  if (open) Mirror(sources);
}

Mix_Chunk* AudioSystem::ChunkOf(const std::string& file) {
  // An existing entry is left as it is, so a clip that failed to load stays null and is neither
  // retried nor logged again.
  auto [it, added] = chunks.emplace(file, nullptr);
  if (added) {
    it->second = Mix_LoadWAV(file.c_str());
    if (!it->second) Log("Sound clip " + file + " cannot be decoded: " + Mix_GetError());
  }
  return it->second;
}

void AudioSystem::Mirror(const std::vector<AudioSource*>& sources) {
  std::vector<bool> kept(channelVoice.size(), false);
  auto mirror = [&](AudioSource& source, AudioSource::Voice& v) {
    const int volume = static_cast<int>(std::lround(source.VolumeOf(v) * MIX_MAX_VOLUME));
    if (v.channel == -1) {
      // Set before the search, so a voice that finds no free channel or no decodable clip stays
      // silent for good; a later try would start it from the beginning, behind its own elapsed
      // time.
      v.channel = -2;
      Mix_Chunk* chunk = ChunkOf(v.clip->file.string());
      for (std::size_t c = 0; chunk && c < channelVoice.size(); ++c) {
        if (channelVoice[c] != 0) continue;
        const int channel = static_cast<int>(c);
        Mix_Volume(channel, volume);
        if (Mix_PlayChannel(channel, chunk, v.loop ? -1 : 0) == channel) {
          channelVoice[c] = v.id;
          v.channel = channel;
        }
        break;
      }
    }
    if (v.channel >= 0) {
      kept[static_cast<std::size_t>(v.channel)] = true;
      Mix_Volume(v.channel, volume);
    }
  };
  for (AudioSource* s : sources) {
    if (s->main) mirror(*s, *s->main);
    for (AudioSource::Voice& v : s->oneShots) mirror(*s, v);
  }
  // Channels whose voice ended or was stopped.
  for (std::size_t c = 0; c < channelVoice.size(); ++c) {
    // Runs after new voices were placed, so a channel freed here can be taken from the next frame
    // on.
    if (kept[c] || channelVoice[c] == 0) continue;
    Mix_HaltChannel(static_cast<int>(c));
    channelVoice[c] = 0;
  }
}

}  // namespace cb
