/*
 * Resolves where a dropped object lands and keeps its renderers sorted as one block. Awake and
 * Start record the starting parent, pose, order and drag permission that ResetMe goes back to.
 * InteractedWith searches a circle around the object and then a ray below it; WalkCandidates hands
 * the first usable area to placements A and B for the circle or C and D for the ray, and otherwise
 * the object settles on ground or resets. Tween callbacks hold Refs and test them, since the
 * objects may be gone when a move ends.
 */
#include "core/interactable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/placing_object_data.h"
#include "core/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/tween.h"

namespace cb {

namespace {
constexpr const char* kDefaultLayer = "Default_Layer";
constexpr const char* kGroundTag = "Ground";

/// Sprite renderers first, then sprite-mesh renderers, inactive ones included.
std::vector<Renderer*> AllRenderers(const SceneObject& o) {
  std::vector<Renderer*> all;
  for (auto* r : o.GetComponentsInChildren<SpriteRenderer>(true)) all.push_back(r);
  for (auto* r : o.GetComponentsInChildren<SpriteMeshRenderer>(true)) all.push_back(r);
  return all;
}

int LowestOf(const std::vector<Renderer*>& all) {
  if (all.empty()) return 0;
  int lowest = all.front()->sortingOrder;
  for (Renderer* r : all) lowest = std::min(lowest, r->sortingOrder);
  return lowest;
}

PhysicsWorld* Physics() { return PhysicsWorld::Of(World::Current()); }

// Without a physics world this and RayDown find nothing, so a drop sees neither areas nor ground.
std::vector<Collider*> OverlapCircle(Vec3 center, float radius, unsigned mask = Layers::kAll) {
  PhysicsWorld* physics = Physics();
  return physics ? physics->OverlapCircleAll(center.xy(), radius, mask) : std::vector<Collider*>{};
}

std::vector<Collider*> RayDown(Vec3 origin) {
  std::vector<Collider*> hits;
  if (PhysicsWorld* physics = Physics())
    for (const RaycastHit& h : physics->RaycastAll(origin.xy(), {0, -1}))
      hits.push_back(h.collider);
  return hits;
}

// Cuts toward zero, so 25.9 gives 25 and -3.7 gives -3.
int Trunc(float v) { return static_cast<int>(v); }
}  // namespace

// ---- lifecycle -----------------------------------------------------------------------------

void Interactable::Awake() {
  originalScale = Owner()->transform.LocalScale();
  originalPosition = Owner()->transform.LocalPosition();
  initSortingOrder = 0;
  initAllowToDrag = isAllowToDrag;
  Owner()->layer = Layers::kInteractableObject;
}

void Interactable::Start() {
  initParent = Owner()->Parent();
  originalRotation = Owner()->transform.LocalRotation();
  screenHeightFromCenter = static_cast<float>(Screen::Height()) * 0.5f;
  // Taken before the ground sorting at the end of Start, so ResetMe returns to the order the
  // object was set up with and not to one derived from its height.
  initSortingOrder = GetLowesetSortingOrder();
  Renderer* first = Owner()->GetComponentInChildren<SpriteRenderer>();
  if (!first) first = Owner()->GetComponentInChildren<SpriteMeshRenderer>();
  // When neither lookup finds a renderer, `boundsArea` keeps the value it had, 0.25 by default.
  if (first) boundsArea = first->WorldBounds().Size().x;
  if (isLoopType) {
    // A looping sound needs a source of its own that StopLoopSound can stop; placed sounds that do
    // not loop go through SoundManager::Play.
    myAudioSource = Owner()->AddComponent<AudioSource>();
    myAudioSource->playOnAwake = false;
    myAudioSource->loop = true;
    myAudioSource->volume = ClipVolume;
  }
  if (isOnGround) ChangeMySortingOrderAccordingToWorld();
}

// ---- sorting -------------------------------------------------------------------------------

int Interactable::GetLowesetSortingOrder() const { return LowestOf(AllRenderers(*Owner())); }

int Interactable::GetHighestSortingOrder() const {
  auto all = AllRenderers(*Owner());
  if (all.empty()) return 0;
  int highest = all.front()->sortingOrder;
  for (Renderer* r : all) highest = std::max(highest, r->sortingOrder);
  return highest;
}

void Interactable::ChangeMySortingOrderAccordingToPlace(int l,
                                                        const std::string& sortingOrderLayer) {
  std::vector<Renderer*> all = AllRenderers(*Owner());
  // One shift for all renderers keeps their order among themselves: orders 3, 4 and 7 with `l` =
  // 20 get a delta of 17 and become 20, 21 and 24. Hidden renderers shift too, so they still fit
  // when shown later.
  int delta = l - LowestOf(all);
  for (Renderer* r : all) {
    r->sortingLayerName = sortingOrderLayer;
    r->sortingOrder += delta;
  }
}

void Interactable::ChangeMySortingOrderAccordingToWorld() {
  // The neighbour's highest order is added to the height order, not compared with it: next to a
  // character reaching 520, one whose height gives 515 starts at 1035 and so clears the
  // neighbour's whole block.
  SortByHeight(IsCharacter() ? HighestNearbyCharacterOrder(0.4f, 0.5f) : 0);
}

int Interactable::HighestNearbyCharacterOrder(float radius, float distance) const {
  Vec3 position = Owner()->transform.Position();
  // Starting at 0 keeps neighbours with negative orders from lowering the result.
  int best = 0;
  for (Collider* c : OverlapCircle(position, radius, Layers::GetMask("InteractableObject"))) {
    SceneObject* other = c->Owner();
    if (other->name == Owner()->name) continue;
    auto* character = other->GetComponent<Interactable>();
    if (!character || !character->IsCharacter()) continue;
    // The circle matches the edges of colliders, this test the distance between origins, so a wide
    // character that touches the circle can still be too far away.
    if (Vec3::Distance(other->transform.Position(), position) <= distance)
      best = std::max(best, character->GetHighestSortingOrder());
  }
  return best;
}

void Interactable::SortByHeight(int raise) {
  float y = Owner()->transform.Position().y;
  // A screen 1080 pixels high gives 540; y = 2.5 then gives 540 - 25 = 515 and y = -3 gives 540 +
  // 30 = 570, so the lower object gets the higher order. Heights less than a tenth of a unit apart
  // can share an order.
  int order = std::abs(Trunc(screenHeightFromCenter) - Trunc(10 * y)) + raise;
  ChangeMySortingOrderAccordingToPlace(order, kDefaultLayer);
}

void Interactable::SettleUnder(PlacingObjectData& area, SceneObject& parent) {
  Owner()->transform.SetParent(&parent.transform, true);
  Owner()->transform.SetLocalScale(originalScale);
  ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), kDefaultLayer);
}

