/*
 * Start restores the box from two stored numbers, the scene's saved flag and the box's own state;
 * after that each tap reads the state and runs Open or Close. Both turn the box's own collider
 * off, start a slide and return at once. The slide's completion callback turns the collider back
 * on and stores the new state, so the stored number changes only when the box has arrived.
 */
#include "locations/box_script.h"

#include "core/camera_controller.h"
#include "core/game_manager.h"
#include "core/interactable.h"
#include "core/item_mover.h"
#include "core/progress_keys.h"
#include "locations/prop_picture.h"
#include "platform/physics/collider.h"
#include "platform/storage/key_value_store.h"

namespace cb {

namespace {
constexpr float kOpenDrop = 0.5f;
}

void BoxScript::Start() {
  // Must be read before the open branch below moves the box, because OpenPosition is worked out
  // from it.
  previousPosition = Owner()->transform.Position();
  KeyValueStore& store = KeyValueStore::Current();
  std::string key = ProgressKeys::PropState(Owner()->name);
  int saved = store.GetInt(ProgressKeys::SceneSaved(World::Current().ActiveSceneName()));
  // A flag of 0 closes the box and overwrites any stored state; with 1 the stored state decides.
  if (saved == 0) {
    SetContentsDraggable(false);
    SetInsideEnabled(false);
    ShowStatePicture(*Owner(), false);
    store.SetInt(key, 0);
  } else if (saved == 1) {
    int state = store.GetInt(key);
    if (state == 0) {
      SetContentsDraggable(false);
      SetInsideEnabled(false);
      ShowStatePicture(*Owner(), false);
    } else if (state == 1) {
      Owner()->transform.SetPosition(OpenPosition());
      SetInsideEnabled(true);
      SetContentsDraggable(true);
      ShowStatePicture(*Owner(), true);
    }
  }
}

void BoxScript::OnPointerDown() {
  // A toy on its way out of the box (or anything else in the child's hand) comes first.
  if (ItemMover::selectedItem) return;
  CameraController::stop = true;
  int state = KeyValueStore::Current().GetInt(ProgressKeys::PropState(Owner()->name));
  if (state == 0)
    Open();
  else if (state == 1)
    Close();
}

void BoxScript::OnPointerUp() { CameraController::stop = false; }

void BoxScript::Open() {
  // The stored state stays 0 until the slide ends, so a tap getting through meanwhile would start
  // Open again; the disabled collider is there to keep taps out.
  SetOwnColliderEnabled(false);
  ShowStatePicture(*Owner(), true);
  Tweens::Move(Owner()->transform, OpenPosition(), GameManager::gameSpeed).OnComplete([this] {
    SetContentsDraggable(true);
    SetOwnColliderEnabled(true);
    SetInsideEnabled(true);
    KeyValueStore::Current().SetInt(ProgressKeys::PropState(Owner()->name), 1);
  });
}

void BoxScript::Close() {
  SetOwnColliderEnabled(false);
  Tweens::Move(Owner()->transform, previousPosition, GameManager::gameSpeed).OnComplete([this] {
    SetContentsDraggable(false);
    SetOwnColliderEnabled(true);
    SetInsideEnabled(false);
    // The open picture stays until the box is back in place, whereas Open shows it before moving.
    ShowStatePicture(*Owner(), false);
    KeyValueStore::Current().SetInt(ProgressKeys::PropState(Owner()->name), 0);
  });
}

Vec3 BoxScript::OpenPosition() const {
  // A box closed at y = 2 opens at y = 1.5; z becomes 0 whatever it was before.
  return {previousPosition.x, previousPosition.y - kOpenDrop, 0};
}

void BoxScript::SetContentsDraggable(bool draggable) {
  // The search can also return an Interactable on the box itself, which keeps its own setting.
  for (Interactable* item : Owner()->GetComponentsInChildren<Interactable>(true))
    if (item->Owner() != Owner()) item->isAllowToDrag = draggable;
}

void BoxScript::SetInsideEnabled(bool on) {
  if (SceneObject* inside = Owner()->GetChild(0))
    if (auto* collider = inside->GetComponent<Collider>()) collider->SetEnabled(on);
}

void BoxScript::SetOwnColliderEnabled(bool on) {
  if (auto* collider = Owner()->GetComponent<Collider>()) collider->SetEnabled(on);
}

}  // namespace cb
