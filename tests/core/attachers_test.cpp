// Clothing items that dress characters, and attachers held by a thread.

#include <gtest/gtest.h>

#include "core/attacher_objects.h"
#include "core/cloth_attacher_objects.h"
#include "core/progress_keys.h"
#include "core/thread_handler.h"
#include "core/thread_renderer.h"
#include "platform/base/log.h"
#include "platform/storage/key_value_store.h"
#include "props_fixture.h"

namespace cb::testing {
namespace {

// A wardrobe with the dress hanging between two hangers, plus a store that belongs to the fixture,
// so each test begins with no saved outfits.
class Clothes : public PropsFixture {
 protected:
  void SetUp() override {
    PropsFixture::SetUp();
    // The store is made current before any character exists, so what the characters read and write
    // goes to this one.
    KeyValueStore::SetCurrent(&store);
    wardrobe = Make("Wardrobe", {-4, 1, 0});
    Make("Hanger0", {0, 0, 0}, wardrobe)->SetActive(true);
    // The position is relative to the wardrobe: (1, 0) under (-4, 1) is (-3, 1) in the world,
    // where the tests begin their drags.
    SceneObject* o = Box("PinkDress", {1, 0, 0}, 1, 0, wardrobe);
    dress = o->AddComponent<ClothAttacherObjects>();
    dress->targetObjectTag = "Body";
    // This is the index into the wearer's array of looks, so dropping this dress puts on look 1.
    dress->currentIndexHolding = 1;
    o->SetActive(true);
    Make("Hanger2", {2, 0, 0}, wardrobe)->SetActive(true);
    wardrobe->SetActive(true);
    Frame();
  }
  /// A character at `at` whose torso accepts clothes, wearing dress 0 of two.
  CharacterManager* Wearer(Vec3 at) {
    CharacterManager* c = Character("Mia", at);
    SceneObject* torso = world.CreateObject("Torso", &c->Owner()->transform);
    // The tag has to match the dress's `targetObjectTag`; it marks the torso as the part that
    // takes clothes.
    torso->tag = "Body";
    torso->AddComponent<BoxCollider>()->size = Vec2{1, 1};
    for (int i = 0; i < 2; ++i) {
      SceneObject* look = world.CreateObject("Dress" + std::to_string(i), &c->Owner()->transform);
      // Look 0 alone is visible, in step with a current dress number of 0.
      look->SetActive(i == 0);
      c->arrayOfDress.emplace_back(look);
    }
    c->Owner()->SetActive(true);
    Frame();
    return c;
  }
  void TearDown() override {
    // The store is a member and dies with the fixture, so it is detached first; otherwise the
    // current pointer would outlive it.
    KeyValueStore::SetCurrent(nullptr);
    PropsFixture::TearDown();
  }
  KeyValueStore store;
  SceneObject* wardrobe = nullptr;
  ClothAttacherObjects* dress = nullptr;
};

TEST_F(Clothes, ADressDroppedOnACharacterDressesItAndGoesHome) {
  // A shelf the dress may not use lies under the character too: it does not stop the search.
  Area("Shelf", {3, 0, 0}, 2);
  CharacterManager* mia = Wearer({3, 0, 0});
  EXPECT_EQ(mia->currentDressNumber, 0);
  DragWorld({-3, 1, 0}, {3, 0.1f, 0});
  Wait(0.1f);
  EXPECT_EQ(mia->currentDressNumber, 1);
  EXPECT_FALSE(mia->arrayOfDress[0]->ActiveSelf());
  EXPECT_TRUE(mia->arrayOfDress[1]->ActiveSelf());
  // The store keeps the index plus one: look 1 is saved as 2.
  EXPECT_EQ(store.GetInt(ProgressKeys::CharacterDress("Mia")), 2) << "kept for the next visit";
  EXPECT_EQ(dress->Owner()->Parent(), wardrobe);
  // Being under the wardrobe again is not enough. Index 1 shows that the dress took its old slot
  // between Hanger0 and Hanger2.
  EXPECT_EQ(dress->Owner()->transform.SiblingIndex(), 1) << "back between its hangers";
  ExpectNear(dress->Owner()->transform.Position(), {-3, 1, 0});
  ExpectNear(dress->Owner()->transform.LocalScale(), {1, 1, 1});
  EXPECT_EQ(dress->Owner()->GetComponent<SpriteRenderer>()->sortingLayerName, "Default_Layer");
}

TEST_F(Clothes, TrousersChangeTheTrousersAndTheStoreKeepsWhatWasPutOn) {
  CharacterManager* mia = Wearer({3, 0, 0});
  for (int i = 0; i < 2; ++i) {
    SceneObject* look = world.CreateObject("Pants" + std::to_string(i), &mia->Owner()->transform);
    look->SetActive(i == 0);
    mia->arrayOfPants.emplace_back(look);
  }
  // It is the same object with the same index 1; this flag alone sends the change to the trousers
  // array and the trousers key.
  dress->isTrousers = true;
  DragWorld({-3, 1, 0}, {3, 0.1f, 0});
  Wait(0.1f);
  EXPECT_EQ(mia->currentPantNumber, 1);
  EXPECT_TRUE(mia->arrayOfPants[1]->ActiveSelf());
  EXPECT_FALSE(mia->arrayOfPants[0]->ActiveSelf());
  EXPECT_EQ(mia->currentDressNumber, 0) << "the dress stays on";
  EXPECT_TRUE(mia->arrayOfDress[0]->ActiveSelf());
  EXPECT_EQ(dress->Owner()->Parent(), wardrobe);
  EXPECT_EQ(store.GetInt(ProgressKeys::CharacterPants("Mia")), 2);
  // Only the garment that changed is saved. The dress key stays absent although the character is
  // wearing dress 0.
  EXPECT_FALSE(store.HasKey(ProgressKeys::CharacterDress("Mia")));
}

// The stool under the drop point is not an allowed area, while the basket 3 units below is. The
// dress must give up at the stool and not go on searching downward to the basket.
TEST_F(Clothes, ADressOnSomethingElseGoesHomeWithoutLookingDown) {
  PlacingObjectData* basket = Area("Basket", {3, -3, 0}, 0);
  Allow(dress, basket);
  Box("Stool", {3, 0, 0}, 1)->SetActive(true);
  Frame();
  LogCapture log;
  DragWorld({-3, 1, 0}, {3, 0, 0});
  Wait(0.1f);
  EXPECT_TRUE(log.Contains("Reset From Area"));
  EXPECT_EQ(dress->Owner()->Parent(), wardrobe) << "the basket below is never reached";
  ExpectNear(dress->Owner()->transform.Position(), {-3, 1, 0});
}

// A balloon tied to an anchor. The attacher clones the thread template when it starts, and the
// tests watch the clone's line, not the template's.
class Attachers : public PropsFixture {
 protected:
  void SetUp() override {
    PropsFixture::SetUp();
    SceneObject* thread = Make("Thread", {0, 0, 0});
    thread->tag = "Thread";
    thread->AddComponent<LineRenderer>()->sortingLayerName = "Default_Layer";
    auto* renderer = thread->AddComponent<ThreadRenderer>();
    for (int i = 0; i < 2; ++i)
      renderer->arrayOfThreadPoints.emplace_back(
          world.CreateObject("ThreadPoint", &thread->transform));
    Make("Anchor", {0, -2, 0})->SetActive(true);
    SceneObject* o = Box("Balloon", {0, 1, 0}, 1);
    SceneObject* knot = world.CreateObject("Knot", &o->transform);
    // The knot hangs half a unit below the balloon's centre, so with the balloon at y 1 the moving
    // end of the thread is at y 0.5.
    knot->transform.SetLocalPosition({0, -0.5f, 0});
    balloon = o->AddComponent<AttacherObjects>();
    balloon->startingStaticPoint = world.FindIncludingInactive("Anchor");
    balloon->endingMovingPoint = knot;
    balloon->ThreadPrefab = thread;
    // The alpha of 0.2 is there to be overridden; with 1 the opacity check would prove nothing.
    balloon->threadColor = {1, 0, 0, 0.2f};
    balloon->threadWidth = 0.04f;
    o->AddComponent<ThreadHandler>();
    o->SetActive(true);
    Frame();
    // The clone is there once the attacher has started, so this lookup has to follow the frame
    // above.
    line = world.FindIncludingInactive("Thread(Clone)")->GetComponent<LineRenderer>();
  }
  AttacherObjects* balloon = nullptr;
  LineRenderer* line = nullptr;
};

TEST_F(Attachers, TheThreadRunsFromTheAnchorToTheObject) {
  ExpectNear(line->GetPosition(0), {0, -2, 0});
  ExpectNear(line->GetPosition(1), {0, 0.5f, 0});
  EXPECT_EQ(line->startColor.a, 1) << "the thread is always opaque";
  EXPECT_EQ(line->startColor.r, 1);
  EXPECT_EQ(line->endWidth, 0.04f);
}

// The line layer shows the state of the drag: it changes to the drag layer on touch, stays there
// during the flight home, and returns to the default once the balloon is back at (0, 1).
TEST_F(Attachers, AnAttacherDroppedOutsideItsAreasSpringsBack) {
  Down(Vec3{0, 1, 0});
  EXPECT_EQ(line->sortingLayerName, "Drag_Layer");
  for (int i = 1; i <= 10; ++i) {
    Move(OnScreen({0.4f * i, 1, 0}));
    // The end of the line must match the knot after each move, so a thread that lags a frame
    // behind the finger fails here.
    ExpectNear(line->GetPosition(1), balloon->endingMovingPoint->transform.Position());
  }
  Up(OnScreen({4, 1, 0}));
  // The first check comes 0.15 s after release, in mid-flight, and the second at 0.4 s in all,
  // after landing.
  Wait(0.15f);
  ExpectNear(line->GetPosition(1), balloon->endingMovingPoint->transform.Position());
  EXPECT_EQ(line->sortingLayerName, "Drag_Layer") << "still flying home";
  Wait(0.25f);
  ExpectNear(balloon->Owner()->transform.Position(), {0, 1, 0});
  EXPECT_EQ(line->sortingLayerName, "Default_Layer");
}

TEST_F(Attachers, AnAttacherSnapsOntoAFreePointOfItsArea) {
  PlacingObjectData* hook = Area("Hooks", {4, 1, 0}, 2);
  Allow(balloon, hook);
  DragWorld({0, 1, 0}, {3.4f, 1.2f, 0});
  Wait(0.4f);
  // Snapping means both becoming a child of the point and standing exactly on it, although the
  // drop was at (3.4, 1.2), off the area's centre.
  EXPECT_EQ(balloon->Owner()->Parent(), hook->arrayOfPoints[0].Get());
  ExpectNear(balloon->Owner()->transform.Position(), hook->arrayOfPoints[0]->transform.Position());
  EXPECT_EQ(balloon->GetLowesetSortingOrder(), 30);
}

TEST_F(Attachers, HidingAndShowingKeepsOneThread) {
  balloon->Owner()->SetActive(false);
  EXPECT_FALSE(line->Owner()->ActiveSelf());
  balloon->Owner()->SetActive(true);
  Frame();
  EXPECT_TRUE(line->Owner()->ActiveSelf());
  // A second clone made on showing the balloon again would raise this count to 2.
  EXPECT_EQ(world.FindObjectsWithTag("Thread").size(), 1u);
}

}  // namespace
}  // namespace cb::testing