void Interactable::FlyOntoPoint(PlacingObjectData& area, SceneObject& point, bool raisePlaced) {
  SettleUnder(area, point);
  Tween move = Tweens::Move(Owner()->transform, point.transform.Position(), 0.25f);
  // Without `raisePlaced` the flight still runs, but nothing is raised at its end.
  if (!raisePlaced) return;
  Ref<PlacingObjectData> areaRef = &area;
  Ref<SceneObject> pointRef = &point;
  move.OnComplete([areaRef, pointRef] {
    if (areaRef && pointRef) areaRef->PlayObjectPlacedEvent(pointRef.Get());
  });
}

std::vector<Collider*> Interactable::CollidersAround(Vec3 center, float radius) {
  return OverlapCircle(center, radius);
}

std::vector<Collider*> Interactable::CollidersBelow(Vec3 origin) { return RayDown(origin); }

// ---- points --------------------------------------------------------------------------------

int Interactable::FindNearestAvailableChildPointInArea(int Index) {
  // Besides a full area, -1 stands for a bad index, an empty reference or a collider whose owner
  // has no PlacingObjectData, so callers need only one check.
  if (Index < 0 || Index >= static_cast<int>(arrayOfAreasToCollideWith.size())) return -1;
  Collider* collider = arrayOfAreasToCollideWith[static_cast<std::size_t>(Index)].Get();
  auto* area = collider ? collider->Owner()->GetComponent<PlacingObjectData>() : nullptr;
  if (!area) return -1;
  Vec3 position = Owner()->transform.Position();
  SceneObject* parent = Owner()->Parent();
  int bestIndex = -1;
  float bestScore = 0;
  for (std::size_t i = 0; i < area->arrayOfPoints.size(); ++i) {
    SceneObject* point = area->arrayOfPoints[i].Get();
    if (!point) continue;
    float score;
    // A child marks the point as taken. With free points at distances 0.6 and 0.3 the second wins;
    // if the object already sits on one of the points, that point's -1 beats both, as no distance
    // is below 0. Equal scores keep the earlier point.
    if (point->ChildCount() == 0) {
      score = Vec3::Distance(point->transform.Position(), position);
    } else if (point == parent) {
      score = -1;  // re-running the drop on an object already on this point keeps it there
    } else {
      continue;  // taken by another object: never stack two on one point
    }
    if (bestIndex < 0 || score < bestScore) {
      bestIndex = static_cast<int>(i);
      bestScore = score;
    }
  }
  return bestIndex;
}

