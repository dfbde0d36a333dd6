#pragma once
// What makes a scene object something the child can pick up, drag and drop. It remembers where
// the object started, keeps all of the object's sprites in one block of sorting orders it can
// shift as a whole, and on a drop decides where the object lands: on the nearest free point of
// an area it may use, in an area without points, on the ground, or back at its start.

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/base/event.h"
#include "platform/content/assets.h"
#include "platform/physics/collider.h"
#include "platform/scene/behaviour.h"

namespace cb {

class PlacingObjectData;

class Interactable : public Behaviour {
 public:
  /// The placement areas (their trigger colliders) this object may be placed into.
  std::vector<Ref<Collider>> arrayOfAreasToCollideWith;
  bool isAllowToDrag = true;
  /// A drop that finds no area under the object looks straight down.
  bool isCheckDownwards = true;
  /// At pick-up, the object's own animator goes back to its resting state.
  bool isAllowToChangeAnimation = true;
  AnimationRef animationToTrigger;
  bool isAllowToResetAnimationOnTouch = true;
  AudioClipRef tappingSound;
  std::vector<AudioClipRef> arrayOfObjectPlacedSounds;
  bool isLoopType = false;
  float ClipVolume = 0.5f;
  Ref<AudioSource> myAudioSource;
  bool DetectOnlyGroundWithinSomething = false;
  bool DetectOnlyGroundWithinNothing = false;
  bool isOnGround = false;

  void Awake() override;
  void Start() override;

  /// The drop resolution: where the object lands.
  virtual void InteractedWith();
  /// Characters override this; world sorting raises a character above a neighbour.
  virtual bool IsCharacter() const { return false; }

  /// The lowest / highest sorting order over all of the object's sprite and sprite-mesh
  /// renderers, inactive ones included.
  int GetLowesetSortingOrder() const;
  int GetHighestSortingOrder() const;
  /// Moves every renderer to `sortingOrderLayer`, shifted so that the lowest order becomes `l`.
  void ChangeMySortingOrderAccordingToPlace(int l, const std::string& sortingOrderLayer);
  /// Depth by height: the lower on the screen, the higher the order.
  virtual void ChangeMySortingOrderAccordingToWorld();
  /// The best point of area `Index` of arrayOfAreasToCollideWith; -1 when all are taken.
  int FindNearestAvailableChildPointInArea(int Index);
  void DetectNearestGround(bool onGround);
  void PlayARandomPlaceOrItemSound(const std::vector<AudioClipRef>& PODSounds, bool isLoop,
                                   AudioSource* mySource);
  void PlayLoopSound();
  void StopLoopSound();
  /// Puts the object back where it started, at once.
  void ResetMe();
  /// The drag permission the object has when no pop-up blocks the room: what the room is saved
  /// with, so that a room left while blocked is not remembered frozen.
  bool AllowToDragUnblocked() const { return isAllowToDrag || isHeldOffByItemEnabler; }
  /// Gives the object the drag permission it had when the room was saved. While the room is
  /// blocked the permission waits for the block to end.
  void RestoreAllowToDrag(bool allowed);
  void StartAction() { OnTouchDown.Raise(); }
  void EndAction() { OnTouchEnded.Raise(); }

  // ---- state captured by the object itself, read by other parts ----
  Vec3 originalScale{1, 1, 1};
  Vec3 originalPosition;
  Quat originalRotation;
  Ref<SceneObject> initParent;
  int initSortingOrder = 0;
  bool initAllowToDrag = true;
  /// Set while the item enabler holds a permitted drag off for a block of the room.
  bool isHeldOffByItemEnabler = false;
  /// The area object the object was last placed into.
  Ref<SceneObject> lastInteractedWithObject;
  /// Width used for the drop overlap test.
  float boundsArea = 0.25f;
  float screenHeightFromCenter = 0;
  /// Raised when the object is picked up / released (before the drop resolution).
  Event<> OnTouchDown;
  Event<> OnTouchEnded;

