// The alphabet quiz, opened from the classroom the way the room's entry opens it and played
// with the pointer frame by frame.

#include "minigames/alphabet_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "support/minigame_room.h"

namespace cb::testing {
namespace {

/// One step of the pulse and of the wobble.
constexpr float kStep = 0.15f;

/// A classroom reduced to what the quiz talks to (support/minigame_room.h), with the quiz's
/// template at (2, 45). No animation or sound system runs, so every effect played stays listed.
class AlphabetQuiz : public MinigameRoom {
 protected:
  AlphabetQuiz()
      : MinigameRoom({.room = "Classroom",
                      .tasks = {"PuzzleTask", "AlphabetTask", "PaintingTask"},
                      .indicators = {"PuzzleIndicator", "AlphabetIndicator", "PaintingIndicator"},
                      .prefab = "AlphabetObject",
                      .place = {2, 45, 0},
                      .entry = "alphabetLearning",
                      .seed = 11,
                      .animation = false,
                      .audio = false}) {}

  // The base room must stand first, because the bindings below use the room's controller and the
  // quiz template. If building it fails fatally, set-up returns here, and GoogleTest then skips
  // the test's body.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BuildRoom());
    // What the classroom scene's overrides do: the pop-up buttons call the room's controller.
    BindToClassroom("StartButton", "StartButtonPressed");
    BindToClassroom("BackButton", "BackButtonPressed");
    Frame();
  }

  // Adds a click call to a button of the template, not of an open quiz. It has to happen before
  // the quiz opens, so that the clone comes with it. The method is called by name on the object
  // that holds the room's controller.
  void BindToClassroom(const char* button, const char* method) {
    PersistentCall call;
    call.target = location->Owner();
    call.component = "ClassroomScript";
    call.method = method;
    SceneObject* b = FindBelow(*minigameTemplate, button);
    ASSERT_NE(b, nullptr) << button;
    b->GetComponent<Button>()->onClick.push_back(call);
  }
  // Looks only at objects that carry a Button, and gives the first one of that name or null. It
  // serves both the template and the open clone, depending on the root passed.
  static SceneObject* FindBelow(const SceneObject& root, std::string_view name) {
    for (Button* b : root.GetComponentsInChildren<Button>(true))
      if (b->Owner()->name == name) return b->Owner();
    return nullptr;
  }

  // The picture must be in the set on screen. For another name the assertion fails the test and
  // returns from this helper before anything is tapped.
  void TapPicture(const char* name) {
    SceneObject* picture = Picture(name);
    ASSERT_NE(picture, nullptr) << name;
    Tap(picture->transform.Position());
  }