// ---- the drop ------------------------------------------------------------------------------

Interactable::Found Interactable::WalkCandidates(const std::vector<Collider*>& colliders,
                                                 bool byRay) {
  // Ground is only remembered while the walk goes on, so a usable area later in the list still
  // beats ground seen first.
  bool groundSeen = false;
  for (Collider* c : colliders) {
    auto* area = c->Owner()->GetComponent<PlacingObjectData>();
    // A disabled area is treated like a plain collider and can count as ground by its tag; an
    // enabled one never does.
    if (!area || !area->Enabled()) {
      if (c->Owner()->tag == kGroundTag) groundSeen = true;
      continue;
    }
    for (std::size_t e = 0; e < arrayOfAreasToCollideWith.size(); ++e) {
      // Areas are matched by collider, so being an area is not enough: this very collider must be
      // listed for the object.
      if (arrayOfAreasToCollideWith[e].Get() != c) continue;
      Log(byRay ? "We raycasted and get an area with points or nor.."
                : "Object is dragged inside an area");
      if (area->arrayOfPoints.empty()) {
        byRay ? PlacementC(*area) : PlacementA(*area);
        return Found::Placed;
      }
      // A full area gives -1 and the walk goes on, so the object may still land in another area
      // further along.
      int p = FindNearestAvailableChildPointInArea(static_cast<int>(e));
      if (p >= 0) {
        SceneObject& point = *area->arrayOfPoints[static_cast<std::size_t>(p)];
        byRay ? PlacementD(*area, point) : PlacementB(*area, point);
        return Found::Placed;
      }
    }
  }
  return groundSeen ? Found::Ground : Found::Nothing;
}

void Interactable::InteractedWith() {
  // The circle below has a quarter of the object's width as its radius: an object 2 units wide
  // searches 0.5 units around its origin.
  Vec3 position = Owner()->transform.Position();
  // An area or the ground under the object.
  auto around = OverlapCircle(position, boundsArea * 0.25f);
  // This switch makes the circle ignore areas. If the circle holds no ground either, the drop goes
  // on to the downward search, which has a switch of its own.
  if (DetectOnlyGroundWithinSomething) {
    bool ground = std::any_of(around.begin(), around.end(),
                              [](Collider* c) { return c->Owner()->tag == kGroundTag; });
    if (ground) return ChangeMySortingOrderAccordingToWorld();
  } else {
    Found found = WalkCandidates(around, false);
    if (found == Found::Placed) return;
    if (found == Found::Ground) return ChangeMySortingOrderAccordingToWorld();
  }
  // Objects that do not look further down go straight to the ground.
  if (!isCheckDownwards) return DetectNearestGround(false);
  // An area or the ground below.
  auto below = RayDown(position);
  if (DetectOnlyGroundWithinNothing) {
    bool ground = std::any_of(below.begin(), below.end(),
                              [](Collider* c) { return c->Owner()->tag == kGroundTag; });
    return ground ? DetectNearestGround(false) : ResetMe();
  }
  Found found = WalkCandidates(below, true);
  if (found == Found::Placed) return;
  // The walk only reports that ground exists; DetectNearestGround casts the ray again to pick the
  // nearest one and move there.
  if (found == Found::Ground) return DetectNearestGround(false);
  // Neither an area with room nor ground lies below, so the object goes home and is not left in
  // the air.
  ResetMe();
}

