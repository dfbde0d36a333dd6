/*
 * Turns touches on one button into a switch between two ways of touching the lockers. The press
 * handler reads the stored cleaned flags, shows or hides each highlight and swaps colliders
 * through one helper, while `showIndicator` remembers which way the next press goes. `indicator`
 * and `lockerObject` are walked in step, so the shorter list sets how many lockers take part.
 */
#include "minigames/decoration_button_handler.h"

#include "core/camera_controller.h"
#include "core/progress_keys.h"
#include "locations/locker_room_script.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/key_value_store.h"

namespace cb {

namespace {
/// The room's cleaning task.
constexpr int kCleaningTask = 0;

// Without a locker room script this is false, so leaving the mode starts the button's animation
// again.
bool CleaningDone() {
  return LockerRoomScript::instance && LockerRoomScript::instance->CheckTheCheckList(kCleaningTask);
}

void SetColliderEnabled(SceneObject* object, bool enabled) {
  if (!object) return;
  if (auto* collider = object->GetComponent<Collider>()) collider->SetEnabled(enabled);
}

/// The locker's stain was wiped, on this visit or an earlier one.
bool Cleaned(const Ref<SceneObject>& locker) {
  return locker && KeyValueStore::Current().GetInt(ProgressKeys::LockerCleaned(locker->name)) == 1;
}

SpriteRenderer* RendererOf(const Ref<SceneObject>& object) {
  return object ? object->GetComponent<SpriteRenderer>() : nullptr;
}
}  // namespace

void DecorationButtonHandler::Awake() { instance = this; }

void DecorationButtonHandler::OnDestroy() {
  // Only the registered button clears the pointer, so the late end of an old one cannot wipe out a
  // newer one.
  if (instance == this) instance = nullptr;
}

void DecorationButtonHandler::OnPointerDown() {
  CameraController::stop = true;
  if (showIndicator) {
    DisableIndicator();
    SetAnimated(!CleaningDone());
    return;
  }
  SetAnimated(false);
  // The stored flag, not the highlight, says which lockers are clean: a stain wiped on an
  // earlier visit lit its highlight in a room that is gone.
  for (std::size_t i = 0; i < lockerObject.size() && i < indicator.size(); ++i) {
    const bool cleaned = Cleaned(lockerObject[i]);
    if (SpriteRenderer* light = RendererOf(indicator[i]); light && cleaned)
      light->color = Color::White();
    SetChoosable(i, cleaned);
  }
  // The mode counts as on even when no locker was clean, so the next press closes it.
  showIndicator = true;
}

void DecorationButtonHandler::OnPointerUp() { CameraController::stop = false; }

void DecorationButtonHandler::DisableIndicator() {
  for (std::size_t i = 0; i < lockerObject.size() && i < indicator.size(); ++i)
    SetChoosable(i, false);
  showIndicator = false;
}

void DecorationButtonHandler::SetChoosable(std::size_t i, bool choosable) {
  if (indicator[i]) indicator[i]->SetActive(choosable);
  SceneObject* locker = lockerObject[i].Get();
  if (!locker) return;
  SetColliderEnabled(locker, choosable);
  // The doors get the opposite of the locker's own collider, so that a touch meets either the
  // whole locker or a door.
  for (int door = 0; door < 2 && door < locker->ChildCount(); ++door)
    SetColliderEnabled(locker->GetChild(door), !choosable);
}

void DecorationButtonHandler::SetAnimated(bool on) {
  if (auto* animator = Owner()->GetComponent<Animator>()) animator->SetEnabled(on);
}

}  // namespace cb
