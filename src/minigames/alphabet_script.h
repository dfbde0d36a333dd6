#pragma once
// The alphabet quiz that opens over the classroom: each question shows one letter and a set of
// pictures, and the child taps the picture whose word goes with the letter. A right tap makes
// the picture pulse and say its word, then the next set slides in; a wrong tap wobbles the
// picture and plays a "try again" voice. One right answer per set; after the last set the quiz
// celebrates and gives the room back, ticking its checklist task on the first finish.
//
// The quiz is a template object in the classroom; the room's entry clones it (keeping its name,
// the key of its played-through flag) and calls InitializeGame on the clone. The quiz reads the
// pointer itself, and only presses matter. Durations are seconds of scaled time.

#include <functional>
#include <vector>

#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/button.h"

namespace cb {

class AlphabetScript : public Behaviour {
 public:
  static inline AlphabetScript* instance = nullptr;

  /// The letter sprites. A sprite's name is the name of the picture(s) that answer it.
  std::vector<SpriteRef> alphabets;
  /// The question sets. A set's children are its pictures, each with a collider, an audio
  /// source (its spoken word) and a name. The sets wait off screen; on screen a set sits at
  /// local y 1 and leaves to local y 6.
  std::vector<Ref<SceneObject>> imageSet;
  /// Shows the current letter with its sprite renderer; named after the letter sprite.
  Ref<SceneObject> alphabetObject;
  /// Any hit on a picture.
  AudioClipRef tappingSound;
  /// The start and back buttons.
  AudioClipRef clickSound;
  AudioClipRef correctSound;
  AudioClipRef wrongSound;
  /// The voice after a wrong answer.
  AudioClipRef wrongVoiceSound;
  /// The finish.
  AudioClipRef endSound;
  /// Played at the picture of a right answer.
  Ref<ParticleEffect> correctPS;
  /// Played at the finish.
  Ref<ParticleEffect> endPS;
  /// Leaves the quiz; usable only once the quiz has been played through.
  Ref<Button> backButton;
  /// The start pop-up: child 1's child 0 shows startingPopTextImage; child 2 is the start
  /// button.
  Ref<SceneObject> startingPop;
  SpriteRef startingPopTextImage;
  /// The classroom checklist task ticked by the first finish.
  int taskNumber = 1;
  /// The letters' spoken names, entry i for alphabets[i]; a letter says its name as it appears
  /// (an entry may be left empty).
  std::vector<AudioClipRef> alphabetSounds;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// From the room's entry: sounds follow the setting, the sets are shuffled, the first
  /// question is chosen and the start pop-up opens.
  void InitializeGame();
  /// The start button: the pop-up closes and the first set comes in.
  void StartGame();
  /// The back button: the quiz ends where it is.
  void BackButtonPressed();
  /// A second after a right answer: the answered set leaves and the next comes in, or the quiz
  /// is finished.
  void UpdateArray();

  CB_REFLECT(AlphabetScript) {
    r.Field("alphabets", &AlphabetScript::alphabets);
    r.Field("imageSet", &AlphabetScript::imageSet).Required();
    r.Field("alphabetObject", &AlphabetScript::alphabetObject);
    r.Field("tappingSound", &AlphabetScript::tappingSound);
    r.Field("clickSound", &AlphabetScript::clickSound);
    r.Field("correctSound", &AlphabetScript::correctSound);
    r.Field("wrongSound", &AlphabetScript::wrongSound);
    r.Field("wrongVoiceSound", &AlphabetScript::wrongVoiceSound);
    r.Field("endSound", &AlphabetScript::endSound);
    r.Field("correctPS", &AlphabetScript::correctPS);
    r.Field("endPS", &AlphabetScript::endPS);
    r.Field("backButton", &AlphabetScript::backButton);
    r.Field("startingPop", &AlphabetScript::startingPop);
    r.Field("startingPopTextImage", &AlphabetScript::startingPopTextImage);
    r.Field("taskNumber", &AlphabetScript::taskNumber);
    r.Field("alphabetSounds", &AlphabetScript::alphabetSounds);
    r.Method("InitializeGame", &AlphabetScript::InitializeGame);
    r.Method("StartGame", &AlphabetScript::StartGame);
    r.Method("BackButtonPressed", &AlphabetScript::BackButtonPressed);
    r.Method("UpdateArray", &AlphabetScript::UpdateArray);
  }

 private:
  /// A press: the first picture of the set under the pointer is the answer.
  void OnTouchBegin();
  /// Every sound of the quiz at full volume with sound on, silent with sound off.
  void CheckForSounds();
  /// The sets in a uniformly random order.
  void ShufflePuzzle();
  /// The finish: end sound, end effect and a cheer.
  void TaskComplete();
  /// Gives the room back and destroys the quiz.
  Routine GoBack();

  void RightAnswer(SceneObject& picture);
  void WrongAnswer(SceneObject& picture);
  /// The pictures of set 0 become the pictures to tap, and one of those that have a letter
  /// sprite is asked.
  void BuildQuestion();
  /// Set 0 slides in, then the letter fades in and speaks; then `done`.
  void BringInSet(std::function<void()> done);
  /// Moves `set` to local y `y` (keeping its x) over gameSpeed.
  static Tween MoveSet(SceneObject& set, float y);
  Tween FadeLetter(float alpha);
  /// The end of an animation opens the quiz to touches again, unless the quiz is on its way
  /// out.
  void Unlock();
  bool IsPlayedThrough() const;

  bool stop = true;
  /// The pointer in world units, z = 0.
  Vec3 location;
  std::vector<Ref<SceneObject>> imageToTap;
  /// For each picture of the set that has a letter sprite of its name, that sprite's index in
  /// alphabets.
  std::vector<int> objectIndex;
  /// The set on screen.
  Ref<SceneObject> previousObject;
  /// The letter being asked (an index into alphabets), -1 before the first question.
  int askedLetter = -1;
  /// The way back to the room has begun: nothing opens the quiz to touches again.
  bool leaving = false;
};

}  // namespace cb
