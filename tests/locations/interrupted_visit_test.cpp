// The classroom played the way a young child plays it: leaving at odd moments, tapping while
// things animate. Whatever the path, the room is saved as the child can play it, no lock stays
// set, and every routine that was started finishes.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "core/camera_controller.h"
#include "core/item_mover.h"
#include "core/my_level_data.h"
#include "core/state_saver_and_loader.h"
#include "flow/item_enabler.h"
#include "locations/classroom_fixture.h"
#include "platform/render/sprite_renderer.h"

namespace cb::testing {
namespace {

// Plays the classroom through interrupted visits and checks what is saved and what is still locked
// afterwards. The tests share one yardstick: the set of objects the item enabler lets the child
// drag on an undisturbed visit, compared with the set found after an interruption. One test body
// runs over a table of ways out; the single tests after it cover a room saved frozen, a drag cut
// short, a visit that ends without an exit, and taps that collide with the start or with a tick.
// Waits count from the step before them, so their lengths decide which animation is hit.
class InterruptedVisit : public Classroom {
 protected:
  /// The objects of the item enabler's drag lists that a child may drag now.
  std::set<std::string> Draggable() const {
    // Objects are told apart by name, so two with the same name count once. Empty slots in the
    // lists are skipped; an object that is there must carry an Interactable, because the flag is
    // read straight from it.
    std::set<std::string> names;
    const auto* enabler = EnableDisableItems::instance;
    // The braces hold pointers so that neither list is copied for the loop.
    for (const auto* list : {&enabler->dragObject, &enabler->characterObject})
      for (const auto& object : *list)
        if (object && object->GetComponent<Interactable>()->isAllowToDrag)
          names.insert(object->name);
    return names;
  }
  /// What a classroom visited again lets the child drag once its checklist has landed.
  std::set<std::string> DraggableOnAnOrdinaryVisit() {
    // This opens the room itself, so a test that needs the scene's start afterwards has to open it
    // again. The set is read only after the checklist has landed, because the start blocks the
    // room for a while and would give too small a set.
    OpenAgain();
    Wait(kChecklistLanded);
    return Draggable();
  }
  /// Back in the classroom, once its checklist has landed.
  void ComeBack() {
    OpenAgain();
    Wait(kChecklistLanded);
  }
  // The enabler is looked up at each call and not kept, because the tests reopen the room between
  // calls.
  bool Blocked() const { return EnableDisableItems::instance->IsBlocked(); }
};

// Declared ahead because the two types need each other: WayOut's function takes this fixture by
// reference, and the fixture is parameterised by WayOut.
class LeavingAtAnOddMoment;

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters and digits. The function starts on a freshly opened classroom and must return only once
// another scene is active.
struct WayOut {
  const char* name;
  std::function<void(LeavingAtAnOddMoment&)> leave;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in WayOut's namespace.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

// The table's lambdas are not members, so they cannot reach the protected helpers of the base; the
// using-declarations make those public here. A lambda that needs another helper needs another line
// in this list.
class LeavingAtAnOddMoment : public InterruptedVisit, public ::testing::WithParamInterface<WayOut> {
 public:
  // The fixture's helpers for the table's ways out.
  using InterruptedVisit::PressBack;
  using InterruptedVisit::Tap;
  using InterruptedVisit::TapInRoom;
  using InterruptedVisit::Wait;
  using InterruptedVisit::WaitForScene;
};

TEST_P(LeavingAtAnOddMoment, SavesTheRoomAsTheChildCanPlayIt) {
  const std::set<std::string> ordinary = DraggableOnAnOrdinaryVisit();
  // Guards the comparisons below: if hardly anything could be dragged on the ordinary visit, a
  // frozen room would match it and the test would prove nothing.
  ASSERT_GT(ordinary.size(), 20u);
  // Reopened so that the waits of the way out count from the scene's start and not from the end of
  // the baseline visit.
  OpenAgain();
  GetParam().leave(*this);
  // The ways out end in different scenes, the selection or the loading one, so only the classroom
  // is ruled out.
  EXPECT_NE(world.ActiveSceneName(), kClassroom) << "leaving, once begun, finishes";
  EXPECT_FALSE(CameraController::stop) << "no lock crosses into the next scene";
  EXPECT_EQ(Time::TimeScale(), 1);
  // The file itself holds the permissions the room gets back, not the block's.
  std::string why;
  const auto saved = ReadLevelData(dataFolder / (std::string(kClassroom) + ".dat"), &why);
  ASSERT_TRUE(saved) << why;
  const auto& flags = saved->arrayOfIsAllowToDrag;
  // At least, not equal: the file holds bare flags without names, while the baseline counts
  // distinct names from two lists. With 25 names in the baseline, 25 or more true flags are
  // needed, which a file written under the block would not have.
  EXPECT_GE(static_cast<std::size_t>(std::count(flags.begin(), flags.end(), true)),
            ordinary.size());
  // The file was checked by itself first; this visit checks that loading it gives back the very
  // same objects, by name.
  ComeBack();
  EXPECT_EQ(Draggable(), ordinary);
  EXPECT_FALSE(Blocked());
}

INSTANTIATE_TEST_SUITE_P(Classroom, LeavingAtAnOddMoment,
                         ::testing::Values(WayOut{"BackKeyInAMiniGame",
                                                  [](LeavingAtAnOddMoment& child) {
                                                    child.Wait(kChecklistLanded);
                                                    child.TapInRoom("puzzle");
                                                    // Time for the play pop-up to reach full size, so
                                                    // that the tap lands on its button.
                                                    child.Wait(0.6f);
                                                    child.Tap("YesButton");
                                                    child.Wait(3.2f);
                                                    child.PressBack();
                                                    child.WaitForScene("2. Selection Scene", 1);
                                                  }},
                                           WayOut{"BackKeyWhileTheChecklistFliesIn",
                                                  [](LeavingAtAnOddMoment& child) {
                                                    child.Wait(3.0f);
                                                    child.PressBack();
                                                    child.WaitForScene("2. Selection Scene", 1);
                                                  }},
                                           WayOut{"BackButtonAsTheStartBlocksTheRoom",
                                                  [](LeavingAtAnOddMoment& child) {
                                                    // Only the clock picks this moment. If the start
                                                    // sequence changes its timing, this wait must move
                                                    // with it, or the case passes without meeting the
                                                    // block.
                                                    child.Wait(1.6f);
                                                    child.Tap("BackButton");
                                                    child.WaitForScene("LoadingScene", 3);
                                                  }},
                                           WayOut{"BackButtonThenAMiniGameWhileItShrinks",
                                                  [](LeavingAtAnOddMoment& child) {
                                                    child.Wait(kChecklistLanded);
                                                    child.Tap("BackButton");
                                                    // No wait between the two taps: the entry is touched
                                                    // while leaving is already under way, and must not
                                                    // stop it.
                                                    child.TapInRoom("puzzle");
                                                    child.WaitForScene("LoadingScene", 3);
                                                  }},
                                           WayOut{"BackKeyWithTheSettingsOpen",
                                                  [](LeavingAtAnOddMoment& child) {
                                                    child.Wait(kChecklistLanded);
                                                    child.Tap("SettingButton");
                                                    child.PressBack();
                                                    child.WaitForScene("2. Selection Scene", 1);
                                                  }}),
                         [](const ::testing::TestParamInfo<WayOut>& way) {
                           return std::string(way.param.name);
                         });

TEST_F(InterruptedVisit, ARoomSavedFrozenByAnEarlierVersionHealsOnTheNextVisit) {
  const std::set<std::string> ordinary = DraggableOnAnOrdinaryVisit();
  // What an earlier version wrote when the room was left blocked: nothing may be dragged.
  for (Interactable* item : world.FindObjectsOfType<Interactable>(true))
    item->isAllowToDrag = false;
  StateSaverAndLoader& saver = *StateSaverAndLoader::instance;
  // Collected and written directly to the saver's own path, so the false flags reach the file as
  // they stand, without the steps of an ordinary exit.
  ASSERT_TRUE(WriteLevelData(saver.pathName, saver.CollectTheState(), nullptr));
  ComeBack();
  EXPECT_EQ(Draggable(), ordinary);
  // Shows that the loader recognised the frozen file. The message is matched by its text, so
  // rewording it there means changing it here.
  EXPECT_TRUE(log.Contains("was written while the room was blocked"));
}

TEST_F(InterruptedVisit, BackInTheMiddleOfADragLetsTheObjectGoFirst) {
  ComeBack();
  const Camera& mainCamera = *Camera::Main();
  const Vec3 book = Object("RedBook")->transform.Position();
  const Vec2 finger = mainCamera.WorldToScreenPoint(book);
  Input::PointerDown(finger);
  Frame();
  for (int i = 1; i <= 10; ++i) {
    // The finger rises 1.5 units at once and then goes right in steps of 0.2, ending 2 units from
    // where the book lay.
    Input::PointerMove(mainCamera.WorldToScreenPoint(book + Vec3{0.2f * i, 1.5f, 0}));
    Frame();
  }
  // Without a drag really in progress the rest would pass without testing anything.
  ASSERT_EQ(ItemMover::selectedItem.Get(), Object("RedBook"));
  PressBack();  // the finger is still down
  WaitForScene("2. Selection Scene", 1);
  // Lifted only after the scene has changed, so that the exit meets a held object; the pointer is
  // shared by all scenes and must be up before the next visit.
  Input::PointerUp(finger);
  ComeBack();
  for (const auto* sprite : Object("RedBook")->GetComponentsInChildren<SpriteRenderer>(true))
    EXPECT_NE(sprite->sortingLayerName, "Drag_Layer") << "not hanging over everything";
  EXPECT_TRUE(Get<Interactable>("RedBook")->isAllowToDrag);
}

TEST_F(InterruptedVisit, AGameKilledInTheMiddleOfAVisitKeepsTheRoomAsItLastRested) {
  ComeBack();
  Wait(4);
  const Camera& mainCamera = *Camera::Main();
  const Vec3 book = Object("RedBook")->transform.Position();
  const Vec3 floor = book + Vec3{1.5f, -1.5f, 0};
  Input::PointerDown(mainCamera.WorldToScreenPoint(book));
  Frame();
  for (int i = 1; i <= 10; ++i) {
    // Even steps along a straight line: at i = 5 the finger is 0.75 right of and 0.75 below the
    // start, at i = 10 it is at the floor point.
    Input::PointerMove(mainCamera.WorldToScreenPoint(book + (floor - book) * (0.1f * i)));
    Frame();
  }
  // The room at rest was saved; held by the finger, the book is not saved where it hangs.
  const std::filesystem::path file = dataFolder / (std::string(kClassroom) + ".dat");
  std::string why;
  auto saved = ReadLevelData(file, &why);
  ASSERT_TRUE(saved) << why;
  // A copy, because saved is read anew below.
  const MyLevelData atRest = *saved;
  // The same four seconds that came before the resting save now pass with the finger down, so
  // unchanged bits mean the held book kept the file as it was.
  Wait(4);
  saved = ReadLevelData(file, &why);
  ASSERT_TRUE(saved) << why;
  EXPECT_TRUE(saved->SameBits(atRest));
  Input::PointerUp(mainCamera.WorldToScreenPoint(floor));
  Wait(4);
  const Vec3 rested = Object("RedBook")->transform.Position();
  // The book may settle away from the point of release, so only a clear sideways move is asked
  // for, 0.5 of the 1.5 units. If it had not moved, an unchanged file would wrongly look like a
  // missing save.
  ASSERT_GT(std::abs(rested.x - book.x), 0.5f) << "the drop moved the book";
  saved = ReadLevelData(file, &why);
  ASSERT_TRUE(saved) << why;
  EXPECT_FALSE(saved->SameBits(atRest)) << "written once the book came to rest";
  // The process ends without the room being left: the next launch finds the book there.
  ComeBack();
  EXPECT_NEAR(Object("RedBook")->transform.Position().x, rested.x, 0.01f);
  EXPECT_NEAR(Object("RedBook")->transform.Position().y, rested.y, 0.01f);
}

TEST_F(InterruptedVisit, AMiniGameTappedDuringTheStartWaitsAndTheStartGoesOn) {
  struct Case {
    const char* name;
    bool complete;
    float tapAt;
  };
  for (const Case& c :
       {Case{"open", false, 0.5f}, Case{"open", false, 1.5f}, Case{"complete", true, 1.5f}}) {
    SCOPED_TRACE(std::string(c.name) + " room, tap at " + std::to_string(c.tapAt));
    // Both values are written out each time, since the store carries over from one case to the
    // next.
    for (const auto& task : kTasks) store.SetInt(task, c.complete ? 1 : 0);
    store.SetInt(kActivityComplete, c.complete ? 1 : 0);
    OpenAgain();
    Wait(c.tapAt);
    TapInRoom("puzzle");
    // Completes the start whatever the tap's moment: 0.5 or 1.5 seconds before the tap and the
    // rest here.
    Wait(kChecklistLanded - c.tapAt);
    EXPECT_FLOAT_EQ(ScaleOf("PlayPopUp"), 0) << "the room was not ready: nothing opened";
    EXPECT_FALSE(Blocked());
    if (c.complete) {
      EXPECT_TRUE(Get<Button>("NextButton")->interactable);
    } else {
      EXPECT_TRUE(Get<Button>("CheckListButton")->interactable);
      EXPECT_EQ(IndicatorsShown(), std::vector<bool>(3, true));
    }
    // The same tap as before, now accepted, shows that the first was refused for its moment and
    // not for missing the entry.
    TapInRoom("puzzle");
    Wait(0.6f);
    EXPECT_FLOAT_EQ(ScaleOf("PlayPopUp"), 1) << "and once it is, the entry opens";
    Tap("NoButton");
    Wait(0.6f);
  }
}

TEST_F(InterruptedVisit, ATapJustBeforeATickNeitherDoublesTheBlockNorLosesTheTick) {
  for (const char* tap : {"CheckListButton", "puzzle"}) {
    SCOPED_TRACE(tap);
    // The first round stores this task as done, so the second has to clear it to get a tick of its
    // own.
    store.SetInt("PuzzleTask", 0);
    ComeBack();
    Script().ShowNextIndicator(0);
    // The puzzle lies in the room and the checklist button in the interface, hence two helpers.
    // The string is needed because comparing bare char pointers would compare addresses.
    std::string(tap) == "puzzle" ? TapInRoom(tap) : Tap(tap);
    Wait(1.8f);
    EXPECT_TRUE(CloseButton()->interactable) << "the tick ran to its end";
    EXPECT_FLOAT_EQ(ScaleOf("CloseButton"), 1);
    EXPECT_FLOAT_EQ(ScaleOf("PlayPopUp"), 0);
    Tap("CloseButton");
    Wait(0.6f);
    EXPECT_FALSE(Active("CheckList"));
    EXPECT_FALSE(Blocked()) << "one block, one restore";
    // A second block laid over the first could record these buttons as hidden, and the restore
    // would then leave them hidden.
    for (const char* button : {"BackButton", "SettingButton", "CheckListButton", "CharacterButton"})
      EXPECT_TRUE(Active(button)) << button;
    TapInRoom("alphabetLearning");
    Wait(0.6f);
    EXPECT_FLOAT_EQ(ScaleOf("PlayPopUp"), 1) << "the entries are live again";
    Tap("NoButton");
    Wait(0.6f);
  }
}

TEST_F(InterruptedVisit, TasksDoneDuringATickAreTickedOneAfterAnother) {
  ComeBack();
  Script().ShowNextIndicator(0);
  // Short enough that the first tick is still being drawn when the second task is reported.
  Wait(0.4f);
  Script().ShowNextIndicator(1);
  EXPECT_EQ(Read("AlphabetTask"), 1) << "stored at once";
  Wait(1.5f);
  Tap("CloseButton");
  // Closing the first tick is what lets the waiting one start; the checklist comes back without
  // another call.
  Wait(0.9f);
  EXPECT_TRUE(Active("CheckList")) << "the second tick follows";
  Wait(1.5f);
  EXPECT_EQ(Fill("AlphabetTask"), 1);
  EXPECT_TRUE(CloseButton()->interactable);
  Tap("CloseButton");
  Wait(0.6f);
  EXPECT_FALSE(Active("CheckList"));
  EXPECT_FALSE(Blocked());
}

}  // namespace
}  // namespace cb::testing
