// Lockers: doors that open by touch and lock what is inside while closed.

#include "core/locker_object.h"

#include <gtest/gtest.h>

#include "core/props_fixture.h"

namespace cb::testing {
namespace {

// MakeLocker fills shelf and shoe, which Locked reads, so a test has to call it before anything
// else.
class Lockers : public PropsFixture {
 protected:
  /// A locker at x = 2 whose shelf (one point) holds a shoe; closed after its first frame.
  LockerObject* MakeLocker(bool angleMode) {
    // Shelf and shoe are made and switched on before the locker, whose list needs the shelf's
    // collider when it starts.
    shelf = Area("LockerShelf", {2, 0, 0}, 1, {1.5f, 1});
    shoe = Item("Shoe", {0, 0, 0}, 0.5f, shelf->arrayOfPoints[0].Get());
    SceneObject* o = Make("Locker", {2, 0, 0});
    auto* locker = o->AddComponent<LockerObject>();
    // Make returns the object switched off, so all the fields below are in place before SetActive
    // starts the locker.
    locker->isAngleBased = angleMode;
    locker->rotationAngleY = 120;
    locker->arrayOfAreaUnderConsidration.emplace_back(shelf->Owner()->GetComponent<Collider>());
    // The picture mode needs two pictures to swap and a back door; the angle mode turns the locker
    // object itself and gets none of them.
    if (!angleMode) {
      for (const char* name : {"LockerOpen", "LockerClosed"}) {
        SceneObject* picture = Make(name, {0, 0, 0.1f}, o);
        auto* r = picture->AddComponent<SpriteRenderer>();
        r->sprite.name = "shape:rect";
        r->drawMode = DrawMode::Sliced;
        r->size = {2, 3};
        picture->SetActive(true);
      }
      locker->OpenStateImage = world.FindIncludingInactive("LockerOpen");
      locker->CloseStateImage = world.FindIncludingInactive("LockerClosed");
      SceneObject* back = Make("LockerBack", {0, 0, 0}, o);
      back->AddComponent<BoxCollider>();
      back->SetActive(true);
      locker->backDoor = back;
    }
    o->SetActive(true);
    Frame();
    return locker;
  }
  void Tap(Vec3 at) {
    Down(at);
    Up(OnScreen(at));
  }
  // True when both locks hold: the shoe cannot be picked up, and the shelf's collider is off so
  // that nothing can be dropped there.
  bool Locked() const {
    return !shoe->isAllowToDrag && !shelf->Owner()->GetComponent<Collider>()->Enabled();
  }
  PlacingObjectData* shelf = nullptr;
  Interactable* shoe = nullptr;
};

TEST_F(Lockers, AClosedLockerLocksItsContentsAndOpeningFreesThem) {
  LockerObject* locker = MakeLocker(false);
  EXPECT_EQ(locker->CurrentState(), lockerState::close);
  EXPECT_TRUE(Locked());
  // The back door works opposite to the shelf: its collider is on while the locker is closed and
  // off while it is open.
  EXPECT_TRUE(world.Find("LockerBack")->GetComponent<Collider>()->Enabled());
  Interactable* sock = Item("Sock", {-3, 0, 0});
  // With the shelf among the sock's areas, a refusal can only come from the lock.
  Allow(sock, shelf);
  Frame();
  // The shelf is 1.5 wide around x = 2, from 1.25 to 2.75, so the release at (2.2, 0.1) is well
  // inside it.
  DragWorld({-3, 0, 0}, {2.2f, 0.1f, 0});
  Wait(0.4f);
  EXPECT_NE(sock->Owner()->Parent(), shelf->arrayOfPoints[0].Get())
      << "a closed locker takes nothing";

  Tap(Vec3{-3, 2, 0});  // the picture's box is only around the locker
  EXPECT_EQ(locker->CurrentState(), lockerState::close);
  // The picture is 2 by 3 around (2, 0), so it reaches up to y = 1.5 and this tap hits it, above
  // the shelf, which ends at 0.5.
  Tap(Vec3{2, 1, 0});
  EXPECT_EQ(locker->CurrentState(), lockerState::open);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(world.FindIncludingInactive("LockerOpen")->ActiveSelf());
  EXPECT_FALSE(world.FindIncludingInactive("LockerClosed")->ActiveSelf());
  EXPECT_FALSE(world.Find("LockerBack")->GetComponent<Collider>()->Enabled());
  Tap(Vec3{2, 1, 0});
  EXPECT_EQ(locker->CurrentState(), lockerState::close);
  EXPECT_TRUE(Locked());
}

TEST_F(Lockers, TouchesOverTheInterfaceOrDuringADragAreIgnored) {
  LockerObject* locker = MakeLocker(false);
  struct Case {
    const char* what;
    bool overUi, dragging;
  };
  for (Case c :
       {Case{"over a control", true, false}, Case{"while a drag is handled", false, true}}) {
    SCOPED_TRACE(c.what);
    // The plus turns the lambda into a function pointer; without it the two branches have no
    // common type and the line does not compile.
    Input::SetPointerOverUiQuery(c.overUi ? +[](Vec2) { return true; } : nullptr);
    // Setting the flag by hand stands in for a drag under way.
    mover->stop = c.dragging;
    // Called directly, because MainScript raises no begin for a touch on the interface and the
    // locker's own check would not be reached.
    locker->OnTouchBegin({OnScreen({2, 1, 0}).x, OnScreen({2, 1, 0}).y, 0});
    EXPECT_EQ(locker->CurrentState(), lockerState::close);
    EXPECT_FALSE(CameraController::stop);
  }
  // The query is static and would outlive this test's world.
  Input::SetPointerOverUiQuery(nullptr);
  mover->stop = false;
}

TEST_F(Lockers, AnAngleDoorIgnoresTouchesWhileItTurnsButHoldsTheCamera) {
  LockerObject* locker = MakeLocker(true);
  Wait(1.1f);  // the closing turn at start
  Tap(Vec3{-5, 2, 0});
  EXPECT_EQ(locker->CurrentState(), lockerState::open) << "an angle door has no box to hit";
  // The state changes with the tap, but the locks come off at the end of the opening turn and go
  // on at the start of the closing one, so the contents are free only while the door stands fully
  // open.
  EXPECT_TRUE(Locked()) << "unlocked only when the turn ends";
  Down(Vec3{-5, 2, 0});
  EXPECT_TRUE(CameraController::stop);
  EXPECT_EQ(locker->CurrentState(), lockerState::open) << "a touch during the turn is ignored";
  Up(OnScreen({-5, 2, 0}));
  EXPECT_FALSE(CameraController::stop);
  Wait(1.0f);
  EXPECT_FALSE(Locked());
  // The turn ends at the rotationAngleY that MakeLocker set.
  EXPECT_NEAR(locker->Owner()->transform.LocalEulerAngles().y, 120, 0.01f);
  Tap(Vec3{-5, 2, 0});
  EXPECT_EQ(locker->CurrentState(), lockerState::close);
  EXPECT_TRUE(Locked()) << "locked as soon as it starts closing";
}

}  // namespace
}  // namespace cb::testing
