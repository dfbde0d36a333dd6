// The locker room's controller in the real locker room: the order its three tasks are done in
// (clean, decorate, put away), the lockers that stay shut until a locker has been decorated,
// the school things whose in-locker flags follow them in and out, the watch that ticks the
// last task and shuts every locker, and the play pop-up in front of a second decoration.

#include "locations/locker_room_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/camera_controller.h"
#include "core/game_manager.h"
#include "core/interactable.h"
#include "core/item_mover.h"
#include "core/locker_object.h"
#include "flow/flow_fixture.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/pointer_dispatch.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"

namespace cb::testing {
namespace {

constexpr const char* kLockerRoom = "4. LockerRoom Scene";
constexpr const char* kActivityComplete = "4. LockerRoom Scene Activity Complete";
const std::vector<std::string> kTasks = {"LockerCleaningTask", "LockerDecorationTask",
                                         "PutAwayTask"};
const std::vector<std::string> kThings = {"uniform",    "uniform 1",  "object (1)",
                                          "object (2)", "object (3)", "object (4)"};
const std::vector<std::string> kLockers = {"Locker1", "Locker2", "Locker3", "Locker4", "Locker5"};
/// From the scene's start until the checklist has landed in its button.
constexpr float kChecklistLanded = 5.2f;
/// From a task done until its tick is drawn and the close button is there.
constexpr float kTickShown = 2.2f;

class LockerRoom : public FlowFixture {
 protected:
  /// Tasks 0 to `tasksDone` - 1 done on earlier visits; the room opened and settled. What the
  /// store says was done wins over a room saved (at rest, in an earlier case) before it was.
  void OpenWith(int tasksDone) {
    for (int i = 0; i < tasksDone; ++i) store.SetInt(kTasks[static_cast<std::size_t>(i)], 1);
    Open(kLockerRoom);
    Wait(kChecklistLanded);
  }
  LockerRoomScript& Script() const { return *LockerRoomScript::instance; }

  SceneObject* Door(const std::string& locker) const { return Object(locker)->GetChild(0); }
  SceneObject* OpenDoor(const std::string& locker) const { return Object(locker)->GetChild(1); }
  SceneObject* Point(const std::string& locker, int i) const {
    return Object(locker)->GetChild(3)->GetChild(i);
  }
  bool LockerWorks(const std::string& locker) const { return Get<LockerObject>(locker)->Enabled(); }
  bool ColliderOn(const std::string& name) const { return Get<Collider>(name)->Enabled(); }
  bool AnimatorOn(const std::string& name) const { return Get<Animator>(name)->Enabled(); }
  int InLocker(const std::string& thing) const { return Read(thing + "IsInLocker"); }

  void TapAt(Vec3 at) { Tap(PanTo(at)); }
  /// A tap on the locker's door, and the drag controller's drop delay after it.
  void TapDoor(const std::string& locker) {
    TapAt(Door(locker)->transform.Position());
    Wait(0.1f);
  }
  /// A finger carries `thing` to `to` and lets go there.
  void Carry(const std::string& thing, Vec3 to) {
    const Vec2 from = PanTo(Object(thing)->transform.Position());
    Down(from);
    const Vec2 target = OnScreen(to);
    for (int i = 1; i <= 10; ++i) Move(from + (target - from) * (static_cast<float>(i) / 10));
    Input::PointerUp(target);
    Wait(0.5f);
  }
  /// What the drop resolution does when `thing` lands on a locker's point.
  void Place(const std::string& thing, SceneObject* point) {
    Transform& t = Object(thing)->transform;
    t.SetParent(&point->transform, false);
    t.SetLocalPosition(Vec3{});
  }
  void CloseTick() {
    Wait(kTickShown);
    Tap("CloseButton");
    Wait(0.7f);
  }

  void LeaveByBackButton() {
    Tap("BackButton");
    WaitForScene("LoadingScene");
  }
  void LeaveByHome() {
    Tap("SettingButton");
    Tap("HomeButton");
    WaitForScene("LoadingScene");
  }
  void LeaveByBackKey() {
    Wait(0.1f);
    PressBack();
  }

