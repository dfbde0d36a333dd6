#pragma once
// The engine's sound: owns the mixer, advances every enabled audio source once per frame on real
// frame time (music and effects play on while a pop-up pauses the game), and makes the mixer's
// channels sound what the sources say is playing. Without a device (a headless run, or none
// opens) it is the null device: the sources keep exactly the same state and nothing is heard.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/world.h"

struct Mix_Chunk;

namespace cb {

class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  enum class Output { Device, Null };

  /// Opens the sound device for `Output::Device`; when none opens, says why in the log and plays
  /// silently.
  explicit AudioSystem(Output output);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// A mixer is open and sounds are heard.
  bool HasDevice() const { return open; }
  /// Mixer channels sounding right now (0 on the null device).
  int ChannelsInUse() const;

  void EndOfFrame() override;

  /// Mixer channels: how many clips can be heard at once.
  static constexpr int kChannels = 32;

 private:
  void Mirror(const std::vector<AudioSource*>& sources);
  Mix_Chunk* ChunkOf(const std::string& file);

  bool open = false;
  /// Decoded clips by file, loaded on first play (null: the mixer could not decode it).
  std::map<std::string, Mix_Chunk*> chunks;
  /// The voice each channel sounds (0: free).
  std::vector<std::uint64_t> channelVoice;
};

}  // namespace cb
