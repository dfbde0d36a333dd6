#pragma once
// A character (a pupil or a member of staff): a draggable body of sprite-mesh parts with two
// hands that hold objects and dresses and trousers to switch. It lives in the character bar
// until the child drags it into the room, and has its own drop resolution: it stands on the
// ground with depth sorting, sits in areas made for characters, or goes back where it came from.

#include <vector>

#include "core/interactable.h"
#include "core/placing_object_data.h"

namespace cb {

class CharacterManager : public Interactable {
 public:
  std::vector<Ref<SceneObject>> arrayOfDress;
  std::vector<Ref<SceneObject>> arrayOfPants;
  /// Index of the shown dress and trousers.
  int currentDressNumber = 0;
  int currentPantNumber = 0;
  /// At start, find the hands by the rig's arm names.
  bool AutoGetParts = false;
  /// Left hand (0) and right hand (1): placement areas whose first child is the hand's point.
  std::vector<Ref<SceneObject>> arrayOfHands{Ref<SceneObject>{}, Ref<SceneObject>{}};
  /// Every active placement area on the character, found at start.
  std::vector<Ref<PlacingObjectData>> arrayOfBodyParts;
  bool isInCharacterBar = true;
  bool isMale = false;
  bool isFemale = false;

  void Start() override;

  void InteractedWith() override;
  bool IsCharacter() const override { return true; }
  /// Depth by height, drawn over another character standing on the same spot.
  void ChangeMySortingOrderAccordingToWorld() override;
  void ChangeMyDressTo(int index);
  void ChangeMyPantTo(int index);
  /// Puts on dress `index` (trousers `index` when `trousers`) and keeps it on for later visits,
  /// in this room and the others: what a clothing item dropped on the character does.
  void Wear(int index, bool trousers);
  void GetActiveDressNumber();
  void GetActivePantNumber();
  /// A drop on nothing: back to where it was picked up, or into the bar if it came from there.
  void ResetMyCharacter();
  void ResetToCharacterBar();
  /// Animation events: the arm passes in front of (1) or behind the body.
  void ChangeLeftHandSorting(int orderNumber);
  void ChangeRightHandSorting(int orderNumber);
  void ResetMyAnimatorEventValues();

  /// The object held by hand `hand`, or null.
  SceneObject* HeldObject(int hand) const;
  /// Shows or hides both hands.
  void ShowHands(bool shown);
  /// Switches the character's own placement area component, if it has one.
  void EnableOwnArea(bool on);

  CB_REFLECT(CharacterManager) {
    Interactable::Reflect(r);
    r.Field("arrayOfDress", &CharacterManager::arrayOfDress);
    r.Field("arrayOfPants", &CharacterManager::arrayOfPants);
    r.Field("currentDressNumber", &CharacterManager::currentDressNumber);
    r.Field("currentPantNumber", &CharacterManager::currentPantNumber);
    r.Field("AutoGetParts", &CharacterManager::AutoGetParts);
    r.Field("arrayOfHands", &CharacterManager::arrayOfHands);
    r.Field("isInCharacterBar", &CharacterManager::isInCharacterBar);
    r.Field("isMale", &CharacterManager::isMale);
    r.Field("isFemale", &CharacterManager::isFemale);
    r.Method("ChangeMyDressTo", &CharacterManager::ChangeMyDressTo);
    r.Method("ChangeMyPantTo", &CharacterManager::ChangeMyPantTo);
    r.Method("ResetMyCharacter", &CharacterManager::ResetMyCharacter);
    r.Method("ResetToCharacterBar", &CharacterManager::ResetToCharacterBar);
    r.Method("ChangeLeftHandSorting", &CharacterManager::ChangeLeftHandSorting);
    r.Method("ChangeRightHandSorting", &CharacterManager::ChangeRightHandSorting);
    r.Method("ResetMyAnimatorEventValues", &CharacterManager::ResetMyAnimatorEventValues);
  }

 private:
  enum class Walk { Nothing, Placed, Ground };
  /// Steps 3 and 5 of the drop: the first of the character's areas among `colliders` that has
  /// room takes it; plain colliders tagged "Ground" count as ground.
  Walk WalkAreas(const std::vector<Collider*>& colliders, bool byRay);
  void PlaceOnPoint(PlacingObjectData& area, SceneObject& point);
  void PlaceInArea(PlacingObjectData& area, bool byRay);
  void ShowOnly(std::vector<Ref<SceneObject>>& items, int index);
  static int LastShown(const std::vector<Ref<SceneObject>>& items, int otherwise);
  void ChangeArmSorting(const char* arm, int orderNumber);
  /// The outfit it was last dressed in, from the store; the authored one when there is none.
  void RestoreOutfit();
  /// Back to the standing pose: a character leaving a seat gets up.
  void StandUp();

  bool stopRecursion = false;
  bool stopAnimationEvent = false;
};

}  // namespace cb
