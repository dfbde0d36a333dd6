/*
 * Each tap takes the object at currentIndexToActive, detaches and shows it, then either puts it
 * under the pointer and starts a touch on it or moves it to the instantiation point and settles
 * it. Start makes the held objects undraggable, and handing out lifts that. Pressing sets the
 * shared CameraController::stop and releasing clears it.
 */
#include "core/object_generator.h"

#include "core/camera_controller.h"
#include "core/interactable.h"
#include "core/item_mover.h"
#include "core/sound_manager.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace cb {

namespace {
void AllowDrag(SceneObject& o, bool allowed) {
  if (auto* i = o.GetComponent<Interactable>()) i->isAllowToDrag = allowed;
}
void Settle(SceneObject& o) {
  if (auto* i = o.GetComponent<Interactable>()) i->InteractedWith();
}
}  // namespace

void ObjectGenerator::Start() {
  for (const auto& o : arrayOfObjectsHolding) {
    if (!o) continue;
    AllowDrag(*o, false);
    if (isObjectToHideAutoAtStart) o->SetActive(false);
  }
}

void ObjectGenerator::OnPointerDown() { OnMouseDown(); }

void ObjectGenerator::OnPointerUp() { CameraController::stop = false; }

void ObjectGenerator::OnMouseDown() {
  if (!Enabled()) return;
  // Set before the checks below, so a press that hands out nothing still stops the camera until
  // OnPointerUp.
  CameraController::stop = true;
  if (ItemMover::selectedItem) return;
  if (tappingSound.IsSet() && SoundManager::instance)
    SoundManager::instance->PlayEffect(tappingSound);
  // With three objects, index 3 wraps to 0 when infinite; otherwise the index stays at 3 and later
  // taps come here again.
  if (currentIndexToActive >= static_cast<int>(arrayOfObjectsHolding.size())) {
    if (!isGenerateInfinite) return HandOutSecondChild();
    currentIndexToActive = 0;
  }
  // A negative index would become a huge one in the cast below.
  if (currentIndexToActive < 0) return;
  if (SceneObject* object =
          arrayOfObjectsHolding[static_cast<std::size_t>(currentIndexToActive)].Get())
    HandOut(*object);
  // Advances past an empty reference too, so it costs one tap instead of blocking the objects
  // after it.
  ++currentIndexToActive;
}

void ObjectGenerator::HandOutSecondChild() {
  if (Owner()->ChildCount() < 2) return;
  SceneObject& child = *Owner()->GetChild(1);
  child.SetActive(true);
  if (instantiationPoint) child.transform.SetPosition(instantiationPoint->transform.Position());
  AllowDrag(child, true);
  Settle(child);
  if (Owner()->ChildCount() >= 2) Owner()->GetChild(1)->transform.SetParent(nullptr, true);
}

void ObjectGenerator::HandOut(SceneObject& object) {
  object.transform.SetParent(nullptr, true);
  object.SetActive(true);
  // The coffee machine's cups stay where the machine puts them.
  if (Owner()->name != "CoffeeMachineButton") AllowDrag(object, true);
  // The object is moved before the touch begins at the same pointer position; this path returns
  // without settling it.
  if (isObjectPickWhenClick) {
    Camera* camera = Camera::Main();
    Vec2 pointer = Input::MousePosition();
    if (camera) {
      Vec3 p = camera->ScreenToWorldPoint(pointer);
      object.transform.SetPosition({p.x, p.y, 0});
    }
    if (ItemMover::instance) ItemMover::instance->OnTouchBegin({pointer.x, pointer.y, 0});
    return;
  }
  if (instantiationPoint) object.transform.SetPosition(instantiationPoint->transform.Position());
  Settle(object);
}

}  // namespace cb
