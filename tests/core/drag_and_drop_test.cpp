// The road of one drag, and the things a child does that break naive versions of it.
#include <gmock/gmock.h>

#include "core/interactable_event_handler.h"
#include "interaction_fixture.h"
#include "platform/base/log.h"

using namespace cb;
using cb::testing::ExpectNear;

namespace {

class DragAndDrop : public cb::testing::InteractionFixture {};

// Keeps the names in the order of the calls, so a test can tell a missing call from a repeated
// one.
struct PlacedListener {
  std::vector<std::string> points;
  void OnPlaced(SceneObject* point) { points.push_back(point->name); }
};

TEST_F(DragAndDrop, ABookLandsOnTheNearestFreePointOfTheShelf) {
  PlacedListener listener;
  // The event is given a pointer to a local variable, so the test removes the listener again
  // before it goes out of scope.
  Area("Shelf")->OnObjectPlaced.Add(&listener, &PlacedListener::OnPlaced);
  LogCapture log;
  SceneObject* book = Object("Book");
  Down(At("Book"));
  EXPECT_EQ(ItemMover::selectedItem.Get(), book);
  EXPECT_TRUE(CameraController::stop);
  EXPECT_EQ(book->GetComponent<SpriteRenderer>()->sortingLayerName, "Drag_Layer");
  // Ten steps of a tenth each: the first stops at (-0.38, 1.92), the last exactly at the release
  // point, so lifting the finger adds no jump of its own.
  for (int i = 1; i <= 10; ++i) Move(Vec3::Lerp({0, 2, 0}, {-3.8f, 1.2f, 0}, i / 10.0f));
  EXPECT_NEAR(book->transform.LocalScale().x, 0.4f, 1e-4) << "small while high on the screen";
  Up(Vec3{-3.8f, 1.2f, 0});

  Wait(0.05f);  // the finishing wait, then the drop resolution
  // The parent changes as soon as the drop is resolved, while the book is still on its way;
  // position and event follow when the move ends.
  EXPECT_EQ(book->Parent(), Object("Point2"));
  EXPECT_EQ(book->transform.LocalScale(), Vec3(1, 1, 1));
  auto* sprite = book->GetComponent<SpriteRenderer>();
  EXPECT_EQ(sprite->sortingLayerName, "Default_Layer");
  EXPECT_EQ(sprite->sortingOrder, 6) << "just above the shelf's own sprite";
  EXPECT_TRUE(log.Contains("Object is dragged inside an area"));
  EXPECT_TRUE(listener.points.empty()) << "raised only when the move ends";
  EXPECT_FALSE(CameraController::stop);

  Wait(0.25f);
  ExpectNear(book->transform.Position(), At("Point2"));
  EXPECT_THAT(listener.points, ::testing::ElementsAre("Point2"));
  // One more second would bring out a second call for the same drop.
  Wait(1);
  EXPECT_EQ(listener.points.size(), 1u);
  EXPECT_EQ(Item("Book")->lastInteractedWithObject.Get(), Object("Shelf"));
  Area("Shelf")->OnObjectPlaced.Remove(&listener, &PlacedListener::OnPlaced);
}

TEST_F(DragAndDrop, PickingUpFreesThePointAndRedroppingKeepsItsOwnPoint) {
  Drag(At("Book"), At("Point1"));
  Wait(0.5f);
  ASSERT_EQ(Object("Book")->Parent(), Object("Point1"));
  // The point already has a child, the book itself. A search that took every point with a child as
  // occupied would send the book to another one.
  Item("Book")->InteractedWith();  // run again in code: it stays on its own point
  EXPECT_EQ(Object("Book")->Parent(), Object("Point1"));

  // The point is freed on the press and not on the release, so it is open to others during the
  // whole drag.
  Down(At("Book"));
  EXPECT_EQ(Object("Point1")->ChildCount(), 0);
  EXPECT_EQ(Object("Book")->Parent(), nullptr);
  // Ends the drag before the test does: selectedItem and the camera's stop flag are static and not
  // tied to this test's world.
  Up(At("Book"));
  Wait(0.5f);
}

TEST_F(DragAndDrop, AFullAreaSendsTheObjectOnToTheNextAreaTheGroundOrHome) {
  // Where the full shelf meets the shelf: the full one is found first, the shelf takes it.
  Drag(At("Book"), {-5.5f, 1, 0});
  Wait(0.3f);
  EXPECT_EQ(Object("Book")->Parent(), Object("Point1"));
  // Still one child, so the book was not stacked on top of what the full shelf holds.
  EXPECT_EQ(Object("FullPoint")->ChildCount(), 1);

  // Above the full shelf: the ray below finds it full, then the floor.
  Drag(At("Book"), {-6.5f, 3, 0});
  Wait(0.6f);
  EXPECT_EQ(Object("Book")->Parent(), nullptr);
  EXPECT_NEAR(At("Book").y, At("Floor").y, 1e-3);
  EXPECT_EQ(Object("FullPoint")->ChildCount(), 1);

  // Past the end of the floor with nothing below: back home, at once.
  Drag(At("Book"), {-8.3f, 3, 0});
  Wait(0.1f);
  ExpectNear(At("Book"), {0, 2, 0});
  // The order must go back together with the place: a book that kept the order of its last area,
  // such as the 6 of the shelf, would show here.
  EXPECT_EQ(Object("Book")->GetComponent<SpriteRenderer>()->sortingOrder, 10);
}

TEST_F(DragAndDrop, TheTopmostDraggableIsPickedAndANonDraggableOnTopIsSkipped) {
  // Ball (order 11), Apple (15) and the fixed Crate (50) overlap here.
  Down(Vec3{2.05f, 2, 0});
  // The Crate has the highest order, 50, but cannot be dragged, so the choice is between 15 and
  // 11.
  EXPECT_EQ(ItemMover::selectedItem.Get(), Object("Apple"));
  Up(Vec3{2.05f, 2, 0});
  // The first drag has to be finished before the next press, since a touch during the finishing
  // wait starts nothing.
  Wait(0.5f);
  // With the Apple switched off too, both 50 and 15 are passed over and the Ball with 11 is left.
  Item("Apple")->isAllowToDrag = false;
  Down(Vec3{2.05f, 2, 0});
  EXPECT_EQ(ItemMover::selectedItem.Get(), Object("Ball"));
  Up(Vec3{2.05f, 2, 0});
  Wait(0.5f);
}

TEST_F(DragAndDrop, ASecondFingerAndATouchDuringTheFinishingWaitStartNothing) {
  Down(At("Book"));
  // The second finger goes down and up over the Ball while finger 0 rests on the book; a frame
  // after each step lets the game see it.
  Input::FingerDown(1, OnScreen(At("Ball")));
  Frame();
  Input::FingerUp(1, OnScreen(At("Ball")));
  Frame();
  EXPECT_EQ(ItemMover::selectedItem.Get(), Object("Book"));
  Up(At("Book"));
  Down(At("Ball"));  // within the 0.05 s finishing wait
  EXPECT_EQ(ItemMover::selectedItem.Get(), Object("Book")) << "the book is still being finished";
  Up(At("Ball"));
  Wait(0.5f);
  ExpectNear(At("Ball"), {2, 2, 0});
  // The Apple overlaps the Ball, so a wrongly accepted touch could have moved either of them.
  ExpectNear(At("Apple"), {2.1f, 2, 0});
}

TEST_F(DragAndDrop, AThingPickedUpJustAfterATapOnNothingFollowsTheFinger) {
  // A tap on the empty wall, then at once a finger down on the book and a drag.
  Down(Vec3{5, 3, 0});
  Up(Vec3{5, 3, 0});
  const Vec3 start = At("Book");
  Down(start);
  ASSERT_EQ(ItemMover::selectedItem.Get(), Object("Book"));
  // The tap starts a finishing wait although it held nothing. When that wait ends, it must not
  // clear the selectedItem that the new press has set meanwhile.
  for (int i = 1; i <= 10; ++i) Move(start + Vec3{0, 0.1f * static_cast<float>(i), 0});
  EXPECT_EQ(ItemMover::selectedItem.Get(), Object("Book")) << "still held after the tap's wait";
  EXPECT_GT(At("Book").y, start.y + 0.5f) << "it follows the finger";
  Up();
}

TEST_F(DragAndDrop, ATouchThatBeginsOnAButtonDragsNothing) {
  // The query answers yes for every point, so the whole screen counts as interface. The fixture's
  // TearDown takes it away again.
  Input::SetPointerOverUiQuery([](Vec2) { return true; });
  Drag(At("Book"), {-4, 1.2f, 0});
  Wait(0.5f);
  ExpectNear(At("Book"), {0, 2, 0});
  EXPECT_FALSE(CameraController::stop);
}

TEST_F(DragAndDrop, DraggingIsClampedVerticallyOnly) {
  SceneObject* book = Object("Book");
  // The grip offset is kept during the drag: with the finger at 1.7 and the centre at 2 it is 0.3.
  // A finger at 4.99 would put the centre at 5.29, which is cut to 5; a finger at -4.9 puts it at
  // -4.6, inside the limit, so nothing is cut.
  Down(Vec3{0, 1.7f, 0});  // 0.3 below the book's centre
  Move(Vec3{0, 4.99f, 0});
  EXPECT_NEAR(book->transform.Position().y, 5, 1e-3) << "half the background from the camera";
  Move(Vec3{-8.5f, -4.9f, 0});
  EXPECT_NEAR(book->transform.Position().y, -4.6f, 1e-3);
  EXPECT_NEAR(book->transform.Position().x, -8.5f, 1e-3);
  EXPECT_NEAR(book->transform.LocalScale().x, 1, 1e-4) << "full size low on the screen";
  ItemMover::selectedItem = nullptr;  // another part ends the drag: no drop resolution
  Up(Vec3{-8.5f, -4.9f, 0});
  Wait(0.5f);
  EXPECT_NEAR(book->transform.Position().x, -8.5f, 1e-3);
  // A release with nothing selected must not leave the mover stopped, or later touches would be
  // ignored.
  EXPECT_FALSE(ItemMover::instance->stop);
}

TEST_F(DragAndDrop, TheBinSwallowsAnObjectThatThenReappearsAtItsStart) {
  Drag(At("Book"), At("Bin"));
  // The waits add up: in the bin at 0.05 s, shrinking at 0.2 s, back at the start at 0.4 s.
  Wait(0.05f);
  EXPECT_EQ(Object("Book")->Parent(), Object("BinPoint"));
  Wait(0.15f);
  EXPECT_LT(Object("Book")->transform.LocalScale().x, 1);
  Wait(0.2f);
  ExpectNear(At("Book"), {0, 2, 0});
  // Leaving the bin's point empties it for the next object.
  EXPECT_EQ(Object("Book")->Parent(), nullptr);
  EXPECT_EQ(Object("Book")->transform.LocalScale(), Vec3(1, 1, 1));
  EXPECT_EQ(Object("Book")->GetComponent<SpriteRenderer>()->sortingOrder, 10);
}

TEST_F(DragAndDrop, ARugSortsByHeightAndABasketWithoutPointsKeepsWhereItFell) {
  Drag(At("Book"), {0.5f, -3, 0});
  Wait(0.1f);
  EXPECT_EQ(Object("Book")->Parent(), Object("Rug"));
  EXPECT_EQ(Object("Book")->GetComponent<SpriteRenderer>()->sortingOrder, 360 + 30);
  // Without points there is nothing to snap to, so the book stays exactly where the finger let go.
  ExpectNear(At("Book"), {0.5f, -3, 0});

  Drag(At("Apple"), {4.3f, -1.2f, 0});
  Wait(0.1f);
  EXPECT_EQ(Object("Apple")->Parent(), Object("Basket"));
  ExpectNear(At("Apple"), {4.3f, -1.2f, 0});
  EXPECT_EQ(Object("Apple")->GetComponent<SpriteRenderer>()->sortingOrder, 30);
}

TEST_F(DragAndDrop, AToolTiltsWhileHeldAndTurnsBackWhenReleased) {
  SceneObject* broom = Object("Broom");
  Down(At("Broom"));
  // No move is played: holding alone is enough to tilt the tool.
  Wait(0.5f);
  EXPECT_NEAR(broom->transform.EulerAngles().z, 30, 1e-2);
  Up(At("Broom"));
  Wait(0.3f);
  // An angle just below zero can read as 359.995, which a plain comparison with 0 would reject;
  // DeltaAngle makes it a difference of 0.005.
  EXPECT_NEAR(mathf::DeltaAngle(broom->transform.EulerAngles().z, 0), 0, 1e-2);
}

}  // namespace
