/*
 * Settles what happens to a clothing item when it is dropped. InteractedWith tries the colliders
 * around the item, then those straight below it; a search that decides has dressed a character,
 * put the item into an area or sent it home, and if neither does, ResetMe takes over. GoHome
 * relies on the position, parent and sibling place recorded in Start, so Start has to run before a
 * drop. The sprite methods finish by fitting the collider to the look now shown.
 */
#include "core/cloth_attacher_objects.h"

#include "core/character_manager.h"
#include "core/placing_object_data.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/tween.h"

namespace cb {

namespace {
constexpr const char* kDefaultLayer = "Default_Layer";
constexpr const char* kGroundTag = "Ground";
}  // namespace

void ClothAttacherObjects::Start() {
  Interactable::Start();
  mySpriteRenderer = Owner()->GetComponent<SpriteRenderer>();
  previousPosition = Owner()->transform.Position();
  parentObject = Owner()->Parent();
  childNum = Owner()->transform.SiblingIndex();
}

void ClothAttacherObjects::GoHome() {
  Transform& t = Owner()->transform;
  t.SetPosition(previousPosition);
  t.SetParent(parentObject ? &parentObject->transform : nullptr, true);
  t.SetLocalScale({1, 1, 1});
  // Set after the parent, because a sibling index only has meaning among the children of the
  // parent the item is under.
  t.SetSiblingIndex(childNum);
  for (auto* r : Owner()->GetComponentsInChildren<SpriteRenderer>(true))
    r->sortingLayerName = kDefaultLayer;
}

// ---- the drop ------------------------------------------------------------------------------

void ClothAttacherObjects::InteractedWith() {
  if (ResolveAround() || ResolveBelow()) return;
  // Neither around nor below: back to where it was taken from.
  ResetMe();
}

bool ClothAttacherObjects::ResolveAround() {
  // The reach is a quarter of the sprite's width in the world: an item 2 units wide looks 0.5
  // around its position. Without a renderer the reach is 0.
  float width = mySpriteRenderer ? mySpriteRenderer->WorldBounds().Size().x : 0;
  auto colliders = CollidersAround(Owner()->transform.Position(), width * 0.25f);
  // The first collider that decides ends the search, so list order matters. Ground decides at once
  // here, while CharacterManager's walk lets a later area win over it.
  for (std::size_t k = 0; k < colliders.size(); ++k) {
    SceneObject& other = *colliders[k]->Owner();
    Log(other.name + " " + other.tag + " " + targetObjectTag);
    // Dropped on the one it is meant for: put it on.
    if (other.tag == targetObjectTag) {
      Dress(other);
      return true;
    }
    // An area within reach takes it, under itself or on its nearest free point.
    if (auto* area = other.GetComponent<PlacingObjectData>()) {
      for (std::size_t e = 0; e < arrayOfAreasToCollideWith.size(); ++e) {
        if (arrayOfAreasToCollideWith[e].Get() != colliders[k]) continue;
        Log("Object is dragged inside an area");
        if (area->arrayOfPoints.empty()) {
          PlaceInArea(*area);
          return true;
        }
        int p = FindNearestAvailableChildPointInArea(static_cast<int>(e));
        if (p < 0) continue;
        PlaceOnPoint(*area, *area->arrayOfPoints[static_cast<std::size_t>(p)], false);
        return true;
      }
      // This skips the last-collider rule below, so when a full area comes last the search returns
      // false and the ray gets its turn.
      continue;
    }
    // The ground sends it home.
    if (other.tag == kGroundTag) {
      Log("Ground Hit Here");
      GoHome();
      return true;
    }
    // A collider of no interest sends the item home only when it is the last one. An empty list
    // never gets here and returns false.
    if (k + 1 == colliders.size()) {
      Log("Reset From Area");
      GoHome();
      return true;
    }
  }
  return false;
}

bool ClothAttacherObjects::ResolveBelow() {
  // There is no test for targetObjectTag in this search, so a character is dressed only when the
  // circle in ResolveAround reaches it.
  auto hits = CollidersBelow(Owner()->transform.Position());
  for (std::size_t k = 0; k < hits.size(); ++k) {
    SceneObject& other = *hits[k]->Owner();
    // A full area has no room: the ray goes on to what lies below it.
    if (auto* area = other.GetComponent<PlacingObjectData>()) {
      for (std::size_t e = 0; e < arrayOfAreasToCollideWith.size(); ++e) {
        if (arrayOfAreasToCollideWith[e].Get() != hits[k]) continue;
        Log("We raycasted and get an area with points or nor..");
        if (area->arrayOfPoints.empty()) {
          PlaceInArea(*area);
          Vec3 p = Owner()->transform.Position();
          Tweens::Move(Owner()->transform, {p.x, area->Owner()->transform.Position().y, 0}, 0.5f);
          return true;
        }
        int p = FindNearestAvailableChildPointInArea(static_cast<int>(e));
        if (p < 0) continue;
        PlaceOnPoint(*area, *area->arrayOfPoints[static_cast<std::size_t>(p)], true);
        return true;
      }
      continue;
    }
    // The ground sends it home.
    if (other.tag == kGroundTag) {
      Log("Ground Hit There");
      GoHome();
      return true;
    }
    if (k + 1 == hits.size()) {
      Log("Reset From Nothing");
      GoHome();
      return true;
    }
  }
  return false;
}

void ClothAttacherObjects::Dress(SceneObject& target) {
  // The tagged collider may sit on a part of the character, so the manager is looked up through
  // the parents. The item goes home even when none is found.
  if (auto* character = target.GetComponentInParent<CharacterManager>())
    character->Wear(currentIndexHolding, isTrousers);
  GoHome();
}

void ClothAttacherObjects::PlaceInArea(PlacingObjectData& area) {
  SettleUnder(area, *area.Owner());
}

void ClothAttacherObjects::PlaceOnPoint(PlacingObjectData& area, SceneObject& point, bool byRay) {
  if (!byRay)
    PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType,
                                area.myAudioSource.Get());
  FlyOntoPoint(area, point, true);
  if (area.isTouchedObjectReset) ShrinkThenReset();
  if (!area.clipToPlay.IsSet()) return;
  // Found by the circle, the animator of the item's root plays the clip; by the ray, its own.
  SceneObject* root = Owner();
  if (!byRay)
    while (root->Parent()) root = root->Parent();
  if (auto* animator = root->GetComponent<Animator>()) animator->Play(area.clipToPlay.name);
}

