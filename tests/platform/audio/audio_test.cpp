/*
 * Plays short clips through an AudioSource and checks what it reports while a World ticks in steps
 * of 0.125 s. The helpers build WAV and Ogg files byte by byte, the fixture writes them to a
 * folder and points the clip library there, and the tests count frames to know when a clip must
 * end. The fixture's audio system has a null output; the mixer tests swap in one that opens SDL's
 * dummy driver and take it out of the world again before it goes out of scope.
 */
#include <SDL2/SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/base/log.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

using namespace cb;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// A power of two, so that clip ends fall on frame boundaries without rounding.
constexpr float kFrame = 0.125f;

// Appends the low `bytes` bytes of `value`, lowest first, as WAV and Ogg headers store numbers:
// 0x1234 in four bytes becomes 34 12 00 00.
void PutLe(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

/// A silent WAV file of `frames` sample frames.
std::string Wav(std::uint32_t frames, std::uint32_t rate = 8000, int channels = 1, int bits = 8,
                bool listChunkFirst = false) {
  const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels * bits / 8);
  std::string fmt;
  PutLe(fmt, 1, 2);
  PutLe(fmt, static_cast<std::uint64_t>(channels), 2);
  PutLe(fmt, rate, 4);
  PutLe(fmt, rate * blockAlign, 4);
  PutLe(fmt, blockAlign, 2);
  PutLe(fmt, static_cast<std::uint64_t>(bits), 2);
  std::string body = "WAVEfmt ";
  PutLe(body, fmt.size(), 4);
  body += fmt;
  // The length is given because the literal holds zero bytes: 4 for the tag, 4 for the size, 3 of
  // content and 1 of padding make 12. The size field says 3, so a reader that ignores the padding
  // looks for the next chunk one byte early.
  if (listChunkFirst) body += std::string("LIST\x03\0\0\0abc\0", 12);  // odd size: padded
  body += "data";
  PutLe(body, frames * blockAlign, 4);
  // Eight-bit WAV samples are unsigned, so silence is 0x80 there and 0 in 16 bits.
  body += std::string(frames * blockAlign, bits == 8 ? '\x80' : '\0');
  std::string file = "RIFF";
  PutLe(file, body.size(), 4);
  return file + body;
}

/// One Ogg page holding `packet`, ending at sample `granule`.
std::string OggPage(std::uint64_t granule, std::uint32_t sequence, const std::string& packet) {
  // The header of a page with one segment adds up to 28 bytes, and the packet begins there; the
  // broken Ogg cases below patch and cut by that offset.
  std::string page = "OggS";
  page += '\0';
  page += static_cast<char>(sequence == 0 ? 2 : 4);
  PutLe(page, granule, 8);
  PutLe(page, 0x1234, 4);
  PutLe(page, sequence, 4);
  PutLe(page, 0, 4);
  page += '\1';
  page += static_cast<char>(packet.size());
  return page + packet;
}

/// The pages of a Vorbis stream that matter to its length: identification first, audio last.
std::string Ogg(std::uint64_t samples, std::uint32_t rate) {
  std::string id = "\x01vorbis";
  PutLe(id, 0, 4);
  id += '\1';
  PutLe(id, rate, 4);
  id += std::string(13, '\0');
  // The middle page ends at half the samples, so a reader that took its position for the end would
  // report 10 s for a stream of 20 s.
  return OggPage(0, 0, id) + OggPage(samples / 2, 1, "audio") + OggPage(samples, 2, "audio");
}

// Gives a test its clip folder, a log capture and a world with one audio source. The members are
// built in the order they are declared, so `log` already captures when `audio` starts, and
// `source` must stay last because its initialiser uses both `audio` and `world`.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) /
             ("chalkboard-audio-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder);
    // At 0.125 s a frame these clips last 4, 8, 2 and 3 frames.
    Write("half", Wav(4000));  // 0.5 s
    Write("one", Wav(8000));   // 1 s
    Write("beat", Wav(2000));  // 0.25 s
    Write("hum", Wav(3000));   // 0.375 s
    AudioClipLibrary::SetFolders({folder});
  }
  void TearDown() override {
    // The library's folders are static and would otherwise still name the folder that is removed
    // next.
    AudioClipLibrary::SetFolders({});
    fs::remove_all(folder);
  }
  void Write(const std::string& name, const std::string& bytes, const char* extension = ".wav") {
    std::ofstream(folder / (name + extension), std::ios::binary) << bytes;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame, false);
  }
  static AudioClipRef Clip(const char* name) { return AudioClipRef{{name}}; }

  fs::path folder;
  LogCapture log;
  AudioSystem audio{AudioSystem::Output::Null};  // outlives the world, which calls its systems
  World world;
  AudioSource* source = [this] {
    world.AddSystem(&audio);
    return world.CreateObject("SoundManager")->AddComponent<AudioSource>();
  }();
};

