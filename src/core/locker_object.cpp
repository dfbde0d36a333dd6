/*
 * Runs a container's door and the reach of what lies inside it as one state. A tap, or a caller of
 * SetCurrentState, picks open or closed; the door then turns by tween or swaps pictures, and
 * SetContentsUsable gives or takes drag permission and switches the area colliders. In angle mode
 * the stop flag spans a tap's turn, and the tween's completion clears it. Image mode has no delay
 * and depends on Update having measured the picture boxes before a tap arrives.
 */
#include "core/locker_object.h"

#include "core/camera_controller.h"
#include "core/interactable.h"
#include "core/item_mover.h"
#include "core/main_script.h"
#include "core/placing_object_data.h"
#include "core/sound_manager.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/tween.h"

namespace cb {

namespace {
constexpr float kDoorTurnSeconds = 1;

// Accepts null and objects without an Interactable, since an area may hold either.
void SetDrag(SceneObject* o, bool allowed) {
  if (!o) return;
  if (auto* i = o->GetComponent<Interactable>()) i->isAllowToDrag = allowed;
}
}  // namespace

// Registering on construction, not in OnEnable, is what lets InTheScene find lockers that are
// switched off.
LockerObject::LockerObject() { existing.push_back(this); }

LockerObject::~LockerObject() { std::erase(existing, this); }

std::vector<LockerObject*> LockerObject::InTheScene() {
  std::vector<LockerObject*> here;
  // The list spans worlds, so lockers without an owner or belonging to another world are left out.
  for (LockerObject* l : existing)
    if (l->Owner() && &l->Owner()->GetWorld() == &World::Current()) here.push_back(l);
  return here;
}

// The new state is not compared with the old one: setting the same state again repeats the door
// movement and the locking.
void LockerObject::SetCurrentState(lockerState value) {
  currentState = value;
  if (value == lockerState::close)
    CloseTheLocker();
  else
    OpenTheLocker();
}

// A locker on its own listens to touches itself.
void LockerObject::OnEnable() {
  if (!isWorkingIndependently) return;
  MainScript::OnMouseDown.Add(this, &LockerObject::OnTouchBegin);
  MainScript::OnMouseEnded.Add(this, &LockerObject::OnTouchEnded);
}

// Unlike OnEnable this does not look at isWorkingIndependently, so clearing the flag while the
// locker is enabled leaves no subscription behind.
void LockerObject::OnDisable() {
  MainScript::OnMouseDown.Remove(this, &LockerObject::OnTouchBegin);
  MainScript::OnMouseEnded.Remove(this, &LockerObject::OnTouchEnded);
}

// Every locker starts closed, its contents out of reach.
void LockerObject::Start() {
  // Read before CloseTheLocker, which uses it as the angle to turn to.
  defaultRotationY = Owner()->transform.EulerAngles().y;
  LockObjects();
  currentState = lockerState::close;
  CloseTheLocker();
}

// The boxes a tap is tested against follow the pictures wherever they move.
void LockerObject::Update() {
  if (isAngleBased) return;
  openStateBound = BoundOf(OpenStateImage.Get());
  closeStateBound = BoundOf(CloseStateImage.Get());
}

// A missing picture, or one without the component the mode asks for, gives a default box.
Bounds LockerObject::BoundOf(const SceneObject* picture) const {
  if (!picture) return {};
  if (isColliderBased) {
    if (auto* c = picture->GetComponent<Collider>()) return c->WorldBounds();
  } else if (auto* r = picture->GetComponent<SpriteRenderer>()) {
    return r->WorldBounds();
  }
  return {};
}

// A tap opens a closed locker and closes an open one.
void LockerObject::OnTouchBegin(Vec3 screenPosition) {
  // Not while something is dragged or the finger is on a button.
  if ((ItemMover::instance && ItemMover::instance->stop) || Input::IsPointerOverUi() ||
      Input::IsUiElementSelected())
    return;
  // A turning door takes no new tap until it has finished turning.
  if (isAngleBased) {
    // Set even when the tap is ignored below, so the camera holds still under the finger until
    // OnTouchEnded.
    CameraController::stop = true;
    if (stop) return;
    stop = true;
    SetCurrentState(currentState == lockerState::close ? lockerState::open : lockerState::close);
    return;
  }
  // The pictures' boxes are tested in x and y: the depth of a flat picture never decides.
  Camera* camera = Camera::Main();
  if (!camera) return;
  Vec3 world = camera->ScreenToWorldPoint(screenPosition.xy());
  Vec2 point{world.x, world.y};
  // Only the box of the picture for the current state is tested; the other one's is ignored.
  if (currentState == lockerState::close) {
    if (!closeStateBound.Contains(point)) return;
    Log("contains On Close");
    CameraController::stop = true;
    SoundManager::Play(openingSound);
    SetCurrentState(lockerState::open);
    SetBackDoor(false);
  } else {
    if (!openStateBound.Contains(point)) return;
    Log("contains On Open");
    CameraController::stop = true;
    SoundManager::Play(closingSound);
    SetCurrentState(lockerState::close);
    SetBackDoor(true);
  }
}

void LockerObject::OnTouchEnded() { CameraController::stop = false; }

void LockerObject::SetBackDoor(bool on) {
  if (!backDoor) return;
  if (auto* c = backDoor->GetComponent<Collider>()) c->SetEnabled(on);
}

void LockerObject::TurnDoorTo(float angleY, bool unlockWhenDone) {
  // The x and z angles are carried over, so the tween changes only y.
  Vec3 euler = Owner()->transform.LocalEulerAngles();
  // The callback runs a second later, when the locker may be gone, so it holds a Ref and tests it
  // first.
  Ref<LockerObject> self = this;
  Tweens::LocalRotate(Owner()->transform, {euler.x, angleY, euler.z}, kDoorTurnSeconds)
      .OnComplete([self, unlockWhenDone] {
        if (!self) return;
        if (unlockWhenDone) self->UnlockObjects();
        self->stop = false;
      });
}

void LockerObject::OpenTheLocker() {
  if (!isAngleBased) {
    if (CloseStateImage) CloseStateImage->SetActive(false);
    if (OpenStateImage) OpenStateImage->SetActive(true);
    // Swapped pictures take no time, so the contents are free at once; a turning door frees them
    // only when the turn completes.
    UnlockObjects();
    return;
  }
  TurnDoorTo(rotationAngleY, true);
}

void LockerObject::CloseTheLocker() {
  // Locking comes before the door moves, so nothing can be taken out while it is still turning
  // shut.
  LockObjects();
  if (!isAngleBased) {
    if (OpenStateImage) OpenStateImage->SetActive(false);
    if (CloseStateImage) CloseStateImage->SetActive(true);
    return;
  }
  TurnDoorTo(defaultRotationY, false);
}

// What lies inside can be taken out only while the locker is open.
void LockerObject::LockObjects() { SetContentsUsable(false); }
void LockerObject::UnlockObjects() { SetContentsUsable(true); }

void LockerObject::SetContentsUsable(bool usable) {
  for (const Ref<Collider>& areaCollider : arrayOfAreaUnderConsidration) {
    if (!areaCollider) continue;
    SceneObject& area = *areaCollider->Owner();
    auto* placing = area.GetComponent<PlacingObjectData>();
    if (placing && !placing->arrayOfPoints.empty()) {
      // With points, the first children of the area are the points and the objects sit one level
      // deeper. The smaller count bounds the loop: 4 points but 3 children visits children 0 to 2.
      int count = std::min(static_cast<int>(placing->arrayOfPoints.size()), area.ChildCount());
      for (int i = 0; i < count; ++i) {
        SceneObject* point = area.GetChild(i);
        if (point->ChildCount() > 0) SetDrag(point->GetChild(0), usable);
      }
    } else {
      // Without points, the objects are direct children of the area.
      for (int i = 0; i < area.ChildCount(); ++i) SetDrag(area.GetChild(i), usable);
    }
  }
  for (const Ref<Collider>& areaCollider : arrayOfAreaUnderConsidration) {
    if (!areaCollider) continue;
    areaCollider->SetEnabled(usable);
    if (isToHideAlsoWhenClosed) areaCollider->Owner()->SetActive(usable);
  }
}

}  // namespace cb
