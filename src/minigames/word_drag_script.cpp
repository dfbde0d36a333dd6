/*
 * Lets words be dragged onto the shapes that share their names, with `stop` as the gate: a press
 * picks a word up only while it is false, the pick-up sets it, and it clears when the word is let
 * go or has settled with others still to place. The held word leaves the bar's hierarchy and
 * returns to it in both cases. Each placed word drops out of `words` together with its hint, and
 * the emptied list starts the ending, which leads to ResetMe. That refills both lists from the
 * copies Start took.
 */
#include "minigames/word_drag_script.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/instructions.h"
#include "core/interactable.h"
#include "core/sound_manager.h"
#include "flow/item_enabler.h"
#include "locations/location_script.h"
#include "locations/minigame_room.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/tween.h"

namespace cb {

namespace {
// The playground checklist's sand task.
constexpr int kSandTask = 1;
constexpr float kResetDelay = 1;

// Null both for an empty reference and for an object without a collider, so callers need only one
// check.
Collider* ColliderOf(const Ref<SceneObject>& o) {
  return o ? o->GetComponent<Collider>() : nullptr;
}
}  // namespace

void WordDragScript::Awake() { instance = this; }

void WordDragScript::OnDestroy() {
  // Another instance may have taken the pointer since Awake, and then it must stay.
  if (instance == this) instance = nullptr;
}

void WordDragScript::Start() {
  stop = true;
  // Placing words erases entries from both lists, so full copies are kept for the next round.
  wordsTemp = words;
  indicatorTemp = indicator;
}

void WordDragScript::Update() {
  if (GameManager::gamePaused) return;
  MinigameRoom::HandPointerTo(*this);
}

void WordDragScript::DragWord() {
  stop = false;
  if (title) Instructions::SayShown({title});
}

// With duplicate names the first match wins; empty entries are skipped.
int WordDragScript::AreaNamed(const std::string& name) const {
  for (std::size_t i = 0; i < areaToCollideWith.size(); ++i)
    if (areaToCollideWith[i] && areaToCollideWith[i]->name == name) return static_cast<int>(i);
  return -1;
}

void WordDragScript::SetLayer(SceneObject& word, const char* layer) {
  for (auto* r : word.GetComponentsInChildren<SpriteRenderer>(true)) r->sortingLayerName = layer;
}

void WordDragScript::ShowIndicator(std::size_t i, bool shown) {
  // The range check lets the hint list be shorter than the word list, or empty.
  if (i < indicator.size() && indicator[i]) indicator[i]->SetActive(shown);
}

void WordDragScript::OnTouchBegin() {
  location = MinigameRoom::PointerInWorld();
  if (stop) return;
  const Vec2 at{location.x, location.y};
  for (std::size_t i = 0; i < words.size(); ++i) {
    Collider* collider = ColliderOf(words[i]);
    // Where words overlap, the one earlier in the list is taken.
    if (!collider || !collider->BoundsContain(at)) continue;
    SceneObject& word = *words[i];
    selectedItem = &word;
    // The sibling index must be read before the word is detached, since BackIntoBar uses it to
    // restore the word's place among the children.
    index = word.transform.SiblingIndex();
    word.transform.SetParent(nullptr, true);
    stop = true;
    SoundManager::Play(tapSound);
    // The child hears the word it holds.
    if (int area = AreaNamed(word.name);
        area >= 0 && static_cast<std::size_t>(area) < shapeSounds.size())
      if (SoundManager::instance) SoundManager::instance->Say({shapeSounds[area]});
    ShowIndicator(i, true);
    SetLayer(word, "UIDrag_Layer");
    indicatorIndex = i;
    // `previousPosition` is the way home and stays fixed during the drag, while `lastPosition`
    // follows the word so that OnTouchMoved can tell whether it moved.
    previousPosition = lastPosition = word.transform.Position();
    return;
  }
}

void WordDragScript::OnTouchMoved() {
  SceneObject* word = selectedItem.Get();
  if (!word) return;
  const Vec3 pointer = MinigameRoom::PointerInWorld();
  word->transform.SetPosition({pointer.x, pointer.y, 0});
  const Vec3 now = word->transform.Position();
  const bool inBar = std::find(words.begin(), words.end(), selectedItem) != words.end();
  // A word that has not moved since the last check needs no new overlap test.
  if (now == lastPosition || !inBar) return;
  // The word settles as soon as it touches its own shape; the finger need not lift.
  Collider* held = word->GetComponent<Collider>();
  for (std::size_t i = 0; held && i < areaToCollideWith.size(); ++i) {
    Collider* area = ColliderOf(areaToCollideWith[i]);
    // Touching a shape with another name does nothing, and the drag goes on.
    if (area && area->BoundsIntersect(*held) && areaToCollideWith[i]->name == word->name) {
      Place(i);
      return;
    }
  }
  lastPosition = now;
}

void WordDragScript::Place(std::size_t area) {
  Ref<SceneObject> word = selectedItem;
  // With nothing selected, further moves and the finger's lift are ignored while the word glides,
  // so `stop` stays true until the tween ends.
  selectedItem = nullptr;
  ShowIndicator(indicatorIndex, false);
  SceneObject& shape = *areaToCollideWith[area];
  SceneObject* label = shape.ChildCount() > 0 ? shape.GetChild(0) : nullptr;
  // The word glides to where the label will appear, or to the shape's own position when it has no
  // child.
  const Vec3 onShape = label ? label->transform.Position() : shape.transform.Position();
  Tweens::Move(word->transform, onShape, GameManager::gameSpeed).OnComplete([this, word, area] {
    SceneObject& placed = *word;
    SceneObject& target = *areaToCollideWith[area];
    SetLayer(placed, "UI_Layer");
    if (area < shapeSounds.size() && SoundManager::instance)
      SoundManager::instance->Say({shapeSounds[area]});
    placed.SetActive(false);
    if (target.ChildCount() > 0) target.GetChild(0)->SetActive(true);
    // The hidden word goes back into the bar now, so that the ending can show it again with the
    // bar's other children.
    BackIntoBar(placed);
    SoundManager::Play(completeSound);
    MinigameRoom::PlayAt(completePS.Get(), target.transform.Position());
    // Words and hints are matched by position, so both lose the same entry. If the second of three
    // words is placed, entry 1 goes from each list and the third word and its hint both move to 1.
    // The shape and sound lists keep their entries, so `area` stays valid.
    words.erase(std::remove(words.begin(), words.end(), word), words.end());
    if (indicatorIndex < indicator.size())
      indicator.erase(indicator.begin() + static_cast<std::ptrdiff_t>(indicatorIndex));
    // After the last word `stop` is left true, so nothing can be picked up until DragWord opens
    // the next round.
    if (!words.empty()) {
      stop = false;
      return;
    }
    Tweens::Scale(Owner()->transform, 0, GameManager::gameSpeed).OnComplete([this] {
      // The placed words were hidden one by one; they are shown again while the bar has scale 0,
      // so they do not flash up.
      for (int i = 0; i < Owner()->ChildCount(); ++i) Owner()->GetChild(i)->SetActive(true);
      TaskComplete();
      Invoke("ResetMe", kResetDelay);
    });
  });
}

void WordDragScript::BackIntoBar(SceneObject& word) {
  // The world position is set while the word has no parent, and the sibling index last, because it
  // only counts once the word is among the bar's children.
  word.transform.SetPosition(previousPosition);
  word.transform.SetParent(&Owner()->transform, true);
  word.transform.SetSiblingIndex(index);
}

void WordDragScript::OnTouchEnded() {
  SceneObject* word = selectedItem.Get();
  // A lift after the word has settled ends here, which keeps the glide from being cut short by an
  // early `stop = false`.
  if (!word) return;
  ShowIndicator(indicatorIndex, false);
  SetLayer(*word, "UI_Layer");
  BackIntoBar(*word);
  if (SoundManager::instance) SoundManager::instance->StopLoop();
  selectedItem = nullptr;
  stop = false;
}

void WordDragScript::TaskComplete() { MinigameRoom::Celebrate(endSound, endPS.Get()); }

void WordDragScript::ResetMe() {
  words.clear();
  indicator.clear();
  // The sand shapes flatten away and their names go.
  for (const auto& area : areaToCollideWith) {
    if (!area) continue;
    // Only the height becomes 0; the width is kept.
    if (auto* sprite = area->GetComponent<SpriteRenderer>()) sprite->size = {sprite->size.x, 0};
    if (area->ChildCount() > 0) area->GetChild(0)->SetActive(false);
  }
  for (const auto& mold : molds)
    if (mold) mold->SendMessage("ResetMold");
  words = wordsTemp;
  indicator = indicatorTemp;
  // The tools are ready for a new round before the room is given back, and the room is given
  // back before the checklist ticks, so that the tick's own hold of the room gives back the
  // shovel too.
  if (shovel && shovel->ChildCount() > 0) shovel->GetChild(0)->SendMessage("ResetMoldCount");
  if (pail) pail->SendMessage("ResetPourCount");
  if (shovel)
    if (auto* interactable = shovel->GetComponent<Interactable>())
      interactable->isAllowToDrag = true;
  if (ItemEnabler::instance) ItemEnabler::instance->EnableInteractiveItems();
  // Later rounds reset the sandbox as well, but only the first one marks the game played through
  // and moves the checklist on.
  if (!MinigameRoom::IsPlayedThrough(*Owner())) {
    MinigameRoom::MarkPlayedThrough(*Owner());
    if (LocationScript::current) LocationScript::current->ShowNextIndicator(kSandTask);
  }
}

}  // namespace cb