TEST_F(AudioTest, ClipLengthsComeFromTheFileHeaders) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* extension;
    double seconds;
  };
  // 4000 / 8000 is 0.5, and so is 11025 / 22050. The stereo clip has 44100 bytes of samples, so
  // its length comes out right only if the 4 bytes of a sample frame are taken into account.
  const Case cases[] = {
      {"mono8", Wav(4000), ".wav", 0.5},
      {"stereo16", Wav(11025, 22050, 2, 16), ".wav", 0.5},
      {"listed", Wav(6000, 8000, 1, 8, true), ".wav", 0.75},
      {"vorbis", Ogg(441000, 22050), ".ogg", 20},
  };
  for (const Case& c : cases) {
    Write(c.name, c.bytes, c.extension);
    auto clip = AudioClipLibrary::Find(c.name);
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_DOUBLE_EQ(clip->length, c.seconds) << c.name;
  }
}

TEST_F(AudioTest, BrokenAndMissingClipsAreReportedByFileAndNeverPlay) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  std::string noData = Wav(100);
  noData.resize(noData.find("data"));
  std::string dataFirst = Wav(100);
  // Offset 12 holds "fmt ", after "RIFF", the size and "WAVE". With the format chunk renamed, the
  // data chunk comes up while no format is known.
  dataFirst.replace(12, 4, "junk");
  const Case cases[] = {
      {"empty", "", "neither WAV nor Ogg Vorbis"},
      {"text", "hello, I am not a sound", "neither WAV nor Ogg Vorbis"},
      {"riff", "RIFF\4\0\0\0AVI ", "a RIFF file that is not WAVE"},
      {"nodata", noData, "a WAV file without samples"},
      {"noformat", dataFirst, "WAV samples before their format"},
      {"opus", Ogg(100, 8000).replace(28, 6, "OpusHe"), "an Ogg stream that is not Vorbis"},
      {"cut", Ogg(100, 8000).substr(0, 20), "a truncated Ogg page"},
  };
  for (const Case& c : cases) {
    // The cases all get the extension .wav, Ogg bytes included, yet the expected reasons tell the
    // formats apart: the content decides, not the name.
    Write(c.name, c.bytes);
    log.Clear();
    EXPECT_FALSE(ClipExists(c.name)) << c.name;
    EXPECT_TRUE(log.Contains((folder / (std::string(c.name) + ".wav")).string() + ": " + c.reason))
        << c.name << ": " << (log.Lines().empty() ? "nothing logged" : log.Lines().back());
    source->PlayOneShot(Clip(c.name));
    EXPECT_EQ(source->OneShotCount(), 0) << c.name;
  }

  log.Clear();
  EXPECT_FALSE(ClipExists("absent"));
  EXPECT_TRUE(log.Lines().empty()) << "the scene checker reports missing clips itself";
  source->PlayOneShot(Clip("absent"));
  // The second attempt must add no line, since ElementsAre below accepts exactly one.
  source->PlayOneShot(Clip("absent"));
  EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("'absent' not found in " + folder.string())));
  EXPECT_TRUE(ClipExists("half"));
}

