// The character bar and the characters' own drop resolution.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_registry.h"
#include "core/progress_keys.h"
#include "platform/animation/animation_library.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/loading/scene_loader.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/type_registry.h"
#include "platform/storage/key_value_store.h"
#include "props_fixture.h"

namespace cb::testing {
namespace {

// A bar with five stands, opened and ready. Characters live in the scene tree as children of their
// stands, so the tests read who stands where from parents and child counts.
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
    // The bar is switched on after its characters are in place, so it starts with its stands
    // already filled.
    bar->Owner()->SetActive(true);
    Frame();
    Wait(1);  // the bar closes itself at start
    bar->OpenPanel();
    Wait(1);
    // A failed `ASSERT` leaves only this helper, not the test that called it, and it compiles here
    // because the helper returns void.
    ASSERT_TRUE(bar->isCharacterPanelOpen);
  }
  SceneObject* Kid(int i) const { return world.FindIncludingInactive("Kid" + std::to_string(i)); }
  // Gives the first child or null for an empty stand. It can't show a second occupant, so the
  // full-bar test counts the children instead.
  SceneObject* OccupantOf(int stand) const {
    SceneObject* s = Stand(stand);
    return s->ChildCount() > 0 ? s->GetChild(0) : nullptr;
  }
  /// A character from the room hovering over stand `stand` while it is dragged.
  void HoverOver(SceneObject* dragged, int stand) {
    // The character is held 0.3 units beside the stand, near enough for that stand to be the
    // closest. The bar's touch handler is then called directly, without pointer input, and the
    // wait lets the pushed characters finish sliding.
    dragged->transform.SetPosition(Stand(stand)->transform.Position() + Vec3{0.3f, 0, 0});
    ItemMover::selectedItem = dragged;
    bar->onTouchMove = true;
    bar->OnTouchMoved();
    Wait(0.3f);
  }
  // A character that starts out in the room, not on a stand; the frame lets it start before a test
  // drags it.
  CharacterManager* RoomKid(Vec3 at) {
    CharacterManager* c = Character("Visitor", at);
    c->Owner()->SetActive(true);
    Frame();
    return c;
  }

  CharacterBarController* bar = nullptr;
};

// Opening and closing are checked as a pair: the camera goes down 2 units and comes back to 0, and
// characters in the bar can be dragged only while it is open.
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

// Stand 3 is the gap. With the visitor over stand 1, the occupants between it and the gap each
// move up by one, 1 to 2 and 2 to 3, while the character on stand 0 is not disturbed.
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
  // `HoverOver` leaves the static selection pointing at the visitor, so it is cleared before the
  // world goes away.
  ItemMover::selectedItem = nullptr;
}

// With the visitor over stand 3 and no gap, the push runs the other way: 3 to 2, 2 to 1 and 1 to
// 0. Stand 0 then holds both its own character and the one from stand 1.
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
  // The width is set before `OpenBar` builds the bar, and 30 units make the bar wide enough to
  // scroll.
  barWidth = 30;
  OpenBar({0});
  // The point is worked out again for each drag, because the bar has moved since the last one and
  // a fixed point could miss it.
  auto onBar = [&] {
    return Vec3{camera->Owner()->transform.Position().x,
                bar->Owner()->transform.Position().y + 0.8f, 0};
  };
  Drag(OnScreen(onBar()), OnScreen(onBar() + Vec3{-14, 0, 0}));
  EXPECT_NEAR(bar->Owner()->transform.LocalPosition().x, bar->MinimumX(), 1e-3f);
  Drag(OnScreen(onBar()), OnScreen(onBar() + Vec3{14, 0, 0}));
  EXPECT_NEAR(bar->Owner()->transform.LocalPosition().x, bar->MaximumX(), 1e-3f);
  float x = bar->Owner()->transform.LocalPosition().x;
  // This touch ends on the bar but starts in the room at y 2. Where it starts decides, so x has to
  // stay exactly the same.
  Drag(OnScreen({0, 2, 0}), OnScreen(onBar() + Vec3{-14, 0, 0}));
  EXPECT_EQ(bar->Owner()->transform.LocalPosition().x, x) << "a touch that starts in the room";
}

