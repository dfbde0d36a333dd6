// The character bar and the characters' own drop resolution.

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "props_fixture.h"

namespace cb::testing {
namespace {

class CharacterBar : public PropsFixture {
 protected:
  /// A bar of five standing points with characters on the `occupied` ones, opened.
  void OpenBar(std::initializer_list<int> occupied) {
    bar = Bar(5);
    for (int i : occupied) {
      CharacterManager* c =
          Character("Kid" + std::to_string(i), {0, 0, 0}, bar->Owner()->GetChild(i));
      c->Owner()->SetActive(true);
    }
    bar->Owner()->SetActive(true);
    Frame();
    Wait(1);  // the bar closes itself at start
    bar->OpenPanel();
    Wait(1);
    ASSERT_TRUE(bar->isCharacterPanelOpen);
  }
  SceneObject* Kid(int i) const { return world.FindIncludingInactive("Kid" + std::to_string(i)); }
  SceneObject* OccupantOf(int stand) const {
    SceneObject* s = Stand(stand);
    return s->ChildCount() > 0 ? s->GetChild(0) : nullptr;
  }
  /// A character from the room hovering over stand `stand` while it is dragged.
  void HoverOver(SceneObject* dragged, int stand) {
    dragged->transform.SetPosition(Stand(stand)->transform.Position() + Vec3{0.3f, 0, 0});
    ItemMover::selectedItem = dragged;
    bar->onTouchMove = true;
    bar->OnTouchMoved();
    Wait(0.3f);
  }
  CharacterManager* RoomKid(Vec3 at) {
    CharacterManager* c = Character("Visitor", at);
    c->Owner()->SetActive(true);
    Frame();
    return c;
  }