// "one" and the first "half" start at the end of frame 1, the second "half" at the end of frame 2.
// They last 8, 4 and 4 frames and so end with frames 9, 5 and 6, which gives the counts 3, 2, 1, 1
// and 0 after frames 2, 5, 6, 8 and 9.
TEST_F(AudioTest, OneShotsOverlapAndEachEndsWhenItsLengthHasPassed) {
  source->PlayOneShot(Clip("one"));
  source->PlayOneShot(Clip("half"));
  Frames(1);  // both start at the end of this frame
  source->PlayOneShot(Clip("half"));
  Frames(1);
  EXPECT_EQ(source->OneShotCount(), 3);
  Frames(3);  // the first "half" has had its 0.5 s
  EXPECT_EQ(source->OneShotCount(), 2);
  Frames(1);
  EXPECT_EQ(source->OneShotCount(), 1);
  EXPECT_FALSE(source->IsPlaying()) << "one-shots are not the main clip";
  Frames(2);
  EXPECT_EQ(source->OneShotCount(), 1);
  Frames(1);
  EXPECT_EQ(source->OneShotCount(), 0);
}

TEST_F(AudioTest, ALoopReplacesALoopAndPlaysOnUntilStopped) {
  source->loop = true;
  source->clip = Clip("beat");
  source->Play();
  source->PlayOneShot(Clip("one"));
  Frames(4);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_DOUBLE_EQ(source->PlaybackTime(), 0.125) << "three frames: once round and half again";

  source->clip = Clip("hum");
  source->Play();
  Frames(3);
  auto sounding = source->Sounding();
  // The one-shot began at the end of the first frame and has had six of its eight frames, so both
  // clips still sound.
  ASSERT_EQ(sounding.size(), 2u);
  EXPECT_EQ(sounding[0].clip, "hum");
  EXPECT_TRUE(sounding[0].loop);
  EXPECT_FALSE(sounding[0].oneShot);
  EXPECT_DOUBLE_EQ(sounding[0].time, 0.25) << "two frames in, nothing carried over from the beat";
  EXPECT_EQ(sounding[1].clip, "one") << "replacing the loop leaves one-shots alone";

  Frames(40);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->OneShotCount(), 0);
  source->Stop();  // stopping nothing is harmless
}

// No frame runs in this test, so a changed volume or mute must show in the very next call of
// Sounding().
TEST_F(AudioTest, VolumesAreExactAndApplyToWhatAlreadySounds) {
  source->volume = 0.8f;
  source->clip = Clip("one");
  source->Play();
  source->PlayOneShot(Clip("one"), 0.5f);
  auto volumes = [&] {
    std::vector<float> v;
    for (const auto& s : source->Sounding()) v.push_back(s.volume);
    return v;
  };
  EXPECT_THAT(volumes(), ElementsAre(0.8f, 0.4f));
  source->volume = 0;
  EXPECT_THAT(volumes(), ElementsAre(0.0f, 0.0f));
  source->volume = 1;
  EXPECT_THAT(volumes(), ElementsAre(1.0f, 0.5f));
  // The source's volume is clamped before it meets the one-shot's own: 1 * 0.5 gives 0.5, where
  // clamping the product 3 * 0.5 would give 1.
  source->volume = 3;
  EXPECT_THAT(volumes(), ElementsAre(1.0f, 0.5f)) << "volumes stay within 0..1";
  source->mute = true;
  EXPECT_THAT(volumes(), ElementsAre(0.0f, 0.0f));
  EXPECT_TRUE(source->IsPlaying()) << "muted, not stopped";
}

TEST_F(AudioTest, SoundKeepsRealTimeWhileTheGameIsPaused) {
  Time::SetTimeScale(0);
  source->PlayOneShot(Clip("half"));
  Frames(4);
  EXPECT_EQ(source->OneShotCount(), 1);
  // "half" starts at the end of the first frame, so its four frames are over with the fifth.
  Frames(1);
  EXPECT_EQ(source->OneShotCount(), 0);
}

TEST_F(AudioTest, EnablingPlaysOnAwakeAndDisablingOrDestroyingSilences) {
  SceneObject* music = world.CreateObject("BGMusic");
  // The object stays inactive while the fields are set, so that activating it finds the clip and
  // playOnAwake in place.
  music->SetActive(false);
  auto* bg = music->AddComponent<AudioSource>();
  bg->clip = Clip("hum");
  bg->loop = true;
  bg->playOnAwake = true;
  music->SetActive(true);
  EXPECT_TRUE(bg->IsPlaying());

  bg->PlayOneShot(Clip("one"));
  bg->SetEnabled(false);
  EXPECT_FALSE(bg->IsPlaying());
  EXPECT_EQ(bg->OneShotCount(), 0);
  log.Clear();
  bg->Play();
  EXPECT_FALSE(bg->IsPlaying());
  EXPECT_TRUE(log.Contains("AudioSource on BGMusic is disabled; clip 'hum' not played"));

  bg->SetEnabled(true);
  EXPECT_TRUE(bg->IsPlaying());
  world.Destroy(music);
  Frames(1);
  source->PlayOneShot(Clip("beat"));
  Frames(3);  // the freed source must be gone from the system (the sanitizer build sees it)
  EXPECT_EQ(source->OneShotCount(), 0);
}

