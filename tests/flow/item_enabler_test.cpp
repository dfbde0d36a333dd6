// The item enabler blocks a room's interactive objects and gives back exactly what was on.

#include "flow/item_enabler.h"

#include <gtest/gtest.h>

#include "core/locker_object.h"
#include "core/props_fixture.h"
#include "platform/services/application.h"

namespace cb::testing {
namespace {

// Builds two of each kind of object the enabler holds. Those with index 0 stay on, those with
// index 1 are switched off before any block, so a restore that merely turned everything on would
// be caught at index 1.
class ItemEnablerTest : public PropsFixture {
 protected:
  // The base set-up comes first, because the Controllers object looked up next has to exist
  // already.
  void SetUp() override {
    PropsFixture::SetUp();
    SceneObject* room = world.Find("Controllers");
    enabler = room->AddComponent<EnableDisableItems>();
    cameraController = room->GetComponent<CameraController>();
    for (int i = 0; i < 2; ++i) {
      SceneObject* tap = Box("Tap" + std::to_string(i), {0, 0, 0}, 1);
      tap->SetActive(true);
      enabler->tapObject.emplace_back(tap);
      enabler->dragObject.emplace_back(Item("Toy" + std::to_string(i), {1, 0, 0})->Owner());
      CharacterManager* kid = Character("Kid" + std::to_string(i), {2, 0, 0});
      kid->Owner()->SetActive(true);
      enabler->characterObject.emplace_back(kid->Owner());
      SceneObject* button = Make("Button" + std::to_string(i), {0, 0, 0});
      button->SetActive(true);
      enabler->buttons.emplace_back(button);
      SceneObject* locker = Make("Locker" + std::to_string(i), {0, 0, 0});
      locker->AddComponent<LockerObject>();
      locker->SetActive(true);
      enabler->lockers.emplace_back(locker);
    }
    // This frame passes while everything is still on; the switching off below comes after it, so
    // it counts as the room's own doing.
    Frame();
    // Things the room had switched off itself, before any block.
    world.Find("Tap1")->GetComponent<Collider>()->SetEnabled(false);
    world.Find("Toy1")->GetComponent<Interactable>()->isAllowToDrag = false;
    world.Find("Kid1")->GetComponent<CharacterManager>()->isAllowToDrag = false;
    world.Find("Button1")->SetActive(false);
    world.Find("Locker1")->GetComponent<LockerObject>()->SetEnabled(false);
  }
  // Multi-touch, which the first test finds switched off, is a process-wide setting, so it is put
  // back for the tests that run later.
  void TearDown() override {
    Application::Reset();
    PropsFixture::TearDown();
  }
  /// Which of the five properties are on for the object pair `i`.
  std::vector<bool> On(int i) const {
    // Inactive objects are searched too, since Button1 is off from the set-up and a block switches
    // Button0 off as well.
    std::string n = std::to_string(i);
    return {world.FindIncludingInactive("Tap" + n)->GetComponent<Collider>()->Enabled(),
            world.FindIncludingInactive("Toy" + n)->GetComponent<Interactable>()->isAllowToDrag,
            world.FindIncludingInactive("Kid" + n)->GetComponent<CharacterManager>()->isAllowToDrag,
            world.FindIncludingInactive("Button" + n)->ActiveSelf(),
            world.FindIncludingInactive("Locker" + n)->GetComponent<LockerObject>()->Enabled()};
  }
  EnableDisableItems* enabler = nullptr;
  CameraController* cameraController = nullptr;
};

// Five entries to match the list On returns; a property added there needs a longer list here, or
// the comparisons fail.
const std::vector<bool> kAllOn(5, true), kAllOff(5, false);

TEST_F(ItemEnablerTest, RestoreGivesBackExactlyWhatWasOnBeforeTheBlock) {
  EXPECT_FALSE(Application::MultiTouchEnabled()) << "one finger at a time";
  enabler->DisableInteractiveItems();
  EXPECT_EQ(On(0), kAllOff);
  EXPECT_EQ(On(1), kAllOff);
  EXPECT_FALSE(cameraController->Enabled());
  enabler->EnableInteractiveItems();
  EXPECT_EQ(On(0), kAllOn);
  EXPECT_EQ(On(1), kAllOff) << "what was off before the block stays off";
  EXPECT_TRUE(cameraController->Enabled());
  // The record of disabled lockers ends empty, so nothing carries over into the next block.
  EXPECT_TRUE(enabler->lockersObjectWhichAreDisabled.empty());
}

TEST_F(ItemEnablerTest, BlocksNestAndTheLastRestoreGivesTheRoomBack) {
  enabler->DisableInteractiveItems();
  // The second block meets a room that is already off and must not take that for the state to give
  // back: the objects with index 0 are off by now, yet have to come on after the second restore.
  enabler->DisableInteractiveItems();
  enabler->EnableInteractiveItems();
  EXPECT_EQ(On(0), kAllOff) << "the outer block still holds";
  EXPECT_TRUE(enabler->IsBlocked());
  enabler->EnableInteractiveItems();
  EXPECT_EQ(On(0), kAllOn);
  EXPECT_EQ(On(1), kAllOff) << "what was off before the first block stays off";
  EXPECT_FALSE(enabler->IsBlocked());
}

TEST_F(ItemEnablerTest, AHeldDragPermissionIsWhatTheRoomIsSavedWith) {
  auto* toy0 = world.Find("Toy0")->GetComponent<Interactable>();
  auto* toy1 = world.Find("Toy1")->GetComponent<Interactable>();
  enabler->DisableInteractiveItems();
  EXPECT_FALSE(toy0->isAllowToDrag);
  // AllowToDragUnblocked looks past the block: isAllowToDrag is false for both toys now, but Toy0
  // answers true and Toy1 false, as they stood before it.
  EXPECT_TRUE(toy0->AllowToDragUnblocked()) << "only the block holds it";
  EXPECT_FALSE(toy1->AllowToDragUnblocked()) << "it was off before the block";
  // A save restored during the block: the permission waits for the block to end.
  toy0->RestoreAllowToDrag(false);
  // Toy0 stood at true before the block. RestoreAllowToDrag replaces that remembered value, so the
  // end of the block hands back false.
  EXPECT_FALSE(toy0->AllowToDragUnblocked());
  enabler->EnableInteractiveItems();
  EXPECT_FALSE(toy0->isAllowToDrag) << "the restored permission, not the one before the block";
}

TEST_F(ItemEnablerTest, ARestoreWithoutABlockSwitchesEverythingOn) {
  // With no block there is no record of what was on, so even the objects switched off in the
  // set-up come on. Each restore therefore needs its own block, or it opens what the room had
  // closed.
  enabler->EnableInteractiveItems();
  EXPECT_EQ(On(0), kAllOn);
  EXPECT_EQ(On(1), kAllOn);
}

TEST_F(ItemEnablerTest, TheMenusKeepTheirCameraAlone) {
  for (const char* scene : {"1. Main Menu Scene", "2. Selection Scene"}) {
    SCOPED_TRACE(scene);
    world.LoadSceneNow(scene);
    // Created after the load, so that the camera and the enabler start out in the menu scene under
    // test.
    SceneObject* menu = world.CreateObject("Menu");
    auto* panning = menu->AddComponent<CameraController>();
    auto* blocker = menu->AddComponent<EnableDisableItems>();
    blocker->DisableInteractiveItems();
    EXPECT_TRUE(panning->Enabled());
    // Switched off by hand during the block, so a restore that touched the camera would turn it on
    // and fail the last check.
    panning->SetEnabled(false);
    blocker->EnableInteractiveItems();
    EXPECT_FALSE(panning->Enabled());
  }
}

}  // namespace
}  // namespace cb::testing