TEST_F(CharacterBar, ACharacterDroppedOnNothingGoesBackWhereItWasPickedUp) {
  OpenBar({0});
  // Without the floor, nothing under the drop point can accept the character, which forces the
  // reset.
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
  // The parent's parent is compared, so the character may come back on any stand of this bar.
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
  // This frame runs while the apple is still at (-2, 2), the place it is expected to return to,
  // and before it is put into the hand.
  Frame();
  SceneObject* handPoint = visitor->arrayOfHands[0]->GetChild(0);
  // The apple is placed in the hand by parenting, without a drag. The assertion below confirms
  // that the character counts it as held before the real test begins.
  apple->Owner()->transform.SetParent(&handPoint->transform, false);
  apple->Owner()->transform.SetLocalPosition({0, 0, 0});
  ASSERT_EQ(visitor->HeldObject(0), apple->Owner());

  DragWorld({3, 0, 0}, Stand(4)->transform.Position() + Vec3{0, 0.3f, 0});
  Wait(0.1f);
  EXPECT_EQ(visitor->Owner()->Parent(), Stand(4));
  EXPECT_TRUE(visitor->isInCharacterBar);
  ExpectNear(apple->Owner()->transform.Position(), {-2, 2, 0});
  EXPECT_EQ(apple->Owner()->Parent(), nullptr);
  // The hand is hidden again once it holds nothing.
  EXPECT_FALSE(visitor->arrayOfHands[0]->ActiveSelf());
  EXPECT_EQ(ItemMover::selectedItem.Get(), nullptr);
}

// The button is pressed while the finger is still down. The character must land on stand 2 at
// once, before the bar begins to close, so the later release finds the drop already done.
TEST_F(CharacterBar, TheButtonDuringADragFirstDropsTheCharacterIntoTheBar) {
  OpenBar({0});
  CharacterManager* visitor = RoomKid({3, 0, 0});
  Down(Vec3{3, 0, 0});
  Vec3 over = Stand(2)->transform.Position() + Vec3{0, 0.3f, 0};
  for (int i = 1; i <= 10; ++i) Move(OnScreen(Vec3::Lerp({3, 0, 0}, over, i / 10.0f)));
  bar->PanelButtonFunction();
  EXPECT_EQ(visitor->Owner()->Parent(), Stand(2));
  EXPECT_TRUE(bar->IsStopped()) << "then the bar closes";
  Up(OnScreen(over));
}

// At 0.05 units apart the two share a spot, so the whole of the second is drawn above the whole of
// the first: its lowest order exceeds the other's highest. At half a unit the orders may overlap
// again.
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
  // Read before the event, because the arm is expected one above what the rig's top order was at
  // that moment.
  int highest = kid->GetHighestSortingOrder();
  kid->ChangeLeftHandSorting(1);
  EXPECT_EQ(arm->sortingOrder, highest + 1) << "in front of the body";
  // This asks for the arm to go behind, yet nothing changes: the first event has used up the turn
  // until the reset.
  kid->ChangeLeftHandSorting(0);
  EXPECT_EQ(arm->sortingOrder, highest + 1) << "one event until the animation resets it";
  kid->ResetMyAnimatorEventValues();
  // The lowest order is read again after the reset, and the arm must end up exactly one below it.
  int lowest = kid->GetLowesetSortingOrder();
  kid->ChangeLeftHandSorting(0);
  EXPECT_EQ(arm->sortingOrder, lowest - 1) << "behind the body";
}

}  // namespace
}  // namespace cb::testing

