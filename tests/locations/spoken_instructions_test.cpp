// The real classroom says every instruction it shows, in the same words, as it shows it.

#include <string>
#include <vector>

#include "core/instructions.h"
#include "locations/classroom_fixture.h"
#include "minigames/alphabet_script.h"
#include "minigames/paint_script.h"
#include "minigames/puzzle_script.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_system.h"
#include "platform/render/sprite_library.h"

namespace cb::testing {
namespace {

// Plays the real classroom frame by frame, records which clips the voice source starts, and
// compares that record with the instructions on screen. The fixture adds its own audio system to
// the world, and Listen samples the voice after each frame it runs. Frames run by other helpers
// are not sampled, so Listen has to cover the stretch in which speech is expected. One test
// matches the shown texts to clips, and the others check the order of the clips and, with the
// sound off, their volume.
class SpokenClassroom : public Classroom {
 protected:
  void SetUp() override {
    Classroom::SetUp();
    world.AddSystem(&audio);
  }
  // The audio member is destroyed before the base fixture's members, so the world has to let go of
  // its pointer first.
  void TearDown() override {
    world.RemoveSystem(&audio);
    Classroom::TearDown();
  }

  AudioSource& Voice() const { return *SoundManager::instance->voiceSource; }
  /// Plays `seconds` on, noting each clip the voice starts in `heard` (with its volume).
  void Listen(float seconds) {
    // Adding a half before the cast rounds to the nearest frame, so a quotient just under a whole
    // number does not lose one.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) {
      Frame();
      const auto sounding = Voice().Sounding();
      if (sounding.empty()) {
        lastTime = -1;
        continue;
      }
      const auto& now = sounding.front();
      // A clip counts as started when its name differs from the last one noted or its position has
      // jumped back, say from 1.2 to 0.02, which means it began again. After heard is cleared, a
      // clip that is still sounding is noted once more.
      if (heard.empty() || heard.back() != now.clip || now.time < lastTime) {
        heard.push_back(now.clip);
        volumes.push_back(now.volume);
      }
      lastTime = now.time;
    }
  }

  std::vector<std::string> heard;
  // Grows in step with heard, holding the volume at the frame where the clip was noted. Clearing
  // heard alone ends that pairing.
  std::vector<float> volumes;
  double lastTime = -1;
  AudioSystem audio{AudioSystem::Output::Null};
};

const std::vector<std::string> kIntroThenRows = {"say_welcome_to_class",
                                                 "say_drag_and_drop_anything",
                                                 "say_finish_the_checklist",
                                                 "say_task_puzzle",
                                                 "say_task_abc",
                                                 "say_task_painting"};

TEST_F(SpokenClassroom, EveryInstructionItShowsHasItsClip) {
  Open(kClassroom);
  std::vector<std::string> shown;
  for (const auto& bubble : Script().textPops) shown.push_back(Instructions::WordsOn(*bubble));
  for (const auto& row : Script().checkListTask) shown.push_back(Instructions::WordsOn(*row));
  shown.push_back(Instructions::WordsOn(*Script().playPopUp));
  for (auto* puzzle : world.FindObjectsOfType<PuzzleScript>(true)) {
    shown.push_back(Instructions::WordsOn(*puzzle->puzzleSelectionTitle));
    shown.push_back(SpriteLibrary::WordsOf(puzzle->startingPopTextImage.name));
    shown.push_back(Instructions::WordsOn(*puzzle->gameoverPopUp));
  }
  for (auto* alphabet : world.FindObjectsOfType<AlphabetScript>(true))
    shown.push_back(SpriteLibrary::WordsOf(alphabet->startingPopTextImage.name));
  for (auto* paint : world.FindObjectsOfType<PaintScript>(true)) {
    shown.push_back(Instructions::WordsOn(*paint->paintSelectionTitle));
    shown.push_back(SpriteLibrary::WordsOf(paint->startingPopTextImage.name));
  }
  // Three bubbles, three rows and the play pop-up make 7; the puzzle adds 3, the alphabet 1 and
  // the painting 2. Without this count, a search that found no mini-game would let the loop below
  // pass with texts unchecked.
  ASSERT_EQ(shown.size(), 13u) << "the three mini-games are in the classroom";
  for (const std::string& text : shown) {
    const AudioClipRef clip = Instructions::ClipFor(text);
    EXPECT_TRUE(clip.IsSet()) << "no line of instructions.json says '" << text << "'";
    EXPECT_TRUE(ClipExists(clip.name)) << text;
  }
}

TEST_F(SpokenClassroom, TheIntroductionIsSaidBubbleByBubbleThenTheChecklistRowByRow) {
  Open(kClassroom);
  Listen(kChecklistLandedAfterIntro + 3);
  EXPECT_EQ(heard, kIntroThenRows);
}

TEST_F(SpokenClassroom, WithTheSoundOffTheVoiceSaysItSilently) {
  // Set before the scene opens, so the introduction's first clip already falls under the setting.
  GameManager::soundState = false;
  Open(kClassroom);
  Listen(kChecklistLandedAfterIntro + 3);
  EXPECT_EQ(heard, kIntroThenRows);
  EXPECT_EQ(volumes, std::vector<float>(kIntroThenRows.size(), 0.0f));
  EXPECT_EQ(volumes, std::vector<float>(kIntroThenRows.size(), 0.0f));
}

TEST_F(SpokenClassroom, TheChecklistOpenedByHandReadsItsRowsAgain) {
  const std::vector<std::string> rows = {"say_task_puzzle", "say_task_abc", "say_task_painting"};
  OpenAgain();
  Listen(kChecklistLanded);
  EXPECT_EQ(heard, rows);
  // Drops the reading made on arrival, so the next comparison covers just the one the button
  // starts.
  heard.clear();
  Tap("CheckListButton");
  Listen(2.5f);
  EXPECT_EQ(heard, rows);
}

TEST_F(SpokenClassroom, EachMinigameAsksAndItsYesSaysLetsPlayThenTheGameSaysWhatToDo) {
  const struct {
    const char* entry;
    std::vector<std::string> said;
  } cases[] = {
      {"puzzle", {"say_lets_play_question", "say_lets_play", "say_pick_a_picture"}},
      {"painting",
       {"say_lets_play_question", "say_lets_play", "say_lets_get_creative",
        "say_pick_a_picture_to_paint"}},
  };
  for (const auto& c : cases) {
    OpenAgain();
    // The extra two seconds let the checklist's rows be spoken before the record is cleared;
    // otherwise they would precede the question.
    Listen(kChecklistLanded + 2);
    heard.clear();
    TapInRoom(c.entry);
    // The question has to be sampled in at least one frame before the yes moves the voice on.
    Listen(0.6f);
    Tap("YesButton");
    Listen(6);
    EXPECT_EQ(heard, c.said) << c.entry;
  }
}

}  // namespace
}  // namespace cb::testing
