#include "minigames/puzzle_script.h"

#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "core/instructions.h"
#include "core/sound_manager.h"
#include "flow/flow_tweens.h"
#include "flow/item_enabler.h"
#include "flow/screen_fader.h"
#include "locations/classroom_script.h"
#include "locations/minigame_room.h"
#include "platform/base/random.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/tween.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace cb {

namespace {

void SetActive(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void EnableCollider(SceneObject& object) {
  if (auto* collider = object.GetComponent<Collider>()) collider->SetEnabled(true);
}

/// The buttons at `children` of `popUp` usable or inert.
void SetButtons(SceneObject& popUp, std::initializer_list<int> children, bool usable) {
  for (int child : children)
    if (child < popUp.ChildCount())
      if (auto* button = popUp.GetChild(child)->GetComponent<Button>())
        button->interactable = usable;
}

/// The clock's text (on the timer or inside it).
Text* ClockOf(const Ref<SceneObject>& timer) {
  return timer ? timer->GetComponentInChildren<Text>(true) : nullptr;
}

bool Holds(const std::vector<Ref<SceneObject>>& list, const SceneObject& object) {
  return std::any_of(list.begin(), list.end(),
                     [&](const auto& entry) { return entry.Get() == &object; });
}

}  // namespace

void PuzzleScript::Awake() { instance = this; }

void PuzzleScript::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PuzzleScript::Update() {
  if (GameManager::gamePaused) return;
  MinigameRoom::HandPointerTo(*this);
}

void PuzzleScript::InitializeSelection() {
  // Played through before: the way back is open from the start.
  if (MinigameRoom::IsPlayedThrough(*Owner()) && backButton) MinigameRoom::ShowButton(*backButton);
  // The buttons and the title slide in; only then do the buttons answer.
  MinigameRoom::SlideInSelection(puzzleButtons, *puzzleSelectionTitle, [this] {
    for (const auto& button : puzzleButtons) EnableCollider(*button);
    stop = false;
  });
}

void PuzzleScript::OnTouchBegin() {
  location = MinigameRoom::PointerInWorld();
  if (stop) return;
  const Vec2 at{location.x, location.y};
  for (std::size_t i = 0; i < puzzleButtons.size(); ++i) {
    auto* collider = puzzleButtons[i]->GetComponent<Collider>();
    if (collider && collider->BoundsContain(at)) {
      ChooseButton(i);
      return;
    }
  }
  for (std::size_t slot = 0; slot < puzzleToDrag.size(); ++slot) {
    if (!puzzleToDrag[slot]) continue;
    auto* collider = puzzleToDrag[slot]->GetComponent<Collider>();
    if (collider && collider->BoundsContain(at)) {
      PickUp(slot);
      return;
    }
  }
}

void PuzzleScript::ChooseButton(std::size_t button) {
  // One choice at a time, answered with sparkles and a sound.
  stop = true;
  Transform& picked = puzzleButtons[button]->transform;
  MinigameRoom::PlayAt(selectionPS, picked.Position());
  SoundManager::Play(selectionSound);
  // The way back closes while the chosen puzzle opens.
  if (backButton) MinigameRoom::FadeOutButton(*backButton);
  // The button bounces, then the puzzle opens behind a fade.
  const float step = GameManager::gameSpeed - 0.15f;
  Tweens::Scale(picked, 1.05f, step)
      .Then([&picked, step] { return Tweens::Scale(picked, 0.9f, step); })
      .OnComplete([this, button] {
        puzzleNumber = button;
        StartRoutine(GoToGame());
      });
}

Routine PuzzleScript::GoToGame() {
  co_await ScreenFader::FadeThrough();
  InitializeGame();
}

void PuzzleScript::InitializeGame() {
  // A fresh clock for every game.
  index = 0;
  timeCount = 60;
  minute = maxMinute;
  isGameOver = false;
  if (Text* clock = ClockOf(timer)) clock->text = std::to_string(minute) + ":00";
  // Only the chosen puzzle and its bar are shown.
  SetActive(puzzleSelectionObject, false);
  SetActive(puzzleObject, true);
  SetActive(timer, true);
  SetActive(puzzles[puzzleNumber], true);
  SetActive(puzzleBarContent[puzzleNumber], true);
  for (int i = 0; i < puzzles[puzzleNumber]->ChildCount(); ++i)
    puzzlePieces.emplace_back(puzzles[puzzleNumber]->GetChild(i));
  for (int i = 0; i < puzzleBarContent[puzzleNumber]->ChildCount(); ++i)
    puzzleContainer.emplace_back(puzzleBarContent[puzzleNumber]->GetChild(i));
  ShufflePuzzle();
  // The bar holds only a few pieces at a time; the rest wait their turn.
  const std::size_t shown =
      std::min(puzzleContainer.size(), static_cast<std::size_t>(std::max(puzzleCount, 0)));
  puzzleToDrag.insert(puzzleToDrag.end(), puzzleContainer.begin(),
                      puzzleContainer.begin() + static_cast<std::ptrdiff_t>(shown));
  puzzleContainer.erase(puzzleContainer.begin(),
                        puzzleContainer.begin() + static_cast<std::ptrdiff_t>(shown));
  MinigameRoom::OpenStartingPop(*startingPop, startingPopTextImage);
}

void PuzzleScript::ShufflePuzzle() {
  std::vector<Ref<SceneObject>> shuffled;
  while (!puzzleContainer.empty()) {
    const int pick = Random::Range(0, static_cast<int>(puzzleContainer.size()));
    shuffled.push_back(puzzleContainer[static_cast<std::size_t>(pick)]);
    puzzleContainer.erase(puzzleContainer.begin() + pick);
  }
  puzzleContainer = std::move(shuffled);
}

void PuzzleScript::StartGame() {
  SoundManager::Play(clickSound);
  MinigameRoom::CloseStartingPop(*startingPop, [this] {
    // A game already finished once may be left at any time, while the pieces slide in.
    if (MinigameRoom::IsPlayedThrough(*Owner()) && backButton)
      MinigameRoom::FadeInButton(*backButton);
    SlideIntoBar(0);
  });
}

void PuzzleScript::SlideIntoBar(std::size_t slot) {
  if (slot >= puzzleToDrag.size() || slot >= initialPosition.size()) {
    BeginPlay();
    return;
  }
  Tweens::LocalMove(puzzleToDrag[slot]->transform, initialPosition[slot],
                    GameManager::gameSpeed - 0.4f)
      .OnComplete([this, slot] { SlideIntoBar(slot + 1); });
}

void PuzzleScript::BeginPlay() {
  // Once every piece is in the bar the child can pick them up, and the clock starts.
  EnableBarColliders();
  --minute;
  --timeCount;
  ShowClock();
  StartRoutine(StartTimer());
  stop = false;
}

Routine PuzzleScript::StartTimer() {
  // One tick at a time; stopping the routines halts the clock.
  for (;;) {
    co_await WaitSeconds{timerSpeed};
    --timeCount;
    ShowClock();
    // A minute ends at zero seconds; the last minute's end is the end of the game.
    if (timeCount == 0) {
      if (minute == 0) {
        TimeUp();
        co_return;
      }
      timeCount = 60;
      --minute;
    }
  }
}

void PuzzleScript::ShowClock() {
  Text* clock = ClockOf(timer);
  if (!clock) return;
  clock->text = std::to_string(minute) + (timeCount >= 10 ? ":" : ":0") + std::to_string(timeCount);
}

void PuzzleScript::PickUp(std::size_t slot) {
  SceneObject& piece = *puzzleToDrag[slot];
  stop = true;
  selectedItem = &piece;
  SoundManager::Play(tappingSound);
  // Carried by the game, at full size, not by the bar.
  piece.transform.SetParent(&Owner()->transform, true);
  piece.transform.SetLocalScale(Vec3::One());
  // Lifted out of the bar, it is drawn over everything and no longer clipped by the bar.
  for (auto* renderer : piece.GetComponentsInChildren<SpriteRenderer>(true))
    renderer->sortingLayerName = "Drag_Layer";
  if (auto* own = piece.GetComponent<SpriteRenderer>())
    own->maskInteraction = MaskInteraction::None;
  // Its slot and spot: a piece let go elsewhere goes back there, a placed one leaves a gap.
  index = slot;
  previousPosition = piece.transform.Position();
}

void PuzzleScript::OnTouchMoved() {
  if (!selectedItem) return;
  SceneObject& piece = *selectedItem;
  // The piece follows the finger, but stays inside the board.
  const Vec3 pointer = MinigameRoom::PointerInWorld();
  const Vec3 to{std::clamp(pointer.x, minX, maxX), std::clamp(pointer.y, minY, maxY), 0};
  piece.transform.SetPosition(to);
  // A piece that reaches its place snaps into it.
  if (to != lastPosition && Holds(puzzleToDrag, piece))
    if (SceneObject* slot = MatchingSlot(piece)) {
      Snap(piece, *slot);
      return;
    }
  lastPosition = to;
}

SceneObject* PuzzleScript::MatchingSlot(const SceneObject& piece) const {
  auto* pieceCollider = piece.GetComponent<Collider>();
  if (!pieceCollider) return nullptr;
  for (const auto& slot : puzzlePieces) {
    auto* slotCollider = slot->GetComponent<Collider>();
    if (slotCollider && slotCollider->BoundsIntersect(*pieceCollider) && slot->name == piece.name)
      return slot.Get();
  }
  return nullptr;
}

bool PuzzleScript::OverBoard(const SceneObject& piece) const {
  auto* pieceCollider = piece.GetComponent<Collider>();
  if (!pieceCollider) return false;
  return std::any_of(puzzlePieces.begin(), puzzlePieces.end(), [pieceCollider](const auto& slot) {
    Collider* slotCollider = slot ? slot->template GetComponent<Collider>() : nullptr;
    return slotCollider && slotCollider->BoundsIntersect(*pieceCollider);
  });
}

void PuzzleScript::Snap(SceneObject& piece, SceneObject& slot) {
  // The coming release finds nothing held, so touches stay locked until the bar has settled.
  selectedItem = nullptr;
  const float step = GameManager::gameSpeed - 0.15f;
  const Vec3 at = slot.transform.Position();
  Transform& moved = piece.transform;
  Ref<SceneObject> target = &slot;
  Tweens::Move(moved, {at.x, at.y + 0.5f, 0}, step)
      .Then([&moved, at, step] {
        return Tweens::Move(moved, {at.x, at.y, 0}, step);
      })
      .OnComplete([this, &piece, target] {
        if (target) Place(piece, *target);
      });
}

void PuzzleScript::Place(SceneObject& piece, SceneObject& slot) {
  MinigameRoom::PlayAt(correctPS, slot.transform.Position());
  SoundManager::Play(correctSound);
  if (auto* revealed = slot.GetComponent<SpriteRenderer>()) revealed->color = Color::White();
  piece.SetActive(false);
  // The clock may have run out while the piece slid home: the bar is gone then.
  if (isGameOver) return;
  puzzleToDrag[index] = nullptr;
  std::erase_if(puzzlePieces, [&](const auto& open) { return open.Get() == &slot; });
  if (!puzzlePieces.empty())
    UpdateArray();
  else
    PuzzleComplete();
}

void PuzzleScript::UpdateArray() {
  if (isGameOver) return;
  const float slide = GameManager::gameSpeed - 0.4f;
  // The last slot: refilled from the queue, or the bar becomes one slot shorter.
  if (puzzleToDrag.size() == index + 1) {
    puzzleToDrag.pop_back();
    if (!puzzleContainer.empty()) {
      Ref<SceneObject> newcomer = puzzleContainer.front();
      puzzleContainer.erase(puzzleContainer.begin());
      puzzleToDrag.push_back(newcomer);
      Tweens::LocalMove(newcomer->transform, initialPosition[index], slide).OnComplete([this] {
        stop = false;
      });
    } else {
      stop = false;
    }
    EnableBarColliders();
    return;
  }
  // The gap moves back one slot.
  if (!puzzleToDrag[index]) {
    puzzleToDrag[index] = puzzleToDrag[index + 1];
    Tweens::LocalMove(puzzleToDrag[index]->transform, initialPosition[index], slide)
        .OnComplete([this] {
          if (isGameOver) return;
          puzzleToDrag[index + 1] = nullptr;
          ++index;
          UpdateArray();
        });
    return;
  }
  stop = false;
}

void PuzzleScript::EnableBarColliders() {
  for (const auto& piece : puzzleToDrag)
    if (piece) EnableCollider(*piece);
}

void PuzzleScript::OnTouchEnded() {
  if (!selectedItem) return;
  if (OverBoard(*selectedItem)) SoundManager::Play(wrongSound);
  ReturnToBar(*selectedItem, true);
  if (SoundManager::instance) SoundManager::instance->StopLoop();
  selectedItem = nullptr;
  stop = false;
}

void PuzzleScript::ReturnToBar(SceneObject& piece, bool toRestingLayer) {
  if (toRestingLayer)
    for (auto* renderer : piece.GetComponentsInChildren<SpriteRenderer>(true))
      renderer->sortingLayerName = "Default_Layer";
  if (auto* own = piece.GetComponent<SpriteRenderer>())
    own->maskInteraction = MaskInteraction::VisibleInsideMask;
  piece.transform.SetPosition(previousPosition);
  piece.transform.SetParent(&puzzleBarContent[puzzleNumber]->transform, true);
  piece.transform.SetLocalScale(Vec3::One());
}

void PuzzleScript::PuzzleComplete() {
  StopAllRoutines();
  if (backButton) MinigameRoom::HideButton(*backButton);
  puzzleToDrag.clear();
  auto* whole = completePuzzleImage[puzzleNumber]->GetComponent<SpriteRenderer>();
  if (!whole) {
    TaskComplete();
    return;
  }
  FlowTweens::Fade(*whole, 1, GameManager::gameSpeed).OnComplete([this] { TaskComplete(); });
}

void PuzzleScript::TaskComplete() {
  MinigameRoom::Celebrate(endSound, endPS);
  StartRoutine(GoBack());
}

void PuzzleScript::TimeUp() {
  stop = true;
  // Its renderers stay on the layer they had; the bar's mask hides it again.
  if (selectedItem) {
    SceneObject& held = *selectedItem;
    selectedItem = nullptr;
    ReturnToBar(held, false);
  }
  SoundManager::Play(gameoverSound);
  Instructions::SayShown({gameoverPopUp});
  puzzleToDrag.clear();
  isGameOver = true;
  if (backButton) MinigameRoom::HideButton(*backButton);
  // The pop-up grows in; its buttons answer once it is fully shown.
  Ref<SceneObject> popUp = gameoverPopUp;
  Tweens::Scale(gameoverPopUp->transform, 1.0f, GameManager::gameSpeed).OnComplete([popUp] {
    if (popUp) SetButtons(*popUp, {2, 3}, true);
  });
}

void PuzzleScript::GameoverButtonPressed(bool condition) {
  SoundManager::Play(clickSound);
  SetButtons(*gameoverPopUp, {2, 3}, false);
  Tweens::Scale(gameoverPopUp->transform, 0.0f, GameManager::gameSpeed)
      .OnComplete([this, condition] { StartRoutine(condition ? BackToSelection() : GoBack()); });
}

void PuzzleScript::BackButtonPressed() {
  SoundManager::Play(clickSound);
  stop = true;
  StopAllRoutines();
  if (backButton) MinigameRoom::FadeOutButton(*backButton);
  StartRoutine(GoBack());
}

Routine PuzzleScript::GoBack() {
  // The room comes back behind a fade, its camera and sounds as they were.
  co_await ScreenFader::FadeThrough(MinigameRoom::RestoreCamera);
  MinigameRoom::RestoreRoomSounds();
  // Only a first finish in time ticks the classroom's task.
  if (isGameOver || MinigameRoom::IsPlayedThrough(*Owner())) {
    if (ClassroomScript::instance) ClassroomScript::instance->EnableMinigameIndicator();
  } else {
    MinigameRoom::MarkPlayedThrough(*Owner());
    if (ClassroomScript::instance) ClassroomScript::instance->ShowNextIndicator(taskNumber);
  }
  if (EnableDisableItems::instance) EnableDisableItems::instance->EnableInteractiveItems();
  World::Current().Destroy(Owner());
}

Routine PuzzleScript::BackToSelection() {
  co_await ScreenFader::FadeThrough();
  // The camera and the room's sounds stay with the puzzle.
  if (ClassroomScript::instance) ClassroomScript::instance->PuzzleNewGame();
  World::Current().Destroy(Owner());
}

}  // namespace cb
