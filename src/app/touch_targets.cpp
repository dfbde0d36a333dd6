/*
 * Finds touch areas too narrow or too low for a finger by measuring the colliders of a scene. Each
 * collider's owner is first filtered by tag and component, then its bounds are compared with the
 * limit, and failures are reported by path. Nothing is kept between calls.
 */
#include "app/touch_targets.h"

#include "core/decor_object.h"
#include "core/interactable.h"
#include "core/state_changer_object.h"
#include "core/switcher_object.h"
#include "locations/box_script.h"
#include "locations/curtain_handler.h"
#include "locations/minigame_object_script.h"
#include "locations/simple_door_handler.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"

namespace cb {

namespace {

/// Whether a child touches `object`: drags it, or taps it for an answer.
bool IsTouched(const SceneObject& object) {
  // Tested first, so dirt stays out even when it also carries one of the components below.
  if (TouchTargets::IsDirt(object)) return false;
  return object.GetComponent<Interactable>() || object.GetComponent<MinigameObjectScript>() ||
         object.GetComponent<SwitcherObject>() || object.GetComponent<StateChangerObject>() ||
         object.GetComponent<BoxScript>() || object.GetComponent<CurtainHandler>() ||
         object.GetComponent<SimpleDoorHandler>() || object.GetComponent<DecorObject>();
}

std::string PathOf(const SceneObject& object) {
  std::string path = object.name;
  // Climbs to the root, prepending each parent: Cup under Shelf under Room gives "Room/Shelf/Cup".
  for (const SceneObject* p = object.Parent(); p; p = p->Parent()) path = p->name + "/" + path;
  return path;
}

}  // namespace

bool TouchTargets::IsDirt(const SceneObject& object) {
  return object.tag == "dirt" || object.tag == "web" || object.tag == "stain";
}

std::vector<TouchTargets::Small> TouchTargets::TooSmall(World& world) {
  std::vector<Small> small;
  for (Collider* collider : world.FindObjectsOfType<Collider>(true)) {
    const SceneObject& object = *collider->Owner();
    if (!IsTouched(object)) continue;
    const Vec3 size = collider->WorldBounds().Size();
    // One short side is enough: 2.0 by 0.5 is listed, while exactly 0.8 passes.
    if (size.x < kSmallestTarget || size.y < kSmallestTarget)
      small.push_back({PathOf(object), size.x, size.y});
  }
  return small;
}

}  // namespace cb