void Interactable::SortForArea(PlacingObjectData& area) {
  // Sorting by height goes through the virtual method, so a subclass that overrides it keeps its
  // own rule inside world-space areas.
  if (area.isToUseWorldSpace)
    ChangeMySortingOrderAccordingToWorld();
  else
    ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), kDefaultLayer);
}

// An area without points takes the object where it was dropped: no move is started and no placed
// event is raised.
void Interactable::PlacementA(PlacingObjectData& area) {
  Owner()->transform.SetParent(&area.Owner()->transform, true);
  Owner()->transform.SetLocalScale(originalScale);
  SortForArea(area);
  if (animationToTrigger.IsSet()) PlayOwnAnimation(animationToTrigger);
  lastInteractedWithObject = area.Owner();
}

void Interactable::MoveOntoPoint(PlacingObjectData& area, SceneObject& point) {
  PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType,
                              area.myAudioSource.Get());
  // Parenting before the flight makes the point count as taken at once, so another object dropped
  // during the 0.25 s does not choose it.
  Owner()->transform.SetParent(&point.transform, true);
  Owner()->transform.SetLocalScale(originalScale);
  Owner()->transform.SetLocalRotation(originalRotation);
  SortForArea(area);
  Ref<PlacingObjectData> areaRef = &area;
  Ref<SceneObject> pointRef = &point;
  Tweens::Move(Owner()->transform, point.transform.Position(), 0.25f)
      .OnComplete([areaRef, pointRef] {
        if (areaRef && pointRef) areaRef->PlayObjectPlacedEvent(pointRef.Get());
      });
}

void Interactable::ShrinkThenReset() {
  // The reset waits for the shrink to finish, because ResetMe sets the full starting scale in one
  // step and would cut the effect short.
  Ref<Interactable> self = this;
  Tweens::Scale(Owner()->transform, 0.0f, 0.25f).OnComplete([self] {
    if (self) self->ResetMe();
  });
}

// After the move, an area that resets its objects comes first, then the area's clip on the
// object's own animator, and last the object's `animationToTrigger`, which here plays on the
// area's animator.
void Interactable::PlacementB(PlacingObjectData& area, SceneObject& point) {
  MoveOntoPoint(area, point);
  if (area.isTouchedObjectReset) return ShrinkThenReset();
  if (area.clipToPlay.IsSet()) {
    PlayOwnAnimation(area.clipToPlay);
  } else if (animationToTrigger.IsSet() && area.Enabled()) {
    // Snaps onto the point at once: the move above never completes, so no placed event.
    World::Current().Tweens().Pause(Owner());
    // Local zero is the point itself, since MoveOntoPoint has already made the point the parent.
    Owner()->transform.SetLocalPosition({0, 0, 0});
    if (auto* animator = area.Owner()->GetComponent<Animator>())
      animator->Play(animationToTrigger.name);
    if (auto* areaObject = area.Owner()->GetComponent<Interactable>())
      areaObject->isAllowToChangeAnimation = false;
  }
  lastInteractedWithObject = area.Owner();
}

void Interactable::PlacementC(PlacingObjectData& area) {
  Owner()->transform.SetParent(&area.Owner()->transform, true);
  Owner()->transform.SetLocalScale(originalScale);
  SortForArea(area);
  Vec3 p = Owner()->transform.Position();
  // Only the height is taken from the area: an object at x = 3 over an area at y = -2 moves to (3,
  // -2, 0), so it keeps the column it was dropped in.
  Tweens::Move(Owner()->transform, {p.x, area.Owner()->transform.Position().y, 0}, 0.5f);
  if (animationToTrigger.IsSet()) PlayOwnAnimation(animationToTrigger);
  lastInteractedWithObject = area.Owner();
}

// Unlike placement B, the area's clip also plays while the object shrinks for a reset, and
// `animationToTrigger` is not used.
void Interactable::PlacementD(PlacingObjectData& area, SceneObject& point) {
  MoveOntoPoint(area, point);
  if (area.isTouchedObjectReset) ShrinkThenReset();
  if (area.clipToPlay.IsSet()) PlayOwnAnimation(area.clipToPlay);
  lastInteractedWithObject = area.Owner();
}

// ---- ground --------------------------------------------------------------------------------

