/*
 * Turns the touch events of the Interactable on the same object into a stored flag and an animator
 * switch. The handlers are attached only while the component is enabled. LockerRoomScript reads
 * the flag every frame until task 2 is complete; this class only ever clears it.
 */
#include "locations/object_to_put_in_locker_handler.h"

#include "core/interactable.h"
#include "core/progress_keys.h"
#include "locations/locker_room_script.h"
#include "platform/animation/animator.h"
#include "platform/storage/key_value_store.h"

namespace cb {

namespace {
// These must equal kDecoration and kPutAway in LockerRoomScript, whose checklist they index.
constexpr int kDecorationTask = 1, kPutAwayTask = 2;
}  // namespace

void ObjectToPutInLockerHandler::Start() { SetWiggling(false); }

void ObjectToPutInLockerHandler::OnEnable() {
  if (auto* interactable = Owner()->GetComponent<Interactable>()) {
    interactable->OnTouchDown.Add(this, &ObjectToPutInLockerHandler::Touched);
    interactable->OnTouchEnded.Add(this, &ObjectToPutInLockerHandler::Released);
  }
}

void ObjectToPutInLockerHandler::OnDisable() {
  if (auto* interactable = Owner()->GetComponent<Interactable>()) {
    interactable->OnTouchDown.Remove(this, &ObjectToPutInLockerHandler::Touched);
    interactable->OnTouchEnded.Remove(this, &ObjectToPutInLockerHandler::Released);
  }
}

void ObjectToPutInLockerHandler::Touched() {
  // Cleared on pick-up rather than on release, so an object still being dragged does not count as
  // put away.
  KeyValueStore::Current().SetInt(ProgressKeys::InLocker(Owner()->name), 0);
  SetWiggling(false);
}

void ObjectToPutInLockerHandler::Released() {
  const LockerRoomScript* room = LockerRoomScript::instance;
  // It keeps hinting until it is put away; a locker it lands in stops it again.
  if (room && !room->CheckTheCheckList(kPutAwayTask) && room->CheckTheCheckList(kDecorationTask))
    SetWiggling(true);
}

void ObjectToPutInLockerHandler::SetWiggling(bool wiggling) {
  if (auto* animator = Owner()->GetComponent<Animator>()) animator->SetEnabled(wiggling);
}

}  // namespace cb
