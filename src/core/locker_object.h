#pragma once
// A locker (or any container with a door) that opens and closes by touch and keeps what is
// inside locked while it is closed: its placement areas take no drops and the objects placed in
// them cannot be dragged. The door either turns about the vertical axis (angle mode) or swaps a
// closed picture for an open one with a sound (image mode).

#include <vector>

#include "platform/content/assets.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/scene/behaviour.h"

namespace cb {

enum class lockerState { open = 0, close = 1 };

class LockerObject : public Behaviour {
 public:
  /// The placement areas inside the locker.
  std::vector<Ref<Collider>> arrayOfAreaUnderConsidration;
  /// Also hide the area objects while closed.
  bool isToHideAlsoWhenClosed = false;
  /// Listen to the touch dispatcher while enabled.
  bool isWorkingIndependently = true;
  /// Angle mode; false is image mode.
  bool isAngleBased = true;
  /// Degrees: the door's Y angle when open (angle mode).
  float rotationAngleY = 0;
  Ref<SceneObject> OpenStateImage;
  Ref<SceneObject> CloseStateImage;
  /// Image mode: the touch boxes come from the pictures' colliders, else their sprite renderers.
  bool isColliderBased = false;
  /// Its collider is on while the locker is closed (image mode).
  Ref<SceneObject> backDoor;
  AudioClipRef openingSound;
  AudioClipRef closingSound;

  LockerObject();
  ~LockerObject() override;
  /// Every locker of the current world, switched on or not.
  static std::vector<LockerObject*> InTheScene();

  lockerState CurrentState() const { return currentState; }
  /// Stores the state and opens or closes the locker to match.
  void SetCurrentState(lockerState value);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  void OpenTheLocker();
  void CloseTheLocker();
  void LockObjects();
  void UnlockObjects();
  /// The dispatcher's begin event: the pointer's screen position.
  void OnTouchBegin(Vec3 screenPosition);
  void OnTouchEnded();

  CB_REFLECT(LockerObject) {
    r.Field("arrayOfAreaUnderConsidration", &LockerObject::arrayOfAreaUnderConsidration);
    r.Field("isToHideAlsoWhenClosed", &LockerObject::isToHideAlsoWhenClosed);
    r.Field("isWorkingIndependently", &LockerObject::isWorkingIndependently);
    r.Field("isAngleBased", &LockerObject::isAngleBased);
    r.Field("rotationAngleY", &LockerObject::rotationAngleY);
    r.Field("OpenStateImage", &LockerObject::OpenStateImage);
    r.Field("CloseStateImage", &LockerObject::CloseStateImage);
    r.Field("isColliderBased", &LockerObject::isColliderBased);
    r.Field("backDoor", &LockerObject::backDoor);
    r.Field("openingSound", &LockerObject::openingSound);
    r.Field("closingSound", &LockerObject::closingSound);
    r.Method("OpenTheLocker", &LockerObject::OpenTheLocker);
    r.Method("CloseTheLocker", &LockerObject::CloseTheLocker);
    r.Method("LockObjects", &LockerObject::LockObjects);
    r.Method("UnlockObjects", &LockerObject::UnlockObjects);
  }

 private:
  /// Drag permission for what the areas hold, the areas' colliders and, when asked, their looks.
  void SetContentsUsable(bool usable);
  /// Image mode: the touch box of one picture.
  Bounds BoundOf(const SceneObject* picture) const;
  void SetBackDoor(bool on);
  void TurnDoorTo(float angleY, bool unlockWhenDone);

  /// Every locker that exists, of any world.
  static inline std::vector<LockerObject*> existing;
  lockerState currentState = lockerState::close;
  float defaultRotationY = 0;
  /// Angle mode: a door turn is in progress.
  bool stop = false;
  Bounds openStateBound, closeStateBound;
};

}  // namespace cb