  /// The tap in the room, the play pop-up's yes, and the entry's opening routine up to the
  /// start pop-up being open.
  void OpenQuiz() {
    GameManager::minigameName = "AlphabetObject";
    // Where the camera is to go back to on leaving: the finish test expects it at height 0 again,
    // after 45 in the quiz.
    GameManager::cameraPreviousPosition = {0, 0, -10};
    enabler->DisableInteractiveItems();
    location->DisableMinigameIndicator();
    entry->OpenGame();
    Wait(3.5f);
    ASSERT_NE(Quiz(), nullptr);
  }
  /// The start button, and the first set in with its letter.
  void StartQuiz() {
    TapButton(*StartButton());
    // The first test splits the same 1.6 seconds: after 1.1 a tap is still ignored, and after 0.5
    // more the letter is fully shown. Tests can tap pictures as soon as this returns.
    Wait(1.6f);
  }
  /// The quiz on the camera's view: the template's clone, the one active object of its name.
  SceneObject* Quiz() const { return world.Find("AlphabetObject"); }
  // Needs an open quiz, since Quiz() is null once the exit has ended. It is looked up afresh on
  // each call, so it follows the clone when a test opens the quiz several times.
  AlphabetScript* Script() const { return Quiz()->GetComponent<AlphabetScript>(); }
  // The front of the list is the set on screen. An answered set leaves the list, five becoming
  // four, so a test that still needs it must keep the pointer before the next set comes.
  SceneObject* CurrentSet() const { return Script()->imageSet.front().Get(); }
  SceneObject* Picture(std::string_view name) const {
    SceneObject* set = CurrentSet();
    for (int i = 0; i < set->ChildCount(); ++i)
      if (set->GetChild(i)->name == name) return set->GetChild(i);
    return nullptr;
  }
  // The letter object bears the name of the picture that answers it, such as "Apple" for A.
  // Comparing names is therefore enough to tell right pictures from wrong ones.
  std::string AskedLetter() const { return Script()->alphabetObject->name; }
  /// A picture of the set on screen that does not answer the letter.
  std::string WrongPicture() const {
    SceneObject* set = CurrentSet();
    for (int i = 0; i < set->ChildCount(); ++i)
      if (set->GetChild(i)->name != AskedLetter()) return set->GetChild(i)->name;
    return {};
  }
  Button* StartButton() const { return FindBelow(*Quiz(), "StartButton")->GetComponent<Button>(); }
  Button* BackButton() const { return Script()->backButton.Get(); }
  float BackButtonAlpha() const { return BackButton()->Owner()->GetComponent<Image>()->color.a; }
  /// The effects played so far, oldest first (no mixer runs, so nothing ends).
  std::vector<std::string> Effects() const {
    std::vector<std::string> names;
    for (const auto& s : SoundManager::instance->effectSource->Sounding()) names.push_back(s.clip);
    return names;
  }
  // As effects stay listed, this means played at some time since the source was last stopped. It
  // cannot show that a clip played a second time; for that, compare the number of effects.
  bool Played(std::string_view clip) const {
    auto effects = Effects();
    return std::find(effects.begin(), effects.end(), clip) != effects.end();
  }
  // Brings an angle above 180 to its negative equal, so a tilt of 355 degrees reads as -5 and can
  // be compared with the wobble's signed values.
  float Turn(const SceneObject& picture) const {
    float z = picture.transform.EulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
  /// Answers the set on screen right and waits for the next set (or the finish) to settle.
  void AnswerRight() {
    TapPicture(AskedLetter().c_str());
    // The pulse takes 4 * 0.15 = 0.6 seconds and the word 1. Four half seconds follow for the
    // change of sets, and 0.1 to spare: 3.7 in all.
    Wait(4 * kStep + 1 + 4 * 0.5f + 0.1f);
  }
};

TEST_F(AlphabetQuiz, TheFirstSetComesInOnTheTemplateWithAnAnswerableLetter) {
  OpenQuiz();
  EXPECT_EQ(camera->Owner()->transform.Position().y, 45);
  EXPECT_NEAR(camera->Aspect(), 85.0f / 48.0f, 1e-5f);
  EXPECT_TRUE(StartButton()->interactable);
  TapButton(*StartButton());
  EXPECT_TRUE(Played("click"));
  EXPECT_FALSE(StartButton()->interactable);
  Wait(1.1f);
  TapPicture(WrongPicture().c_str());
  EXPECT_FALSE(Played("pop")) << "locked until the letter has appeared";
  Wait(0.5f);
  EXPECT_EQ(Script()->imageSet.size(), 5u);
  SceneObject* set = CurrentSet();
  EXPECT_NEAR(set->transform.LocalPosition().y, 1, 1e-4f);
  // The x of 2 is that of the template's place.
  EXPECT_NEAR(set->transform.Position().x, 2, 1e-4f) << "in the middle of the quiz";
  EXPECT_NE(Picture(AskedLetter()), nullptr);
  EXPECT_EQ(Script()->alphabetObject->GetComponent<SpriteRenderer>()->sprite.name, AskedLetter());
  EXPECT_NEAR(Script()->alphabetObject->GetComponent<SpriteRenderer>()->color.a, 1, 1e-4f);
  // Only the first character counts, in lower case: for "Apple" the clip is "letter_a".
  EXPECT_TRUE(Played("letter_" + std::string(1, static_cast<char>(std::tolower(AskedLetter()[0])))))
      << "the letter says its name as it appears";
  EXPECT_FALSE(BackButton()->interactable) << "the first play can only be finished";
  EXPECT_EQ(BackButtonAlpha(), 0);
}

TEST_F(AlphabetQuiz, ARightAnswerPulsesSaysTheWordAndBringsTheNextSetASecondLater) {
  OpenQuiz();
  StartQuiz();
  // Kept now, because CurrentSet() gives another set once this one has gone.
  SceneObject* answered = CurrentSet();
  SceneObject* picture = Picture(AskedLetter());
  TapPicture(AskedLetter().c_str());
  EXPECT_TRUE(Played("pop"));
  EXPECT_TRUE(Played("chime"));
  EXPECT_GT(picture->transform.LocalScale().x, 1.05f);
  auto* word = picture->GetComponent<AudioSource>();
  // The word waits for the pulse to end, four steps after the tap.
  EXPECT_FALSE(word->IsPlaying());
  Wait(4 * kStep);
  EXPECT_NEAR(picture->transform.LocalScale().x, 1, 1e-4f);
  EXPECT_TRUE(word->IsPlaying());
  EXPECT_TRUE(word->clip.name.starts_with("word_")) << word->clip.name;
  Wait(0.9f);
  EXPECT_EQ(CurrentSet(), answered) << "the word is heard for a second first";
  // The first 0.2 carries the time from 0.9 past the full second; the other 0.5 lets the answered
  // set leave.
  Wait(0.2f + 0.5f);
  EXPECT_NEAR(answered->transform.LocalPosition().y, 6, 1e-4f) << "out of view";
  EXPECT_NE(CurrentSet(), answered);
  EXPECT_EQ(Script()->imageSet.size(), 4u);
  Wait(1.6f);
  EXPECT_NEAR(CurrentSet()->transform.LocalPosition().y, 1, 1e-4f);
  EXPECT_NE(Picture(AskedLetter()), nullptr) << "the new letter belongs to the new set";
  TapPicture(WrongPicture().c_str());
  EXPECT_TRUE(Played("boing")) << "open to touches again";
}

TEST_F(AlphabetQuiz, AWrongAnswerWobblesSaysTryAgainAndKeepsTheBackButtonInert) {
  // A stored 1 under the quiz's own name marks it as finished before, which is what lets the back
  // button work during play.
  store.SetInt("AlphabetObject", 1);
  OpenQuiz();
  StartQuiz();
  ASSERT_TRUE(BackButton()->interactable) << "a later play can be left";
  const std::string wrong = WrongPicture(), letter = AskedLetter();
  SceneObject* picture = Picture(wrong);
  TapPicture(wrong.c_str());
  EXPECT_TRUE(Played("boing"));
  EXPECT_FALSE(Played("say_try_again")) << "the voice follows the first tilt";
  EXPECT_FALSE(BackButton()->interactable);
  // The first sample falls just short of one step after the tap and the others follow a step
  // apart, so each reads the tilt its step reaches: -5, 5, -5, 5 and upright at last.
  Wait(kStep - 2 * kFrame);
  std::vector<float> turns{Turn(*picture)};
  for (int i = 0; i < 4; ++i) {
    Wait(kStep);
    turns.push_back(Turn(*picture));
  }
  const std::vector<float> wobble{-5, 5, -5, 5, 0};
  for (std::size_t i = 0; i < wobble.size(); ++i) EXPECT_NEAR(turns[i], wobble[i], 0.01f) << i;
  EXPECT_TRUE(Played("say_try_again"));
  EXPECT_EQ(AskedLetter(), letter) << "the question waits for a right answer";
  EXPECT_FALSE(BackButton()->interactable) << "until the next right answer";

  // "boing" is already listed from the first wrong tap, so only a longer list proves that this tap
  // was heard.
  const auto before = Effects().size();
  TapPicture(wrong.c_str());
  EXPECT_GT(Effects().size(), before) << "touches are open again after the wobble";
  Wait(5 * kStep);
  AnswerRight();
  EXPECT_TRUE(BackButton()->interactable) << "back once the next set is in";
}

TEST_F(AlphabetQuiz, APressOutsideEveryPictureDoesNothing) {
  store.SetInt("AlphabetObject", 1);
  OpenQuiz();
  StartQuiz();
  const auto before = Effects();
  for (Vec3 offset : {Vec3{0, 2.45f, 0}, Vec3{-7.5f, -4, 0}, Vec3{2.5f, -2, 0}}) {
    SCOPED_TRACE(offset.x);
    Tap(Quiz()->transform.Position() + offset);
    EXPECT_EQ(Effects(), before);
    EXPECT_TRUE(BackButton()->interactable);
  }
  TapPicture(AskedLetter().c_str());
  EXPECT_TRUE(Played("chime")) << "nothing was locked";
}

TEST_F(AlphabetQuiz, OnlyPicturesWithALetterAreAskedAndEveryPictureWithTheLetterIsRight) {
  // One set: the apple, a ball without a letter, and a cat renamed to answer "A" too.
  auto* quiz = minigameTemplate->GetComponent<AlphabetScript>();
  // The template itself is changed, before any opening, so each pass below gets a clone with this
  // single set and "Apple" as the only letter to ask.
  SceneObject* set = quiz->imageSet[0].Get();
  quiz->imageSet.resize(1);
  std::erase_if(quiz->alphabets, [](const SpriteRef& s) { return s.name != "Apple"; });
  set->GetChild(2)->name = "Apple";
  struct Case {
    int child;
    bool right;
  };
  for (Case c : {Case{1, false}, Case{0, true}, Case{2, true}}) {
    SCOPED_TRACE(c.child);
    store.SetInt("AlphabetObject", 1);
    OpenQuiz();
    StartQuiz();
    EXPECT_EQ(AskedLetter(), "Apple");
    Tap(CurrentSet()->GetChild(c.child)->transform.Position());
    EXPECT_EQ(Played("chime"), c.right);
    EXPECT_EQ(Played("boing"), !c.right);
    // A wrong answer leaves the question open. Once the wobble is over, the apple is tapped so
    // that this pass ends with the finish too.
    if (!c.right) {
      Wait(5 * kStep);
      Tap(CurrentSet()->GetChild(0)->transform.Position());
    }
    Wait(4 * kStep + 1.1f);
    EXPECT_TRUE(Played("fanfare")) << "the only set was answered";
    Wait(3.5f);
    EXPECT_EQ(Quiz(), nullptr);
    // Empties the list of effects; otherwise the "boing" of the first pass would still count as
    // played in the next two.
    SoundManager::instance->effectSource->Stop();
  }
}

TEST_F(AlphabetQuiz, TheVoicesFollowTheSoundSettingAndTheExitRestoresTheRoomOnlyWithSoundOn) {
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn);
    GameManager::soundState = soundOn;
    store.SetInt("AlphabetObject", 1);
    // Set anew in each pass, so that the 0 after opening can only come from the entry.
    radio->volume = 1;
    OpenQuiz();
    EXPECT_EQ(radio->volume, 0) << "the entry silences the room";
    for (AudioSource* voice : Quiz()->GetComponentsInChildren<AudioSource>(true))
      EXPECT_EQ(voice->volume, soundOn ? 1 : 0) << voice->Owner()->name;
    StartQuiz();
    TapButton(*BackButton());
    Wait(3.5f);
    ASSERT_EQ(Quiz(), nullptr);
    EXPECT_EQ(radio->volume, soundOn ? 1 : 0);
  }
}