namespace cb::testing {
namespace {

/// The game's own character rig in a room with a seat that sits a character down and a spot
/// of floor: where the rig's pose and outfits are checked as the rooms use them.
class RigInTheRoom : public PropsFixture {
 protected:
  void SetUp() override {
    PropsFixture::SetUp();
    // The rig is loaded from a prefab, so the component types, the sprites and the animations have
    // to be available before `Rig` is called.
    RegisterEngineTypes();
    RegisterGameTypes();
    SpriteLibrary::SetAssetDir(CHALKBOARD_ASSET_DIR);
    AnimationLibrary::SetFolder(std::filesystem::path(CHALKBOARD_ASSET_DIR) / "animations");
    // The store lasts for one test. Rigs made within that test share it, which lets a second rig
    // with the same name act as the next visit.
    KeyValueStore::SetCurrent(&store);
    world.AddSystem(&animation);
    seat = Area("Seat", {3, -2, 0}, 1, {1, 1});
    // The clip the seat names is the animator state a character is expected to enter when it is
    // placed there.
    seat->clipToPlay.name = "CharacterSit";
  }
  void TearDown() override {
    KeyValueStore::SetCurrent(nullptr);
    AnimationLibrary::SetFolder({});
    PropsFixture::TearDown();
  }
  /// The rig, named `name`, standing at `at` in the room and free to be dragged.
  CharacterManager* Rig(const std::string& name, Vec3 at) {
    SceneLoader assets(CHALKBOARD_ASSET_DIR, nullptr);
    SceneObject* rig = assets.InstantiatePrefab(world, "character_rig");
    // `ASSERT` can't be used in a function that returns a value, so a missing prefab is reported
    // here and null is returned, which the callers check.
    EXPECT_NE(rig, nullptr);
    if (!rig) return nullptr;
    // The name must be set before the frame below, since saved outfits are looked up by it when
    // the rig starts.
    rig->name = name;
    rig->transform.SetPosition(at);
    auto* kid = rig->GetComponent<CharacterManager>();
    kid->isInCharacterBar = false;
    Allow(kid, seat);
    Frame();
    return kid;
  }
  float HeadHeight(const CharacterManager& kid) const {
    // The local height changes with the pose but not with where the character stands, so values
    // from the seat and from the floor can be compared.
    return kid.Owner()->transform.Find("SpriteMeshes/Head")->LocalPosition().y;
  }
  /// Drags `kid` by its chest to `to`, where its feet land.
  void DragKid(CharacterManager& kid, Vec3 to) {
    // The same offset is added to both ends, so the origin at the feet moves exactly to `to`. For
    // the seat at (3, -2) the finger lets go at (3, -0.9).
    const Vec3 chest{0, 1.1f, 0};
    DragWorld(kid.Owner()->transform.Position() + chest, to + chest);
    Wait(0.5f);
  }