  CharacterBarController* bar = nullptr;
};

TEST_F(CharacterBar, OpeningMovesTheCameraDownAndLetsCharactersBeDragged) {
  OpenBar({0, 1});
  EXPECT_NEAR(camera->Owner()->transform.Position().y, -2, 1e-3f);
  EXPECT_TRUE(Kid(0)->GetComponent<CharacterManager>()->isAllowToDrag);
  EXPECT_NEAR(Kid(0)->transform.LocalScale().x, 0.7f, 1e-3f);
  EXPECT_LE(Kid(0)->transform.Position().y, -3.85f) << "characters in the bar stand below the room";
  bar->ClosePanel();
  Wait(1);
  EXPECT_FALSE(bar->isCharacterPanelOpen);
  EXPECT_FALSE(bar->Owner()->ActiveSelf());
  EXPECT_FALSE(Kid(0)->GetComponent<CharacterManager>()->isAllowToDrag);
  EXPECT_NEAR(camera->Owner()->transform.Position().y, 0, 1e-3f);
}

TEST_F(CharacterBar, MakingRoomPushesOccupantsTowardTheGap) {
  OpenBar({0, 1, 2, 4});
  SceneObject* kid1 = Kid(1);
  SceneObject* kid2 = Kid(2);
  HoverOver(RoomKid({0, 0, 0})->Owner(), 1);
  EXPECT_EQ(OccupantOf(1), nullptr) << "the nearest point is free for the dragged character";
  EXPECT_EQ(OccupantOf(2), kid1);
  EXPECT_EQ(OccupantOf(3), kid2);
  EXPECT_EQ(OccupantOf(0), Kid(0));
  EXPECT_NEAR(kid1->transform.LocalPosition().x, 0, 1e-3f) << "each slides onto its new point";
  ItemMover::selectedItem = nullptr;
}

TEST_F(CharacterBar, AFullBarPushesTowardPointZero) {
  OpenBar({0, 1, 2, 3, 4});
  HoverOver(RoomKid({0, 0, 0})->Owner(), 3);
  EXPECT_EQ(OccupantOf(3), nullptr);
  EXPECT_EQ(Stand(0)->ChildCount(), 2) << "with no gap the scan falls back to point 0";
  EXPECT_EQ(OccupantOf(2), Kid(3));
  EXPECT_EQ(OccupantOf(1), Kid(2));
  ItemMover::selectedItem = nullptr;
}

TEST_F(CharacterBar, ScrollingStopsAtTheLimitsAndNeedsATouchOnTheBar) {
  barWidth = 30;
  OpenBar({0});
  auto onBar = [&] {
    return Vec3{camera->Owner()->transform.Position().x,
                bar->Owner()->transform.Position().y + 0.8f, 0};
  };
  Drag(ScreenOf(onBar()), ScreenOf(onBar() + Vec3{-14, 0, 0}));
  EXPECT_NEAR(bar->Owner()->transform.LocalPosition().x, bar->MinimumX(), 1e-3f);
  Drag(ScreenOf(onBar()), ScreenOf(onBar() + Vec3{14, 0, 0}));
  EXPECT_NEAR(bar->Owner()->transform.LocalPosition().x, bar->MaximumX(), 1e-3f);
  float x = bar->Owner()->transform.LocalPosition().x;
  Drag(ScreenOf({0, 2, 0}), ScreenOf(onBar() + Vec3{-14, 0, 0}));
  EXPECT_EQ(bar->Owner()->transform.LocalPosition().x, x) << "a touch that starts in the room";
}

TEST_F(CharacterBar, ACharacterDroppedOnNothingGoesBackWhereItWasPickedUp) {
  OpenBar({0});
  floor->SetActive(false);
  CharacterManager* visitor = RoomKid({2, 1, 0});
  LogCapture log;
  DragWorld({2, 1, 0}, {-3, 2, 0});
  Wait(0.1f);
  ExpectNear(visitor->Owner()->transform.Position(), {2, 1, 0});
  EXPECT_TRUE(log.Contains("Character Resetting"));
  EXPECT_FALSE(visitor->isInCharacterBar);
}

TEST_F(CharacterBar, ACharacterFromTheBarDroppedOnNothingGoesBackIntoTheBar) {
  OpenBar({0, 1});
  floor->SetActive(false);
  DragWorld(Kid(0)->transform.Position() + Vec3{0, 0.3f, 0}, {0, 1, 0});
  Wait(0.1f);
  auto* kid = Kid(0)->GetComponent<CharacterManager>();
  ASSERT_NE(Kid(0)->Parent(), nullptr);
  EXPECT_EQ(Kid(0)->Parent()->Parent(), bar->Owner());
  EXPECT_TRUE(kid->isInCharacterBar);
  EXPECT_NEAR(Kid(0)->transform.LocalScale().x, 0.7f, 1e-3f);
  EXPECT_EQ(Kid(0)->GetComponentInChildren<SpriteMeshRenderer>(true)->sortingLayerName,
            "Character_Layer");
}

TEST_F(CharacterBar, ACharacterPutIntoTheBarSendsWhatItHoldsHome) {
  OpenBar({0});
  CharacterManager* visitor = RoomKid({3, 0, 0});
  Interactable* apple = Item("Apple", {-2, 2, 0});
  Frame();
  SceneObject* handPoint = visitor->arrayOfHands[0]->GetChild(0);
  apple->Owner()->transform.SetParent(&handPoint->transform, false);
  apple->Owner()->transform.SetLocalPosition({0, 0, 0});
  ASSERT_EQ(visitor->HeldObject(0), apple->Owner());

  DragWorld({3, 0, 0}, Stand(4)->transform.Position() + Vec3{0, 0.3f, 0});
  Wait(0.1f);
  EXPECT_EQ(visitor->Owner()->Parent(), Stand(4));
  EXPECT_TRUE(visitor->isInCharacterBar);
  ExpectNear(apple->Owner()->transform.Position(), {-2, 2, 0});
  EXPECT_EQ(apple->Owner()->Parent(), nullptr);
  EXPECT_FALSE(visitor->arrayOfHands[0]->ActiveSelf());
  EXPECT_EQ(ItemMover::selectedItem.Get(), nullptr);
}

TEST_F(CharacterBar, TheButtonDuringADragFirstDropsTheCharacterIntoTheBar) {
  OpenBar({0});
  CharacterManager* visitor = RoomKid({3, 0, 0});
  PressAt({3, 0, 0});
  Vec3 over = Stand(2)->transform.Position() + Vec3{0, 0.3f, 0};
  for (int i = 1; i <= 10; ++i) MoveTo(ScreenOf(Vec3::Lerp({3, 0, 0}, over, i / 10.0f)));
  bar->PanelButtonFunction();
  EXPECT_EQ(visitor->Owner()->Parent(), Stand(2));
  EXPECT_TRUE(bar->IsStopped()) << "then the bar closes";
  Release(ScreenOf(over));
}

TEST_F(CharacterBar, CharactersDropppedOnOneSpotDrawOverEachOther) {
  OpenBar({});
  CharacterManager* first = RoomKid({1, 0, 0});
  first->ChangeMySortingOrderAccordingToWorld();
  CharacterManager* second = Character("Second", {1.05f, 0, 0});
  second->Owner()->SetActive(true);
  Frame();
  second->ChangeMySortingOrderAccordingToWorld();
  EXPECT_GT(second->GetLowesetSortingOrder(), first->GetHighestSortingOrder());
  second->Owner()->transform.SetPosition({1.5f, 0, 0});
  second->ChangeMySortingOrderAccordingToWorld();
  EXPECT_LE(second->GetLowesetSortingOrder(), first->GetHighestSortingOrder())
      << "half a unit apart they do not stand on one spot";
}

}  // namespace
}  // namespace cb::testing

namespace cb::testing {
namespace {

using CharacterRig = PropsFixture;

TEST_F(CharacterRig, AnArmPassesInFrontOrBehindOncePerAnimationEvent) {
  CharacterManager* kid = Character("Kid", {0, 0, 0});
  kid->Owner()->SetActive(true);
  Frame();
  auto* arm = world.FindIncludingInactive("LeftArm_2")->GetComponent<SpriteMeshRenderer>();
  int highest = kid->GetHighestSortingOrder();
  kid->ChangeLeftHandSorting(1);
  EXPECT_EQ(arm->sortingOrder, highest + 1) << "in front of the body";
  kid->ChangeLeftHandSorting(0);
  EXPECT_EQ(arm->sortingOrder, highest + 1) << "one event until the animation resets it";
  kid->ResetMyAnimatorEventValues();
  int lowest = kid->GetLowesetSortingOrder();
  kid->ChangeLeftHandSorting(0);
  EXPECT_EQ(arm->sortingOrder, lowest - 1) << "behind the body";
}

}  // namespace
}  // namespace cb::testing
