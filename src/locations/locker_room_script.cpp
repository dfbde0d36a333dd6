#include "locations/locker_room_script.h"

#include "core/character_bar_controller.h"
#include "core/game_manager.h"
#include "core/locker_object.h"
#include "core/progress_keys.h"
#include "flow/item_enabler.h"
#include "locations/minigame_catalogue.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/image.h"

namespace cb {

namespace {
/// The decoration pop-up: one object of the room, shown and hidden, never cloned.
constexpr std::string_view kDecorationPopUp = "LockerDecoration";

void SetColliderEnabled(SceneObject* object, bool enabled) {
  if (!object) return;
  if (auto* collider = object->GetComponent<Collider>()) collider->SetEnabled(enabled);
}

void SetAnimatorEnabled(SceneObject* object, bool enabled) {
  if (!object) return;
  if (auto* animator = object->GetComponent<Animator>()) animator->SetEnabled(enabled);
}

int InLockerFlag(const SceneObject& object) {
  return KeyValueStore::Current().GetInt(ProgressKeys::InLocker(object.name));
}
}  // namespace

void LockerRoomScript::Awake() {
  LocationScript::Awake();
  instance = this;
}

void LockerRoomScript::OnDestroy() {
  if (instance == this) instance = nullptr;
  LocationScript::OnDestroy();
}

void LockerRoomScript::Start() {
  LocationScript::Start();
  cleaningDone = false;
  decorationDone = false;
  // A first visit starts with nothing put away, whatever an earlier run left in the store.
  KeyValueStore& store = KeyValueStore::Current();
  if (store.GetInt(ProgressKeys::SceneSaved(World::Current().ActiveSceneName())) == 0)
    for (const auto& object : objectToPut)
      if (object) store.SetInt(ProgressKeys::InLocker(object->name), 0);
}

void LockerRoomScript::Update() {
  LocationScript::Update();
  WatchObjectsToPut();
}

void LockerRoomScript::TaskRestored(int task, bool done) {
  if (task == kCleaning) {
    if (done)
      for (const auto& dirt : cleaningObjects)
        if (dirt) dirt->SetActive(false);
    cleaningDone = done;
    // A clean room keeps its paint box, a finished one too: a locker can be decorated again.
    SetDecorationButtonTappable(done);
  }
  if (task == kDecoration) {
    decorationDone = done;
    // The lockers cannot be opened before a locker has been decorated.
    SetLockersEnabled(done);
  }
}

void LockerRoomScript::CheckListLanded() {
  SetDecorationButtonTappable(cleaningDone);
  // It wiggles only while decorating is the task at hand.
  SetDecorationButtonWiggling(cleaningDone && !decorationDone);
  // Put us away.
  if (decorationDone) SetObjectsWiggling(true);
}

void LockerRoomScript::CheckListClosedByHand() {
  if (!CheckTheCheckList(kCleaning)) SetDecorationButtonTappable(false);
}

void LockerRoomScript::NextOpenTask(int task) {
  SetDecorationButtonTappable(task != kCleaning);
  SetDecorationButtonWiggling(task == kDecoration);
  if (task == kPutAway) {
    SetLockersEnabled(true);
    SetObjectsWiggling(true);
  }
}

void LockerRoomScript::EveryTaskDone() {
  SetLockersEnabled(false);
  for (const auto& locker : lockers) SetColliderEnabled(locker.Get(), false);
  // The paint box stays: the play pop-up asks before a locker is decorated again.
  SetDecorationButtonTappable(true);
}

void LockerRoomScript::CleaningCountReached() {
  SetDecorationButtonWiggling(true);
  ShowNextIndicator(kCleaning);
}

void LockerRoomScript::WatchObjectsToPut() {
  const std::string complete = ProgressKeys::ActivityComplete(World::Current().ActiveSceneName());
  if (CheckTheCheckList(kPutAway) || KeyValueStore::Current().GetInt(complete) != 0) return;
  if (!EveryObjectPutAway()) return;
  // Every locker shuts and can no longer be opened.
  for (const auto& locker : lockers) {
    if (!locker || locker->ChildCount() < 2) continue;
    SceneObject* closed = locker->GetChild(0);
    closed->SetActive(true);
    SetColliderEnabled(closed, false);
    locker->GetChild(1)->SetActive(false);
    // What it holds stays behind the shut door: nothing hidden can be pulled out through it.
    if (auto* behaviour = locker->GetComponent<LockerObject>())
      behaviour->SetCurrentState(lockerState::close);
  }
  ShowNextIndicator(kPutAway);
}

bool LockerRoomScript::EveryObjectPutAway() const {
  if (objectToPut.empty()) return false;
  for (const auto& object : objectToPut)
    if (!object || InLockerFlag(*object) != 1) return false;
  return true;
}

void LockerRoomScript::DisableArrow() {
  // Only the arrow hints stop: the start and a pending tick carry on.
  StopArrowHints();
}

void LockerRoomScript::OpenPlayPopUp(SceneObject* temp) {
  if (!temp || !playPopUp) return;
  // The next button is recorded as shown by the block, so the restore brings it back.
  if (nextButton) nextButton->Owner()->SetActive(true);
  if (EnableDisableItems::instance) EnableDisableItems::instance->DisableInteractiveItems();
  if (CharacterBarController::instance) CharacterBarController::instance->ClosePanel();
  if (nextButton) nextButton->Owner()->SetActive(false);
  LocationScript::OpenPlayPopUp(temp);
}

void LockerRoomScript::ShowPlayPopUpPicture(SceneObject& temp) {
  (void)temp;
  if (playPopUp->ChildCount() < 2) return;
  if (auto* image = playPopUp->GetChild(1)->GetComponent<Image>()) image->SetNativeSize();
}

void LockerRoomScript::StartChosenMinigame() {
  if (!iconObject) return;
  if (Component* entry = MinigameCatalogue::ControllerOn(*iconObject, "OpenDeorationPopUp"))
    entry->CallMethod("OpenGame");
}

void LockerRoomScript::StartButtonPressed() {
  if (GameManager::minigameName != kDecorationPopUp) return;
  SceneObject* decoration = World::Current().Find(kDecorationPopUp);
  if (!decoration) return;
  if (Component* game = MinigameCatalogue::ControllerOn(*decoration, "LockerDecorationScript"))
    game->CallMethod("StartGame");
}

void LockerRoomScript::SetLockersEnabled(bool on) {
  for (const auto& locker : lockers)
    if (locker)
      if (auto* behaviour = locker->GetComponent<LockerObject>()) behaviour->SetEnabled(on);
}

void LockerRoomScript::SetDecorationButtonTappable(bool tappable) {
  SetColliderEnabled(decorationButton.Get(), tappable);
}

void LockerRoomScript::SetDecorationButtonWiggling(bool wiggling) {
  SetAnimatorEnabled(decorationButton.Get(), wiggling);
}

void LockerRoomScript::SetObjectsWiggling(bool wiggling) {
  for (const auto& object : objectToPut) SetAnimatorEnabled(object.Get(), wiggling);
}

}  // namespace cb