void Interactable::DetectNearestGround(bool onGround) {
  Vec3 position = Owner()->transform.Position();
  // With `onGround`, an object already touching ground is only sorted and does not move.
  if (onGround) {
    for (Collider* c : OverlapCircle(position, 0.1f)) {
      Log(c->Owner()->name);
      if (c->Owner()->tag == kGroundTag) return ChangeMySortingOrderAccordingToWorld();
    }
  }
  SceneObject* nearest = nullptr;
  // This start value is also a limit: ground 100 units away or more is not taken. The distance
  // runs to the ground object's origin, not to the spot where the ray meets its collider.
  float nearestDistance = 100;
  for (Collider* c : RayDown(position)) {
    if (c->Owner()->tag != kGroundTag) continue;
    float d = Vec3::Distance(c->Owner()->transform.Position(), position);
    if (d < nearestDistance) {
      nearest = c->Owner();
      nearestDistance = d;
    }
  }
  // No ground below (scenes always have some): the object stays where it is, sorted by height.
  if (!nearest) return ChangeMySortingOrderAccordingToWorld();
  Ref<Interactable> self = this;
  // Sorting waits for the end of the move because the order is worked out from the height the
  // object has at that moment.
  Tweens::MoveY(Owner()->transform, nearest->transform.Position().y, 0.5f).OnComplete([self] {
    if (self) self->ChangeMySortingOrderAccordingToWorld();
  });
}

// ---- sound ---------------------------------------------------------------------------------

namespace {
const AudioClipRef& RandomClip(const std::vector<AudioClipRef>& clips) {
  // `clips` must not be empty, and Range must leave out its upper bound for the index to stay
  // inside the list.
  return clips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips.size())))];
}
}  // namespace

void Interactable::PlayARandomPlaceOrItemSound(const std::vector<AudioClipRef>& PODSounds,
                                               bool isLoop, AudioSource* mySource) {
  // The area's sounds take precedence over the object's own. A looping area without a source stays
  // silent and does not fall back to them.
  if (!PODSounds.empty()) {
    const AudioClipRef& clip = RandomClip(PODSounds);
    if (!isLoop) return SoundManager::Play(clip);
    if (mySource) {
      mySource->clip = clip;
      mySource->Play();
    }
    return;
  }
  if (arrayOfObjectPlacedSounds.empty()) return;
  // The object's own loop setting decides here; `isLoop` describes the area's sounds only.
  if (isLoopType) return PlayLoopSound();
  SoundManager::Play(RandomClip(arrayOfObjectPlacedSounds));
}

void Interactable::PlayLoopSound() {
  if (!myAudioSource || arrayOfObjectPlacedSounds.empty()) return;
  myAudioSource->clip = RandomClip(arrayOfObjectPlacedSounds);
  myAudioSource->Play();
}

void Interactable::StopLoopSound() {
  if (!myAudioSource) return;
  myAudioSource->Stop();
  myAudioSource->clip = {};
}

// ---- reset ---------------------------------------------------------------------------------

void Interactable::ResetMe() {
  // The parent comes first because the local scale and position set below are relative to it.
  // Without a starting parent the object goes back to having none.
  Owner()->transform.SetParent(initParent ? &initParent->transform : nullptr, false);
  Owner()->transform.SetLocalScale(originalScale);
  Owner()->transform.SetLocalPosition(originalPosition);
  Owner()->transform.SetRotation(originalRotation);
  isAllowToDrag = initAllowToDrag;
  ChangeMySortingOrderAccordingToPlace(initSortingOrder, kDefaultLayer);
}

void Interactable::RestoreAllowToDrag(bool allowed) {
  // While a permitted drag is held off, the saved permission goes into the hold flag and
  // `isAllowToDrag` stays untouched. Passing false clears the hold, so AllowToDragUnblocked then
  // rests on `isAllowToDrag` alone.
  if (isHeldOffByItemEnabler) {
    isHeldOffByItemEnabler = allowed;
    return;
  }
  isAllowToDrag = allowed;
}

void Interactable::PlayOwnAnimation(const AnimationRef& clip) {
  // Only an animator on the object itself is used; without one the call does nothing.
  if (auto* animator = Owner()->GetComponent<Animator>()) animator->Play(clip.name);
}

}  // namespace cb