// ---- looks and ground ----------------------------------------------------------------------

void ClothAttacherObjects::GoToGround() {
  Vec3 position = Owner()->transform.Position();
  SceneObject* nearest = nullptr;
  float best = 0;
  // Nearest means the full distance between positions, not height alone, and the first found wins
  // a tie. Only y is animated afterwards.
  for (SceneObject* ground : World::Current().FindObjectsWithTag(kGroundTag)) {
    float d = Vec3::Distance(ground->transform.Position(), position);
    if (!nearest || d < best) {
      nearest = ground;
      best = d;
    }
  }
  // Without ground the item stays where it is.
  if (!nearest) return;
  // The item may be gone before the tween ends, so the callback holds a Ref and tests it.
  Ref<ClothAttacherObjects> self = this;
  Tweens::MoveY(Owner()->transform, nearest->transform.Position().y, 0.5f).OnComplete([self] {
    if (self) self->ChangeMySortingOrderAccordingToWorld();
  });
}

// Looks for the folded sprite with the same name as the one `dress` shows and takes the unfolded
// sprite at that index, so a match at 2 shows arrayOfUnfoldedTextures[2]. With no match or no
// partner the sprite stays, but the collider is still fitted.
void ClothAttacherObjects::resetDressSprite(SceneObject* dress) {
  auto* shown = dress ? dress->GetComponent<SpriteRenderer>() : nullptr;
  for (std::size_t i = 0; shown && mySpriteRenderer && i < arrayOfFoldedTextures.size(); ++i) {
    Log(std::to_string(i));
    if (arrayOfFoldedTextures[i].name == shown->sprite.name && i < arrayOfUnfoldedTextures.size()) {
      mySpriteRenderer->sprite = arrayOfUnfoldedTextures[i];
      break;
    }
  }
  FitCollider();
}

void ClothAttacherObjects::resetPantSprite() { FitCollider(); }

void ClothAttacherObjects::DressSprite() {
  // A negative number becomes a huge unsigned one, so the range test below rejects it as well.
  auto index = static_cast<std::size_t>(currentIndexHolding);
  if (mySpriteRenderer && index < arrayOfFoldedTextures.size())
    mySpriteRenderer->sprite = arrayOfFoldedTextures[index];
  FitCollider();
}

void ClothAttacherObjects::FitCollider() {
  if (!mySpriteRenderer) return;
  auto* box = Owner()->GetComponent<BoxCollider>();
  // Added on first need, so an item can do without a collider of its own until its look is first
  // fitted.
  if (!box) box = Owner()->AddComponent<BoxCollider>();
  Bounds rect = mySpriteRenderer->LocalRect();
  box->size = rect.Size().xy();
  box->offset = rect.Center().xy();
}

}  // namespace cb
