#pragma once
// The locker room's controller. Its three tasks build on each other and the room enforces the
// order by switching things on and off: until the room is clean (task 0) the decoration button
// cannot be tapped; until a locker has been decorated (task 1) the lockers stay shut; the
// school things lying about are put away into the lockers (task 2), which completes by itself
// as soon as every one of them lies in a locker. The room has no hint indicators and no
// introduction; a locker decorated before asks through the play pop-up before it is decorated
// again.

#include <vector>

#include "locations/location_script.h"

namespace cb {

class LockerRoomScript : public LocationScript {
 public:
  static inline LockerRoomScript* instance = nullptr;
  /// Task numbers of the room.
  static constexpr int kCleaning = 0, kDecoration = 1, kPutAway = 2;

  /// The things to put away, each with an animator (its wiggle); an object's name is the stem
  /// of its in-locker flag.
  std::vector<Ref<SceneObject>> objectToPut;
  /// The lockers, each with a collider and a locker behaviour; child 0 is the closed door,
  /// child 1 the open one.
  std::vector<Ref<SceneObject>> lockers;
  /// Opens the decoration: its collider lets it be tapped, its animator makes it wiggle.
  Ref<SceneObject> decorationButton;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Stops the arrow hints beside the character bar (a locker opens the decoration).
  void DisableArrow();
  /// Asks whether to decorate the locker `temp` again; blocks the room until answered.
  void OpenPlayPopUp(SceneObject* temp);
  /// The start button of the decoration's start pop-up.
  void StartButtonPressed();

  CB_REFLECT(LockerRoomScript) {
    ReflectChecklist(r);
    r.Field("objectToPut", &LockerRoomScript::objectToPut).Required();
    r.Field("lockers", &LockerRoomScript::lockers).Required();
    r.Field("decorationButton", &LockerRoomScript::decorationButton).Required();
    r.Method("DisableArrow", &LockerRoomScript::DisableArrow);
    r.Method("StartButtonPressed", &LockerRoomScript::StartButtonPressed);
  }

 protected:
  bool HasIndicators() const override { return false; }
  void TaskRestored(int task, bool done) override;
  void CheckListLanded() override;
  void CheckListClosedByHand() override;
  void NextOpenTask(int task) override;
  void EveryTaskDone() override;
  void CleaningCountReached() override;
  void ShowPlayPopUpPicture(SceneObject& temp) override;
  void StartChosenMinigame() override;

 private:
  /// The watch over the things to put away: every one in a locker completes task 2.
  void WatchObjectsToPut();
  bool EveryObjectPutAway() const;
  void SetLockersEnabled(bool on);
  void SetDecorationButtonTappable(bool tappable);
  void SetDecorationButtonWiggling(bool wiggling);
  void SetObjectsWiggling(bool wiggling);

  /// Task 0 was already done when the scene started.
  bool cleaningDone = false;
  /// Task 1 was already done when the scene started.
  bool decorationDone = false;
};

}  // namespace cb
