/*
 * Decides where a dragged character ends up when it is let go, and looks after its outfit, hands
 * and arm sorting. A drop enters at InteractedWith, which gives the colliders around the drop
 * point, then those below it, to WalkAreas; that either places the character or reports ground or
 * nothing. Nothing leads to ResetMyCharacter, which puts the character back at its pick-up
 * position and runs the drop once more, or returns it to the bar. Outfits put on through Wear go
 * into the key-value store, and RestoreOutfit reads them back at start.
 */
#include "core/character_manager.h"

#include <string_view>

#include "core/attacher_objects.h"
#include "core/character_bar_controller.h"
#include "core/item_mover.h"
#include "core/progress_keys.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/physics/layers.h"
#include "platform/render/sprite_mesh_renderer.h"
#include "platform/scene/tween.h"
#include "platform/storage/key_value_store.h"

namespace cb {

namespace {
constexpr const char* kCharacterLayer = "Character_Layer";
constexpr const char* kGroundTag = "Ground";
/// Below this height a character was picked up from the bar.
constexpr float kBarTop = -3.85f;

// Depth first: a child is tested before its own subtree, and that subtree before the next sibling.
// The root's own name is not tested.
SceneObject* FindDescendant(const SceneObject& root, std::string_view name) {
  for (int i = 0; i < root.ChildCount(); ++i) {
    SceneObject* child = root.GetChild(i);
    if (child->name == name) return child;
    if (SceneObject* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

void CharacterManager::Start() {
  Interactable::Start();
  if (AutoGetParts) {
    const char* arms[2] = {"LeftArm_3", "RightArm_3"};
    arrayOfHands.resize(2);
    for (int hand = 0; hand < 2; ++hand) {
      SceneObject* arm = FindDescendant(*Owner(), arms[hand]);
      arrayOfHands[static_cast<std::size_t>(hand)] =
          arm && arm->ChildCount() > 0 ? arm->GetChild(0) : nullptr;
    }
  }
  arrayOfBodyParts.clear();
  for (PlacingObjectData* area : Owner()->GetComponentsInChildren<PlacingObjectData>())
    if (area->Enabled()) arrayOfBodyParts.emplace_back(area);
  // The authored outfit is read first, so the numbers match what is shown when the store has
  // nothing usable.
  GetActiveDressNumber();
  GetActivePantNumber();
  RestoreOutfit();
}

// ---- the drop ------------------------------------------------------------------------------

void CharacterManager::InteractedWith() {
  // Set before any search, so the early return below leaves the hands and the own area switched on
  // too.
  Owner()->layer = Layers::kInteractableObject;
  isInCharacterBar = false;
  ShowHands(true);
  EnableOwnArea(true);
  // A character that may not change its pose just lands on the nearest ground.
  if (!isAllowToChangeAnimation) return DetectNearestGround(true);
  // Off a seat it stands; a seat's own clip sits it down again below.
  StandUp();
  // An area or the ground right around the drop point.
  Vec3 position = Owner()->transform.Position();
  Walk around = WalkAreas(CollidersAround(position, 0.15f), false);
  if (around == Walk::Placed) return;
  // Ground this close needs no move, only new sorting; ground found by the ray goes through
  // DetectNearestGround instead.
  if (around == Walk::Ground) return ChangeMySortingOrderAccordingToWorld();
  // Nothing around: an area or the ground straight below.
  Walk below = WalkAreas(CollidersBelow(position), true);
  if (below == Walk::Placed) return;
  if (below == Walk::Ground) return DetectNearestGround(false);
  Log("Character Resetting");
  ResetMyCharacter();
}

// Goes through the colliders in the order given and stops at the first area that takes the
// character. Ground is only remembered, so an area later in the list still wins: ground followed
// by an area with a free point gives Placed. A collider with PlacingObjectData does not count as
// ground, whatever its tag.
CharacterManager::Walk CharacterManager::WalkAreas(const std::vector<Collider*>& colliders,
                                                   bool byRay) {
  bool groundSeen = false;
  for (Collider* c : colliders) {
    auto* area = c->Owner()->GetComponent<PlacingObjectData>();
    if (!area) {
      if (c->Owner()->tag == kGroundTag) groundSeen = true;
      continue;
    }
    for (std::size_t e = 0; e < arrayOfAreasToCollideWith.size(); ++e) {
      if (arrayOfAreasToCollideWith[e].Get() != c) continue;
      Log(byRay ? "We raycasted and get an area with points or nor.."
                : "Object is dragged inside an area");
      if (area->arrayOfPoints.empty()) {
        PlaceInArea(*area, byRay);
        return Walk::Placed;
      }
      int p = FindNearestAvailableChildPointInArea(static_cast<int>(e));
      // A negative index means no free point, so the walk goes on to the next candidate.
      if (p < 0) continue;
      PlaceOnPoint(*area, *area->arrayOfPoints[static_cast<std::size_t>(p)]);
      return Walk::Placed;
    }
  }
  return groundSeen ? Walk::Ground : Walk::Nothing;
}

void CharacterManager::PlaceOnPoint(PlacingObjectData& area, SceneObject& point) {
  PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType,
                              area.myAudioSource.Get());
  FlyOntoPoint(area, point, true);
  // StandUp has already run in InteractedWith, so an area without a clip leaves the character
  // standing.
  if (area.clipToPlay.IsSet()) PlayOwnAnimation(area.clipToPlay);
  lastInteractedWithObject = area.Owner();
}

void CharacterManager::PlaceInArea(PlacingObjectData& area, bool byRay) {
  SettleUnder(area, *area.Owner());
  // Only a ray hit needs the glide: x is kept and y goes to the area's height. From (2, 3) over an
  // area at y -1 it ends at (2, -1).
  if (byRay) {
    Vec3 p = Owner()->transform.Position();
    Tweens::Move(Owner()->transform, {p.x, area.Owner()->transform.Position().y, 0}, 0.5f);
  }
  lastInteractedWithObject = area.Owner();
}

void CharacterManager::ChangeMySortingOrderAccordingToWorld() {
  SortByHeight(HighestNearbyCharacterOrder(2.0f, 0.1f));
}

void CharacterManager::StandUp() {
  if (auto* animator = Owner()->GetComponent<Animator>())
    animator->Play(animator->DefaultStateName());
}

// ---- going back ----------------------------------------------------------------------------

void CharacterManager::ResetMyCharacter() {
  Owner()->transform.SetRotation(originalRotation);
  Owner()->transform.SetLocalScale(originalScale);
  CharacterBarController* bar = CharacterBarController::instance;
  // The pick-up height tells where the character came from: -3 leads back into the room, -4 into
  // the bar. Without a bar controller the room branch is taken at any height.
  if (ItemMover::previousPosition.y > kBarTop || !bar) {
    Log("2");
    Owner()->transform.SetParent(nullptr, true);
    Owner()->transform.SetPosition(ItemMover::previousPosition);
    // The repeated drop may find nothing again and come back here. The flag lets that nested call
    // restore the position but not start another drop, so the recursion ends after one retry.
    if (!stopRecursion) {
      stopRecursion = true;
      InteractedWith();
    }
    stopRecursion = false;
    return;
  }
  Log("1");
  for (AttacherObjects* attacher : Owner()->GetComponentsInChildren<AttacherObjects>(true))
    attacher->ResetAttacherObject();
  bar->TakeIntoStandingPoint(*Owner());
  // InteractedWith cleared this flag at the start of the drop, so it has to be set again.
  isInCharacterBar = true;
  ChangeMySortingOrderAccordingToPlace(initSortingOrder, kCharacterLayer);
  float up = bar->CharacterScalingUpFactor;
  Owner()->transform.SetLocalScale({up, up, 1});
  Log("In Bar");
}

// Restores the bar flag, sorting and scale but, unlike ResetMyCharacter, does not move the
// character or touch its rotation. Without a bar controller the original x scale serves for both x
// and y.
void CharacterManager::ResetToCharacterBar() {
  isInCharacterBar = true;
  ChangeMySortingOrderAccordingToPlace(initSortingOrder, kCharacterLayer);
  float up = CharacterBarController::instance
                 ? CharacterBarController::instance->CharacterScalingUpFactor
                 : originalScale.x;
  Owner()->transform.SetLocalScale({up, up, 1});
}

// ---- hands ---------------------------------------------------------------------------------

SceneObject* CharacterManager::HeldObject(int hand) const {
  // An index out of range or a missing link in the chain from hand to point to object gives null.
  if (hand < 0 || hand >= static_cast<int>(arrayOfHands.size())) return nullptr;
  SceneObject* area = arrayOfHands[static_cast<std::size_t>(hand)].Get();
  if (!area || area->ChildCount() == 0) return nullptr;
  SceneObject* point = area->GetChild(0);
  return point->ChildCount() > 0 ? point->GetChild(0) : nullptr;
}

void CharacterManager::ShowHands(bool shown) {
  for (const auto& hand : arrayOfHands)
    if (hand) hand->SetActive(shown);
}

void CharacterManager::EnableOwnArea(bool on) {
  if (auto* area = Owner()->GetComponent<PlacingObjectData>()) area->SetEnabled(on);
}

void CharacterManager::ChangeLeftHandSorting(int orderNumber) {
  ChangeArmSorting("LeftArm_2", orderNumber);
}

void CharacterManager::ChangeRightHandSorting(int orderNumber) {
  ChangeArmSorting("RightArm_2", orderNumber);
}

void CharacterManager::ChangeArmSorting(const char* arm, int orderNumber) {
  // Both arms share this flag: once one event has passed, further ones for either arm are ignored
  // until ResetMyAnimatorEventValues runs.
  if (stopAnimationEvent) return;
  stopAnimationEvent = true;
  SceneObject* meshes = FindDescendant(*Owner(), "SpriteMeshes");
  SceneObject* armObject = meshes ? FindDescendant(*meshes, arm) : nullptr;
  auto* renderer = armObject ? armObject->GetComponent<SpriteMeshRenderer>() : nullptr;
  if (!renderer) return;
  // With orders from 3 to 9, an orderNumber of 1 gives 10 and every other value gives 2.
  renderer->sortingOrder =
      orderNumber == 1 ? GetHighestSortingOrder() + 1 : GetLowesetSortingOrder() - 1;
}

void CharacterManager::ResetMyAnimatorEventValues() { stopAnimationEvent = false; }

// ---- clothes -------------------------------------------------------------------------------

void CharacterManager::ShowOnly(std::vector<Ref<SceneObject>>& items, int index) {
  // Everything is hidden first, so an index outside the list leaves nothing shown.
  for (const auto& item : items)
    if (item) item->SetActive(false);
  if (index >= 0 && index < static_cast<int>(items.size()) &&
      items[static_cast<std::size_t>(index)])
    items[static_cast<std::size_t>(index)]->SetActive(true);
}

void CharacterManager::ChangeMyDressTo(int index) { ShowOnly(arrayOfDress, index); }

void CharacterManager::ChangeMyPantTo(int index) { ShowOnly(arrayOfPants, index); }

// The key is made from the object's name, so characters of the same name share a stored outfit.
// Index 2 is stored as 3, the offset that RestoreOutfit takes off again.
void CharacterManager::Wear(int index, bool trousers) {
  KeyValueStore& store = KeyValueStore::Current();
  if (trousers) {
    currentPantNumber = index;
    Log("currentPantNumber " + std::to_string(index));
    ChangeMyPantTo(index);
    store.SetInt(ProgressKeys::CharacterPants(Owner()->name), index + 1);
  } else {
    currentDressNumber = index;
    Log("currentDressNumber " + std::to_string(index));
    ChangeMyDressTo(index);
    store.SetInt(ProgressKeys::CharacterDress(Owner()->name), index + 1);
  }
}

void CharacterManager::RestoreOutfit() {
  const KeyValueStore& store = KeyValueStore::Current();
  // Stored one above the index, so that an absent key (0) keeps the authored outfit; a number
  // no outfit has is left alone too.
  const int dress = store.GetInt(ProgressKeys::CharacterDress(Owner()->name)) - 1;
  if (dress >= 0 && dress < static_cast<int>(arrayOfDress.size())) {
    currentDressNumber = dress;
    ChangeMyDressTo(dress);
  }
  const int pants = store.GetInt(ProgressKeys::CharacterPants(Owner()->name)) - 1;
  if (pants >= 0 && pants < static_cast<int>(arrayOfPants.size())) {
    currentPantNumber = pants;
    ChangeMyPantTo(pants);
  }
}

// With several items active the last one counts; with none active the caller's number is kept.
int CharacterManager::LastShown(const std::vector<Ref<SceneObject>>& items, int otherwise) {
  int shown = otherwise;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] && items[i]->ActiveSelf()) shown = static_cast<int>(i);
  return shown;
}

void CharacterManager::GetActiveDressNumber() {
  currentDressNumber = LastShown(arrayOfDress, currentDressNumber);
}

void CharacterManager::GetActivePantNumber() {
  currentPantNumber = LastShown(arrayOfPants, currentPantNumber);
}

}  // namespace cb