TEST_F(AlphabetQuiz, TheFirstFinishTicksTheTaskAndGivesTheRoomBack) {
  OpenQuiz();
  StartQuiz();
  // Four of the five sets. The last is tapped by hand, because no set follows it and the checks
  // must come just after the finish begins, before the way back to the room.
  for (int set = 0; set < 4; ++set) AnswerRight();
  ASSERT_EQ(Script()->imageSet.size(), 1u);
  TapPicture(AskedLetter().c_str());
  Wait(4 * kStep + 1.05f);
  EXPECT_TRUE(Played("fanfare"));
  const auto effects = Effects();
  EXPECT_TRUE(effects.back().starts_with("cheer_")) << effects.back();
  EXPECT_FALSE(BackButton()->interactable);
  EXPECT_EQ(BackButtonAlpha(), 0);
  EXPECT_TRUE(Script()->endPS->IsPlaying());
  EXPECT_EQ(store.GetInt("AlphabetTask"), 0) << "ticked on the way back";
  EXPECT_FALSE(desk->GetComponent<Collider>()->Enabled());
  Wait(3.5f);
  EXPECT_EQ(Quiz(), nullptr);
  // Find sees only active objects, so the inactive template needs the other search.
  EXPECT_NE(world.FindIncludingInactive("AlphabetObject"), nullptr) << "the template stays";
  EXPECT_EQ(store.GetInt("AlphabetObject"), 1);
  EXPECT_EQ(store.GetInt("AlphabetTask"), 1);
  EXPECT_EQ(store.GetInt("AlphabetIndicator"), 1);
  EXPECT_EQ(store.GetInt("PuzzleTask"), 0);
  EXPECT_EQ(camera->Owner()->transform.Position().y, 0);
  EXPECT_EQ(camera->forcedAspect, 0) << "the room's own aspect";
  EXPECT_TRUE(desk->GetComponent<Collider>()->Enabled());
}