  KeyValueStore store;
  AnimationSystem animation;
  PlacingObjectData* seat = nullptr;
};

TEST_F(RigInTheRoom, ACharacterOnASeatSitsHoldsThingsAndStandsUpOffIt) {
  CharacterManager* kid = Rig("Ava", {-3, -2, 0});
  ASSERT_NE(kid, nullptr);
  auto* animator = kid->Owner()->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  // Measured before the first drag, as the reference both for the 0.3 drop on the seat and for the
  // return to standing.
  const float standing = HeadHeight(*kid);

  DragKid(*kid, seat->Owner()->transform.Position());
  EXPECT_EQ(kid->Owner()->Parent(), seat->arrayOfPoints[0].Get());
  EXPECT_EQ(animator->CurrentStateName(), "CharacterSit");
  EXPECT_NEAR(HeadHeight(*kid), standing - 0.3f, 1e-3f) << "the body comes down onto the seat";
  const Transform* legs = kid->Owner()->transform.Find("SpriteMeshes/Legs");
  EXPECT_LT(legs->LocalScale().y, 0.6f) << "the legs fold";

  // Seated, it takes a toy in its hand, which stays there with it.
  Interactable* toy = Item("Toy", {-5, -2, 0}, 0.8f);
  // The hands' colliders are added to the toy's allowed areas, so the toy can be dropped on either
  // hand.
  for (const auto& hand : kid->arrayOfHands)
    toy->arrayOfAreasToCollideWith.emplace_back(hand->GetComponent<Collider>());
  Frame();
  // The hand is located after sitting down, because the pose has moved the body; an earlier
  // position would miss it.
  const Vec3 hand = kid->arrayOfHands[0]->transform.Position();
  DragWorld({-5, -2, 0}, hand);
  Wait(0.5f);
  EXPECT_EQ(kid->HeldObject(0), toy->Owner());

  // Off the seat, on the floor, it stands again, still holding the toy.
  DragKid(*kid, {0, -4, 0});
  // The floor has no point to hang on, so the character ends up with no parent, and the pose goes
  // back to the animator's default state.
  EXPECT_EQ(kid->Owner()->Parent(), nullptr);
  EXPECT_EQ(animator->CurrentStateName(), animator->DefaultStateName());
  Wait(0.3f);
  EXPECT_NEAR(HeadHeight(*kid), standing, 1e-3f);
  EXPECT_NEAR(legs->LocalScale().y, 1, 1e-3f);
  EXPECT_EQ(kid->HeldObject(0), toy->Owner());
}

TEST_F(RigInTheRoom, AnOutfitPutOnIsWornAgainOnTheNextVisitAndABadOneIsLeftAlone) {
  CharacterManager* kid = Rig("Ava", {-3, -2, 0});
  ASSERT_NE(kid, nullptr);
  ASSERT_GE(kid->arrayOfDress.size(), 4u) << "T-shirt, dress, jumper and the school uniform";
  ASSERT_GE(kid->arrayOfPants.size(), 3u) << "trousers, shorts and the uniform's skirt";
  EXPECT_EQ(kid->currentDressNumber, 0);
  // The flag chooses the array: false puts on dress 3, true puts on trousers 2. Both are saved
  // under the name Ava and are read back by the first case below.
  kid->Wear(3, false);
  kid->Wear(2, true);
  EXPECT_TRUE(kid->arrayOfDress[3]->ActiveSelf());
  EXPECT_FALSE(kid->arrayOfDress[0]->ActiveSelf());
  EXPECT_TRUE(kid->arrayOfPants[2]->ActiveSelf());

  struct Case {
    const char* name;
    int storedDress, storedPants;
    int dress, pants;
  };
  // Ava gets back what she wore, 3 and 2. Sam has nothing saved and keeps look 0. Kofi's saved
  // values, 99 and -5, fit no look, so he keeps look 0 as well.
  for (Case c : {Case{"Ava", -1, -1, 3, 2}, Case{"Sam", -1, -1, 0, 0},
                 Case{"Kofi", 99, -5, 0, 0}}) {
    SCOPED_TRACE(c.name);
    if (c.storedDress >= 0) store.SetInt(ProgressKeys::CharacterDress(c.name), c.storedDress);
    // A stored dress of -1 means that the case writes nothing. The trousers follow the same test
    // on the dress value, because Kofi's -5 is itself data that has to reach the store.
    if (c.storedDress >= 0) store.SetInt(ProgressKeys::CharacterPants(c.name), c.storedPants);
    CharacterManager* again = Rig(c.name, {0, -2, 0});
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->currentDressNumber, c.dress);
    EXPECT_EQ(again->currentPantNumber, c.pants);
    EXPECT_TRUE(again->arrayOfDress[static_cast<std::size_t>(c.dress)]->ActiveSelf());
    EXPECT_TRUE(again->arrayOfPants[static_cast<std::size_t>(c.pants)]->ActiveSelf());
  }
}

}  // namespace
}  // namespace cb::testing