// The mixer on SDL's silent driver: the sources report the same as on the null device, and the
// mixer's channels follow them.
TEST_F(AudioTest, TheMixerSoundsWhatTheSourcesPlay) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  // The driver hint has to come first, as the constructor opens the device. Being local, the mixer
  // is destroyed before the fixture's world and must be removed from it at the end of the test.
  AudioSystem mixer(AudioSystem::Output::Device);
  ASSERT_TRUE(mixer.HasDevice()) << (log.Lines().empty() ? "" : log.Lines().back());
  world.RemoveSystem(&audio);
  world.AddSystem(&mixer);

  Write("song", Ogg(441000, 22050), ".ogg");  // undecodable: heard as nothing, still tracked
  source->loop = true;
  source->clip = Clip("hum");
  source->Play();
  source->PlayOneShot(Clip("half"));
  source->PlayOneShot(Clip("song"));
  Frames(1);
  // Three clips play but two hold channels, the loop and "half"; "song" counts as a one-shot
  // without taking a channel.
  EXPECT_EQ(mixer.ChannelsInUse(), 2);
  EXPECT_EQ(source->OneShotCount(), 2);
  Frames(4);
  EXPECT_EQ(mixer.ChannelsInUse(), 1) << "the 0.5 s one-shot ended";
  EXPECT_TRUE(log.Contains("song.ogg cannot be decoded"));
  source->Stop();
  Frames(1);
  EXPECT_EQ(mixer.ChannelsInUse(), 0);
  world.RemoveSystem(&mixer);
}

#ifdef CHALKBOARD_SOUND_DIR
// What the build made from the lists in assets/sounds: every clip is there and sensibly long,
// and the mixer decodes the Ogg music.
TEST_F(AudioTest, TheBuildMakesEveryListedClip) {
  AudioClipLibrary::SetFolders({CHALKBOARD_SOUND_DIR});
  const fs::path lists = fs::path(CHALKBOARD_ASSET_DIR) / "sounds";
  // The keys of a JSON object are the clip names: those of the object under `key` if one is given,
  // otherwise those of the top level.
  auto names = [&](const char* file, const char* key = nullptr) {
    nlohmann::json list = nlohmann::json::parse(std::ifstream(lists / file));
    std::vector<std::string> out;
    for (const auto& [name, value] : (key ? list[key] : list).items()) out.push_back(name);
    return out;
  };
  for (const std::string& name : names("voice.json", "clips")) {
    auto clip = AudioClipLibrary::Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length, 0.2) << name;
    EXPECT_LT(clip->length, 3) << name << ": a child waits for it";
  }
  for (const std::string& name : names("effects.json")) {
    auto clip = AudioClipLibrary::Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_LT(clip->length, 3) << name;
  }
  std::vector<std::string> tunes = names("music.json");
  ASSERT_FALSE(tunes.empty());
  for (const std::string& name : tunes) {
    auto clip = AudioClipLibrary::Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_NEAR(clip->length, 20, 0.5) << name;
  }

  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  AudioSystem mixer(AudioSystem::Output::Device);
  ASSERT_TRUE(mixer.HasDevice());
  world.RemoveSystem(&audio);
  world.AddSystem(&mixer);
  source->PlayOneShot(Clip(tunes.front().c_str()));
  Frames(1);
  // A tune that could not be decoded would take no channel, so a count of 1 shows that decoding
  // worked.
  EXPECT_EQ(mixer.ChannelsInUse(), 1) << (log.Lines().empty() ? "" : log.Lines().back());
  world.RemoveSystem(&mixer);
}
#endif

}  // namespace