  CB_REFLECT(Interactable) {
    r.Field("arrayOfAreasToCollideWith", &Interactable::arrayOfAreasToCollideWith);
    r.Field("isAllowToDrag", &Interactable::isAllowToDrag);
    r.Field("isCheckDownwards", &Interactable::isCheckDownwards);
    r.Field("isAllowToChangeAnimation", &Interactable::isAllowToChangeAnimation);
    r.Field("animationToTrigger", &Interactable::animationToTrigger);
    r.Field("isAllowToResetAnimationOnTouch", &Interactable::isAllowToResetAnimationOnTouch);
    r.Field("tappingSound", &Interactable::tappingSound);
    r.Field("arrayOfObjectPlacedSounds", &Interactable::arrayOfObjectPlacedSounds);
    r.Field("isLoopType", &Interactable::isLoopType);
    r.Field("ClipVolume", &Interactable::ClipVolume);
    r.Field("myAudioSource", &Interactable::myAudioSource);
    r.Field("DetectOnlyGroundWithinSomething", &Interactable::DetectOnlyGroundWithinSomething);
    r.Field("DetectOnlyGroundWithinNothing", &Interactable::DetectOnlyGroundWithinNothing);
    r.Field("isOnGround", &Interactable::isOnGround);
    r.Method("InteractedWith", &Interactable::InteractedWith);
    r.Method("ResetMe", &Interactable::ResetMe);
    r.Method("StartAction", &Interactable::StartAction);
    r.Method("EndAction", &Interactable::EndAction);
    r.Method("PlayLoopSound", &Interactable::PlayLoopSound);
    r.Method("StopLoopSound", &Interactable::StopLoopSound);
  }

 protected:
  /// The highest sorting order of the other characters found in a circle of `radius` around
  /// this object and standing within `distance` of it (inclusive); 0 when there are none.
  int HighestNearbyCharacterOrder(float radius, float distance) const;
  /// Sorts by place with the depth-by-height order plus `raise`, on "Default_Layer".
  void SortByHeight(int raise);
  /// Into an area as its subclasses place things: parented to `parent` at the starting scale and
  /// sorted with the area's order on "Default_Layer".
  void SettleUnder(PlacingObjectData& area, SceneObject& parent);
  /// Onto a free point of `area`: settled under it and flown onto it in 0.25 s, raising the
  /// area's placed event on arrival when `raisePlaced`.
  void FlyOntoPoint(PlacingObjectData& area, SceneObject& point, bool raisePlaced);
  /// Colliders overlapping a circle (every layer), in query order.
  static std::vector<Collider*> CollidersAround(Vec3 center, float radius);
  /// Colliders on a ray straight down from `origin`, nearest first.
  static std::vector<Collider*> CollidersBelow(Vec3 origin);
  /// Where a drop search found a place; how the object goes there differs for the circle
  /// (A, B) and the downward ray (C, D).
  enum class Found { Nothing, Placed, Ground };
  /// Walks the colliders a query found, as the drop resolution does: the first allowed area
  /// with room takes the object; plain colliders tagged "Ground" count as ground.
  Found WalkCandidates(const std::vector<Collider*>& colliders, bool byRay);
  /// The area's sorting for what is placed in it.
  void SortForArea(PlacingObjectData& area);
  void PlacementA(PlacingObjectData& area);
  void PlacementB(PlacingObjectData& area, SceneObject& point);
  void PlacementC(PlacingObjectData& area);
  void PlacementD(PlacingObjectData& area, SceneObject& point);
  /// Flies to the point, raising the area's placed event on arrival (placements B and D).
  void MoveOntoPoint(PlacingObjectData& area, SceneObject& point);
  void ShrinkThenReset();
  /// The object's own animator plays the state named like `clip`.
  void PlayOwnAnimation(const AnimationRef& clip);
};

}  // namespace cb