  PointerDispatch presses{world, physics};
};

TEST_F(LockerRoom, EachTaskOpensTheNextOneInTurn) {
  OpenWith(0);
  // Dirty: the paint box and the lockers refuse.
  EXPECT_FALSE(ColliderOn("DecorationButton"));
  for (const auto& locker : kLockers) EXPECT_FALSE(LockerWorks(locker)) << locker;
  TapDoor("Locker2");
  EXPECT_TRUE(Door("Locker2")->ActiveSelf());
  EXPECT_FALSE(OpenDoor("Locker2")->ActiveSelf()) << "shut until a locker is decorated";

  // Four cleaning jobs tick the cleaning; its close hands the room to the paint box.
  for (int job = 0; job < 4; ++job) Script().CheckCleaningTask();
  EXPECT_EQ(Read("LockerCleaningTask"), 1);
  EXPECT_TRUE(AnimatorOn("DecorationButton")) << "the paint box wiggles";
  CloseTick();
  EXPECT_TRUE(ColliderOn("DecorationButton"));
  for (const auto& locker : kLockers) EXPECT_FALSE(LockerWorks(locker)) << locker;

  // The decoration ticks task 1: the paint box rests (it still decorates again), the lockers
  // open, the things wiggle.
  Script().ShowNextIndicator(1);
  CloseTick();
  EXPECT_TRUE(ColliderOn("DecorationButton"));
  EXPECT_FALSE(AnimatorOn("DecorationButton"));
  for (const auto& locker : kLockers) EXPECT_TRUE(LockerWorks(locker)) << locker;
  for (const auto& thing : kThings) EXPECT_TRUE(AnimatorOn(thing)) << thing;
  TapDoor("Locker2");
  EXPECT_FALSE(Door("Locker2")->ActiveSelf());
  EXPECT_TRUE(OpenDoor("Locker2")->ActiveSelf());
  EXPECT_EQ(Read(kActivityComplete), 0);
}

TEST_F(LockerRoom, TheDecorationButtonFollowsWhatEarlierVisitsLeft) {
  struct Case {
    int tasksDone;
    bool tappable, wiggling, thingsWiggle;
  };
  for (const Case& c :
       {Case{0, false, false, false}, Case{1, true, true, false}, Case{2, true, false, true}}) {
    SCOPED_TRACE(c.tasksDone);
    OpenWith(c.tasksDone);
    EXPECT_EQ(ColliderOn("DecorationButton"), c.tappable);
    EXPECT_EQ(AnimatorOn("DecorationButton"), c.wiggling);
    EXPECT_EQ(AnimatorOn("uniform"), c.thingsWiggle);
    for (const auto& locker : kLockers) EXPECT_EQ(LockerWorks(locker), c.tasksDone >= 2);
    // The dirt of a room cleaned before is gone at once.
    EXPECT_EQ(Active("Dust1"), c.tasksDone == 0);
    EXPECT_EQ(Active("Stain3"), c.tasksDone == 0);
    // Reading the checklist by hand leaves the paint box as its turn says.
    Tap("CheckListButton");
    Tap("CloseButton");
    EXPECT_EQ(ColliderOn("DecorationButton"), c.tappable);
  }
}

TEST_F(LockerRoom, EveryThingInALockerTicksTheLastTaskAndShutsEveryLocker) {
  OpenWith(2);
  for (const auto& locker : kLockers) {
    TapDoor(locker);
    ASSERT_TRUE(OpenDoor(locker)->ActiveSelf()) << locker;
  }
  for (std::size_t i = 0; i + 1 < kThings.size(); ++i) Place(kThings[i], Point(kLockers[i], 0));
  Frame();
  for (std::size_t i = 0; i + 1 < kThings.size(); ++i) {
    EXPECT_EQ(InLocker(kThings[i]), 1) << kThings[i];
    EXPECT_FALSE(AnimatorOn(kThings[i])) << "a thing put away stops wiggling";
  }
  EXPECT_EQ(Object("uniform")->transform.LocalScale(), (Vec3{0.4f, 0.65f, 0.65f}));
  EXPECT_EQ(Object("uniform 1")->transform.LocalScale(), (Vec3{0.4f, 0.65f, 0.65f}));
  EXPECT_EQ(Read("PutAwayTask"), 0) << "the lunch box is still on the floor";

  // The child takes the ball out of the open locker again: its flag goes, task 2 waits.
  Carry("object (1)", {-3.0f, -4.2f, 0});
  EXPECT_EQ(Object("object (1)")->transform.Parent(), nullptr);
  EXPECT_EQ(InLocker("object (1)"), 0);
  EXPECT_TRUE(AnimatorOn("object (1)")) << "it hints again once let go outside a locker";
  Place("object (4)", Point("Locker4", 1));
  Wait(0.2f);
  EXPECT_EQ(Read("PutAwayTask"), 0);

  // The last one goes in: every locker shows its shut door and the task is ticked.
  Place("object (1)", Point("Locker3", 1));
  Frame();
  Frame();
  EXPECT_EQ(Read("PutAwayTask"), 1);
  EXPECT_EQ(Read(kActivityComplete), 1);
  EXPECT_EQ(Read("LevelComplete"), 1);
  for (const auto& locker : kLockers) {
    EXPECT_TRUE(Door(locker)->ActiveSelf()) << locker;
    EXPECT_FALSE(OpenDoor(locker)->ActiveSelf()) << locker;
    EXPECT_FALSE(Door(locker)->GetComponent<Collider>()->Enabled()) << locker;
  }
  EXPECT_FALSE(Get<Interactable>("object (1)")->isAllowToDrag)
      << "nothing is pulled out through a shut door";
  CloseTick();
  Wait(0.6f);
  for (const auto& locker : kLockers) {
    EXPECT_FALSE(LockerWorks(locker)) << locker;
    EXPECT_FALSE(ColliderOn(locker)) << locker;
  }
  EXPECT_TRUE(ColliderOn("DecorationButton")) << "a locker can still be decorated again";
  EXPECT_TRUE(Get<Button>("NextButton")->interactable);
  EXPECT_FLOAT_EQ(Get<Image>("NextButton")->fillAmount, 1);
}

TEST_F(LockerRoom, InLockerFlagsStartAtZeroOnAFirstVisitOnly) {
  for (bool firstVisit : {true, false}) {
    SCOPED_TRACE(firstVisit);
    store.SetInt(kLockerRoom, firstVisit ? 0 : 1);
    for (const auto& thing : kThings) store.SetInt(thing + "IsInLocker", 1);
    store.SetInt("uniformIsInLocker", 0);
    OpenWith(2);
    EXPECT_EQ(InLocker("uniform 1"), firstVisit ? 0 : 1);
    // Things lying in a locker set their flags again on the next frame.
    TapDoor("Locker2");
    Place("uniform 1", Point("Locker2", 0));
    Frame();
    EXPECT_EQ(InLocker("uniform 1"), 1);
  }
}

TEST_F(LockerRoom, ACompleteRoomIsLeftAsItWasRestored) {
  for (const auto& task : kTasks) store.SetInt(task, 1);
  store.SetInt(kLockerRoom, 1);
  for (const auto& thing : kThings) store.SetInt(thing + "IsInLocker", 1);
  Open(kLockerRoom);
  Wait(2.2f);
  EXPECT_FALSE(Active("CheckList"));
  EXPECT_FALSE(Active("CheckListButton"));
  EXPECT_TRUE(Get<Button>("NextButton")->interactable);
  // Task 1 is done: the lockers open, and the watch leaves them be.
  TapDoor("Locker3");
  Wait(0.2f);
  EXPECT_TRUE(OpenDoor("Locker3")->ActiveSelf());
  EXPECT_EQ(Read("LevelComplete"), 0);
}

TEST_F(LockerRoom, ThePlayPopUpHoldsTheRoomUntilAnswered) {
  OpenWith(2);
  ASSERT_TRUE(Get<Interactable>("uniform")->isAllowToDrag);
  SceneObject* popUp = Object("PlayPopUp");
  Script().OpenPlayPopUp(Object("Locker2"));
  Wait(0.6f);
  EXPECT_FLOAT_EQ(popUp->transform.LocalScale().x, 1);
  EXPECT_FALSE(Get<Interactable>("uniform")->isAllowToDrag);
  EXPECT_FALSE(LockerWorks("Locker2"));
  EXPECT_FALSE(Active("NextButton"));
  Tap("NoButton");
  Wait(0.6f);
  EXPECT_FLOAT_EQ(popUp->transform.LocalScale().x, 0);
  EXPECT_TRUE(Get<Interactable>("uniform")->isAllowToDrag);
  EXPECT_TRUE(LockerWorks("Locker2"));
  EXPECT_TRUE(Active("NextButton")) << "the block recorded it as shown";
  EXPECT_TRUE(Script().IsInFreePlay());
}

TEST_F(LockerRoom, EveryWayOutLeavesTheLockersShutWithWhatTheyHoldInside) {
  struct Way {
    const char* name;
    std::function<void()> leave;
  };
  const Way ways[] = {{"settings home", [this] { LeaveByHome(); }},
                      {"back button", [this] { LeaveByBackButton(); }},
                      {"back key", [this] { LeaveByBackKey(); }}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    OpenWith(2);
    TapDoor("Locker1");
    ASSERT_TRUE(OpenDoor("Locker1")->ActiveSelf());
    Carry("uniform", Object("Locker1")->transform.Position());
    ASSERT_EQ(Object("uniform")->Parent()->Parent()->Parent(), Object("Locker1"));
    way.leave();

    Open(kLockerRoom);
    Wait(kChecklistLanded);
    EXPECT_TRUE(Door("Locker1")->ActiveSelf());
    EXPECT_FALSE(OpenDoor("Locker1")->ActiveSelf());
    EXPECT_EQ(Object("uniform")->Parent()->Parent()->Parent(), Object("Locker1"));
    EXPECT_FALSE(Active("uniform")) << "behind the shut door";
    EXPECT_EQ(InLocker("uniform"), 1);
    TapDoor("Locker1");
    EXPECT_TRUE(Active("uniform"));
    EXPECT_TRUE(Get<Interactable>("uniform")->isAllowToDrag);
  }
}

TEST_F(LockerRoom, TheFirstDecorationOpensFromTheLockerLaterOnesAskFirst) {
  for (int tasksDone : {1, 2}) {
    SCOPED_TRACE(tasksDone);
    store.SetInt("Locker2Indicator", 1);  // its stain was wiped
    OpenWith(tasksDone);
    const bool again = tasksDone == 2;
    TapAt(Object("DecorationButton")->transform.Position());
    ASSERT_TRUE(Object("Locker2")->GetChild(2)->ActiveSelf()) << "a clean locker can be chosen";
    TapAt(Object("Locker2")->transform.Position());
    Wait(0.6f);
    EXPECT_EQ(Active("LockerDecoration"), !again);
    EXPECT_FLOAT_EQ(Object("PlayPopUp")->transform.LocalScale().x, again ? 1 : 0);
    if (again) {
      Tap("YesButton");
      Wait(0.6f);
      EXPECT_TRUE(Active("LockerDecoration"));
    }
    // Its start button is handed on through the room.
    EXPECT_EQ(GameManager::minigameName, "LockerDecoration");
    Wait(0.5f);
    Tap("StartButton");
    Wait(2.0f);
    EXPECT_FLOAT_EQ(Object("StartingPop")->transform.LocalScale().x, 0);
    EXPECT_FALSE(Get<Interactable>("uniform")->isAllowToDrag) << "the room waits behind it";
  }
}

}  // namespace
}  // namespace cb::testing