TEST_F(AlphabetQuiz, ALaterPlayCanBeLeftWithTheBackButtonWithoutATick) {
  store.SetInt("AlphabetObject", 1);
  OpenQuiz();
  TapButton(*StartButton());
  // At 1.1 seconds the pictures are still locked, so a later play can be left before the first
  // question can be answered.
  Wait(0.5f + 0.5f + 0.1f);
  ASSERT_TRUE(BackButton()->interactable) << "faded in while the set comes in";
  EXPECT_EQ(BackButtonAlpha(), 1);
  TapButton(*BackButton());
  EXPECT_TRUE(Played("click"));
  Wait(0.5f);
  EXPECT_EQ(BackButtonAlpha(), 0);
  // The right picture is tapped on purpose: were touches open, it would chime.
  TapPicture(AskedLetter().c_str());
  EXPECT_FALSE(Played("chime")) << "nothing opens the quiz again on its way out";
  Wait(3);
  EXPECT_EQ(Quiz(), nullptr);
  // Leaving is not finishing: the task stays unticked although the quiz itself is stored as
  // played.
  EXPECT_EQ(store.GetInt("AlphabetTask"), 0);
  EXPECT_TRUE(world.FindIncludingInactive("PuzzleIndicator")->ActiveSelf())
      << "the room's hints come back";
  EXPECT_TRUE(desk->GetComponent<Collider>()->Enabled());
}

}  // namespace
}  // namespace cb::testing
