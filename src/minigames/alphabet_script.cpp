/*
 * Runs the quiz as a chain of tweens whose callbacks start the next step. InitializeGame has to
 * come before StartGame, since it shuffles imageSet and builds the question from its front set,
 * which StartGame then slides in. A tap that hits a picture sets `stop`; a wrong answer ends in
 * Unlock, a right one in UpdateArray, which drops the front set and builds the next question. When
 * no set is left, or the back button is pressed, GoBack closes the quiz.
 */
#include "minigames/alphabet_script.h"

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "flow/flow_tweens.h"
#include "flow/item_enabler.h"
#include "flow/screen_fader.h"
#include "locations/classroom_script.h"
#include "locations/minigame_room.h"
#include "platform/audio/audio_source.h"
#include "platform/base/random.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/tween.h"

namespace cb {

namespace {
/// Where a set rests on screen and where it goes to leave, in its parent's units.
constexpr float kOnScreenY = 1;
constexpr float kOutOfViewY = 6;

/// The quick steps of the answer animations.
float AnswerStep() { return GameManager::gameSpeed - 0.35f; }
}  // namespace

void AlphabetScript::Awake() { instance = this; }

// Touches wait for the first set: Unlock clears this once its letter has faded in.
void AlphabetScript::Start() { stop = true; }

void AlphabetScript::Update() {
  if (GameManager::gamePaused) return;
  if (MinigameRoom::PollPointer() == MinigameRoom::PointerPhase::Began) OnTouchBegin();
}

void AlphabetScript::OnDestroy() {
  // A newer quiz may have taken over `instance`, and the end of an older one must not clear it.
  if (instance == this) instance = nullptr;
}

void AlphabetScript::InitializeGame() {
  CheckForSounds();
  // Shuffled before the question is built, or the letter would belong to a different set from the
  // one that slides in.
  ShufflePuzzle();
  BuildQuestion();
  if (startingPop) MinigameRoom::OpenStartingPop(*startingPop, startingPopTextImage);
}

void AlphabetScript::StartGame() {
  SoundManager::Play(clickSound);
  auto begin = [this] {
    // A game already finished once may be left at any time.
    if (IsPlayedThrough() && backButton) MinigameRoom::FadeInButton(*backButton);
    if (imageSet.empty()) return;
    previousObject = imageSet[0];
    BringInSet([this] { Unlock(); });
  };
  if (startingPop)
    MinigameRoom::CloseStartingPop(*startingPop, begin);
  else
    begin();
}

void AlphabetScript::BackButtonPressed() {
  SoundManager::Play(clickSound);
  stop = true;
  // A tween still running may yet end in Unlock, which does nothing once this is set.
  leaving = true;
  // Has to come before GoBack is started, or it would stop that routine too.
  StopAllRoutines();
  if (backButton) MinigameRoom::FadeOutButton(*backButton);
  StartRoutine(GoBack());
}

void AlphabetScript::UpdateArray() {
  if (imageSet.empty()) return;
  // Keeps hold of the answered set, which the erase takes out of imageSet but which still has to
  // slide away.
  previousObject = imageSet[0];
  imageSet.erase(imageSet.begin());
  if (imageSet.empty()) {
    if (backButton) MinigameRoom::HideButton(*backButton);
    TaskComplete();
    StartRoutine(GoBack());
    return;
  }
  MoveSet(*previousObject, kOutOfViewY).Then([this] { return FadeLetter(0); }).OnComplete([this] {
    BuildQuestion();
    BringInSet([this] {
      // The tap that answered switched the button off; it returns with the next set if the quiz
      // was finished before.
      if (IsPlayedThrough() && backButton) backButton->interactable = true;
      Unlock();
    });
  });
}

void AlphabetScript::OnTouchBegin() {
  location = MinigameRoom::PointerInWorld();
  if (stop || imageToTap.empty()) return;
  SceneObject* answer = nullptr;
  for (const Ref<SceneObject>& picture : imageToTap) {
    const Collider* collider = picture ? picture->GetComponent<Collider>() : nullptr;
    if (collider && collider->BoundsContain(location.xy())) {
      answer = picture.Get();
      break;
    }
  }
  // A tap beside the pictures changes nothing and leaves the quiz open.
  if (!answer) return;
  // Closed before the animation starts, so that a second tap cannot begin another answer.
  stop = true;
  SoundManager::Play(tappingSound);
  if (backButton) backButton->interactable = false;
  // Names are compared, not objects, so two pictures with the letter's name are both right.
  if (alphabetObject && answer->name == alphabetObject->name)
    RightAnswer(*answer);
  else
    WrongAnswer(*answer);
}

void AlphabetScript::RightAnswer(SceneObject& picture) {
  SoundManager::Play(correctSound);
  MinigameRoom::PlayAt(correctPS.Get(), picture.transform.Position());
  Transform& t = picture.transform;
  const float step = AnswerStep();
  // Two pulses in four steps: with a gameSpeed of 1 a step takes 0.65 seconds and the whole 2.6.
  Tweens::Scale(t, 1.25f, step)
      .Then([&t, step] { return Tweens::Scale(t, 1.0f, step); })
      .Then([&t, step] { return Tweens::Scale(t, 1.25f, step); })
      .Then([&t, step] { return Tweens::Scale(t, 1.0f, step); })
      .OnComplete([this, &picture] {
        if (auto* word = picture.GetComponent<AudioSource>()) word->Play();
        Invoke("UpdateArray", 1);
      });
}

void AlphabetScript::WrongAnswer(SceneObject& picture) {
  SoundManager::Play(wrongSound);
  Transform& t = picture.transform;
  const float step = AnswerStep();
  Tweens::Rotate(t, {0, 0, -5}, step)
      .Then([this, &t, step] {
        // The voice waits for the first turn, one step after wrongSound.
        SoundManager::Play(wrongVoiceSound);
        return Tweens::Rotate(t, {0, 0, 5}, step);
      })
      .Then([&t, step] {
        return Tweens::Rotate(t, {0, 0, -5}, step);
      })
      .Then([&t, step] {
        return Tweens::Rotate(t, {0, 0, 5}, step);
      })
      .Then([&t, step] {
        return Tweens::Rotate(t, {0, 0, 0}, step);
      })
      .OnComplete([this] { Unlock(); });
}

void AlphabetScript::CheckForSounds() {
  const float volume = GameManager::soundState ? 1.0f : 0.0f;
  for (AudioSource* source : Owner()->GetComponentsInChildren<AudioSource>(true))
    source->volume = volume;
}

void AlphabetScript::ShufflePuzzle() {
  std::vector<Ref<SceneObject>> scratch;
  scratch.reserve(imageSet.size());
  while (!imageSet.empty()) {
    // The upper bound is the number of sets left, so each of them is equally likely: from A, B, C
    // a pick of 1 moves B over and leaves A, C for the next draw.
    const auto pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(imageSet.size())));
    scratch.push_back(imageSet[pick]);
    imageSet.erase(imageSet.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  imageSet = std::move(scratch);
}

void AlphabetScript::TaskComplete() { MinigameRoom::Celebrate(endSound, endPS.Get()); }

Routine AlphabetScript::GoBack() {
  // The room comes back behind a fade, its camera as it was.
  co_await ScreenFader::FadeThrough(MinigameRoom::RestoreCamera);
  if (GameManager::soundState) MinigameRoom::RestoreRoomSounds();
  // The first finish ticks the task; any later exit brings back the room's other hints,
  // which the play pop-up hid.
  if (!IsPlayedThrough()) {
    // Marked only after the check above, which would otherwise take the first finish for a later
    // one.
    MinigameRoom::MarkPlayedThrough(*Owner());
    if (ClassroomScript::instance) ClassroomScript::instance->ShowNextIndicator(taskNumber);
  } else if (ClassroomScript::instance) {
    ClassroomScript::instance->EnableMinigameIndicator();
  }
  // The room's objects answer touches again, and the game is gone.
  if (EnableDisableItems::instance) EnableDisableItems::instance->EnableInteractiveItems();
  World::Current().Destroy(Owner());
}

void AlphabetScript::BuildQuestion() {
  objectIndex.clear();
  imageToTap.clear();
  if (imageSet.empty() || !imageSet[0]) return;
  const SceneObject& set = *imageSet[0];
  for (int i = 0; i < set.ChildCount(); ++i) {
    SceneObject* picture = set.GetChild(i);
    imageToTap.emplace_back(picture);
    for (std::size_t letter = 0; letter < alphabets.size(); ++letter)
      if (alphabets[letter].name == picture->name) {
        // One entry per matching picture: pictures matching letters 4 and 7 beside one without a
        // letter give {4, 7}, and the draw below asks one of these two.
        objectIndex.push_back(static_cast<int>(letter));
        break;
      }
  }
  // A set whose pictures have no letter keeps the letter it had.
  if (objectIndex.empty()) return;
  askedLetter =
      objectIndex[static_cast<std::size_t>(Random::Range(0, static_cast<int>(objectIndex.size())))];
  if (!alphabetObject) return;
  const SpriteRef& letter = alphabets[static_cast<std::size_t>(askedLetter)];
  if (auto* renderer = alphabetObject->GetComponent<SpriteRenderer>()) renderer->sprite = letter;
  // OnTouchBegin compares a picture's name with this one to judge the answer.
  alphabetObject->name = letter.name;
}

void AlphabetScript::BringInSet(std::function<void()> done) {
  // With no set to show, `done` is not called.
  if (imageSet.empty() || !imageSet[0]) return;
  MoveSet(*imageSet[0], kOnScreenY)
      .Then([this] {
        // alphabetSounds may be shorter than alphabets; a letter without an entry appears
        // silently.
        if (askedLetter >= 0 && static_cast<std::size_t>(askedLetter) < alphabetSounds.size())
          SoundManager::Play(alphabetSounds[static_cast<std::size_t>(askedLetter)]);
        return FadeLetter(1);
      })
      .OnComplete(std::move(done));
}

Tween AlphabetScript::MoveSet(SceneObject& set, float y) {
  // The set keeps its own place across; only its height changes.
  Transform& t = set.transform;
  return Tweens::LocalMove(t, {t.LocalPosition().x, y, 0}, GameManager::gameSpeed);
}

Tween AlphabetScript::FadeLetter(float alpha) {
  SpriteRenderer* renderer =
      alphabetObject ? alphabetObject->GetComponent<SpriteRenderer>() : nullptr;
  // Without a letter to fade, a wait of the same length keeps the chain and its timing intact.
  if (!renderer) return Tweens::Wait(*Owner(), GameManager::gameSpeed);
  return FlowTweens::Fade(*renderer, alpha, GameManager::gameSpeed);
}

void AlphabetScript::Unlock() {
  if (!leaving) stop = false;
}

bool AlphabetScript::IsPlayedThrough() const { return MinigameRoom::IsPlayedThrough(*Owner()); }

}  // namespace cb
