// The classroom's props: the wall clock, chalk on the blackboard, the toy box, the curtain and
// the doors, in a small room (tests/fixtures/props) with taps played frame by frame.

#include <gtest/gtest.h>

#include "app/game_registry.h"
#include "core/game_manager.h"
#include "core/interactable.h"
#include "core/item_mover.h"
#include "core/progress_keys.h"
#include "core/touch_fixture.h"
#include "locations/black_board_script.h"
#include "locations/box_script.h"
#include "locations/clock_script.h"
#include "locations/curtain_handler.h"
#include "locations/simple_door_handler.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_source.h"
#include "platform/loading/scene_loader.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/pointer_dispatch.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/type_registry.h"
#include "platform/storage/key_value_store.h"

namespace cb::testing {
namespace {

// Names both the scene that Visit loads and the key that LeaveInOrder writes, so the two stay in
// step.
constexpr const char* kScene = "Props";

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Loads a small room of real props with physics and pointer handling around them, so that a tap
// travels from the screen to a prop's collider as in play. Every test begins with a first visit;
// progress then lives in the fixture's store and survives further calls of Visit.
class ClassroomProps : public TouchFixture {
 protected:
  void SetUp() override {
    // The types are registered before anything is loaded, because the loader has to create the
    // components that the scene names.
    RegisterEngineTypes();
    RegisterGameTypes();
    AudioClipLibrary::SetFolders({CHALKBOARD_SOUND_DIR});
    // The store must be current before Visit, since the props read and write their flags while the
    // room starts.
    KeyValueStore::SetCurrent(&store);
    world.sceneBuilder = [this](World& w, const std::string& name) {
      return loader.LoadScene(w, name);
    };
    Visit();
  }
  // The store is a member of the fixture, so the global pointer to it is cleared before the
  // fixture is destroyed.
  void TearDown() override { KeyValueStore::SetCurrent(nullptr); }

  /// Enters the room (again), as the game does after a scene change.
  void Visit() {
    // Loading replaces the room, so the camera is fetched again, and tests look up their props
    // again after a visit instead of keeping old pointers.
    ASSERT_TRUE(world.LoadSceneNow(kScene));
    camera = Camera::Main();
    Frame();
  }
  /// Leaves the room in order, so that the next visit restores the props.
  void LeaveInOrder() { store.SetInt(ProgressKeys::SceneSaved(kScene), 1); }

  SceneObject* Object(const char* name) const {
    // Inactive objects are included because some props start hidden. A missing name is reported
    // and comes back as null, as ASSERT cannot be used in a function that returns a value; callers
    // use the result at once, so the names must match the scene.
    SceneObject* o = world.FindIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
  int Flag(const char* name) const { return store.GetInt(ProgressKeys::PropState(name)); }
  // Taken from the collider's present bounds and not from the transform, because curtain and doors
  // move and resize their colliders when they open. A tap therefore lands on the prop in either
  // state.
  Vec3 ColliderCentre(const char* name) const {
    return Object(name)->GetComponent<Collider>()->WorldBounds().Center();
  }
  /// A full tap on the middle of the prop's collider.
  using Finger::Tap;
  // An overload declared here hides the inherited one that takes a screen point, hence the using
  // line before it.
  void Tap(const char* name) { Tap(OnScreen(ColliderCentre(name))); }
  /// Whether the prop shows its "Open" picture rather than its "Closed" one.
  bool ShowsOpen(const char* name) const {
    SceneObject* prop = Object(name);
    bool open = prop->FindChild("Open")->ActiveSelf();
    // Exactly one of the two pictures may be active; both or neither fails here, whatever state
    // the caller expects.
    EXPECT_NE(open, prop->FindChild("Closed")->ActiveSelf()) << name << " shows one picture";
    return open;
  }
  // Offset and size are in the prop's own space, so the numbers do not depend on where it stands
  // in the room.
  void ExpectShape(const char* name, Vec2 offset, Vec2 size) const {
    auto* box = Object(name)->GetComponent<BoxCollider>();
    EXPECT_NEAR(box->offset->x, offset.x, 1e-5f) << name;
    EXPECT_NEAR(box->offset->y, offset.y, 1e-5f) << name;
    EXPECT_NEAR(box->size->x, size.x, 1e-5f) << name;
    EXPECT_NEAR(box->size->y, size.y, 1e-5f) << name;
  }

  KeyValueStore store;
  SceneLoader loader{std::string(CHALKBOARD_FIXTURE_DIR) + "/props", nullptr};
  PhysicsWorld physics{world};
  // Members are built in the order written, and this one takes physics, so it has to stay below
  // it.
  PointerDispatch presses{world, physics};
};

// ---- clock ----

class ClockTest : public ClassroomProps {
 protected:
  void SetUp() override {
    ClassroomProps::SetUp();
    clock = Object("Clock")->GetComponent<ClockScript>();
  }
  /// Frames until the clock shows its next minute (at most two clock minutes' worth).
  int FramesToNextMinute() {
    // The frame that changes the minute is counted too, so from just after a tick the result is 60
    // at normal pace and 15 when hurried. Comparing for a difference also catches 59 turning into
    // 0. The result is -1 if the clock has not moved within 150 frames.
    int before = clock->minute;
    for (int frames = 1; frames <= 150; ++frames) {
      Frame();
      if (clock->minute != before) return frames;
    }
    return -1;
  }
  std::string Face() const {
    return Object("ClockFace")->GetComponent<SpriteRenderer>()->sprite.name;
  }
  ClockScript* clock = nullptr;
};

TEST_F(ClockTest, RollsOverHoursAndMidnightKeepingTheFaceStyle) {
  EXPECT_EQ(Face(), "text:09:58;size=40;color=#333333") << "shown from the start";
  // The cases cover a plain step, the carry into the hour, an hour above 12, midnight and the
  // leading zeros: 23:59 must become 00:00, and 0 hours 9 minutes must show as 00:10.
  struct Case {
    int hour, minute;
    const char* shown;
  };
  for (Case c : {Case{9, 58, "09:59"}, Case{9, 59, "10:00"}, Case{12, 59, "13:00"},
                 Case{23, 59, "00:00"}, Case{0, 9, "00:10"}}) {
    SCOPED_TRACE(c.shown);
    ASSERT_GT(FramesToNextMinute(), 0);  // just after a tick
    // Set right after a tick, the new time has a whole clock minute before it, so the next tick
    // counts on from exactly these values.
    clock->hour = c.hour;
    clock->minute = c.minute;
    ASSERT_GT(FramesToNextMinute(), 0);
    EXPECT_EQ(clock->TimeText(), c.shown);
    EXPECT_EQ(Face(), std::string("text:") + c.shown + ";size=40;color=#333333");
  }
}

TEST_F(ClockTest, ATapHurriesFromTheNextMinuteAndASecondTapCalmsItDown) {
  ASSERT_GT(FramesToNextMinute(), 0);
  Frames(20);
  Vec2 at = OnScreen(ColliderCentre("Clock"));
  Down(at);
  EXPECT_TRUE(CameraController::stop) << "a pressed clock holds the camera";
  std::vector<AudioSource::Sound> sounding =
      Object("SoundManager")->GetComponent<AudioSource>()->Sounding();
  // Stops the test on an empty list, since calling back() on an empty vector is undefined.
  ASSERT_FALSE(sounding.empty());
  EXPECT_EQ(sounding.back().clip, "click");
  Up(at);
  EXPECT_FALSE(CameraController::stop);
  // The 22 frames already spent are the 20 waited plus one each for pressing and releasing, which
  // leaves 38 of the 60.
  EXPECT_EQ(FramesToNextMinute(), 60 - 22) << "the minute under way keeps its pace";
  EXPECT_EQ(FramesToNextMinute(), 15) << "then a quarter second per minute";
  EXPECT_EQ(FramesToNextMinute(), 15);
  Tap("Clock");
  // The tap itself takes two frames of a minute that began hurried, so 13 of its 15 remain. Only
  // the minute after it runs at 60 again.
  EXPECT_EQ(FramesToNextMinute(), 15 - 2);
  EXPECT_EQ(FramesToNextMinute(), 60) << "back to normal speed";
}

// ---- blackboard ----

class BlackboardTest : public ClassroomProps {
 protected:
  void SetUp() override {
    ClassroomProps::SetUp();
    chalk = Object("Chalk");
  }
  /// Moves the chalk held by the finger (as the drag controller does) and lets one physics
  /// step pass.
  void MoveChalk(Vec3 to) {
    // Marks the chalk as held, without which contact with the board draws nothing. It stays marked
    // until TearDown, so later frames in a test still count as dragging.
    ItemMover::selectedItem = chalk;
    chalk->transform.SetPosition(to);
    Frames(2);
  }
  void TearDown() override {
    // selectedItem is shared by all tests and points into this test's world, so it must not
    // outlive it.
    ItemMover::selectedItem = nullptr;
    ClassroomProps::TearDown();
  }
  // The hidden template is not counted: the list is empty until the chalk first touches the board,
  // and then holds one renderer per stroke.
  std::vector<LineRenderer*> Strokes() const { return world.FindObjectsOfType<LineRenderer>(); }
  // Strokes follow the chalk's first child, its tip, and not the chalk's own position.
  Vec3 Tip() const { return chalk->GetChild(0)->transform.Position(); }
  SceneObject* chalk = nullptr;
};

TEST_F(BlackboardTest, AStrokeHeldStillStaysOnePairAndGrowsOnePointPerMovingStep) {
  EXPECT_TRUE(Strokes().empty());
  MoveChalk({0, 2, 0});
  ASSERT_EQ(Strokes().size(), 1u);
  LineRenderer* stroke = Strokes()[0];
  // A stroke begins with two points, both at the tip, and each moving step then adds one: 3, 4 and
  // 5 points after the three moves below.
  EXPECT_EQ(stroke->PositionCount(), 2);
  ExpectNear(stroke->GetPosition(0), Tip());
  ExpectNear(stroke->GetPosition(1), Tip());
  Frames(30);
  EXPECT_EQ(stroke->PositionCount(), 2) << "a chalk held still draws nothing more";

  for (int step = 1; step <= 3; ++step) {
    MoveChalk({0.2f * static_cast<float>(step), 2, 0});
    EXPECT_EQ(stroke->PositionCount(), 2 + step);
    ExpectNear(stroke->GetPosition(stroke->PositionCount() - 1), Tip());
  }
  chalk->transform.SetPosition({0.8f, 2.1f, 0});
  // Several steps see the chalk in its new place, but only the first finds it moved, so the count
  // goes from 5 to 6 and no further.
  Frames(6);  // several contact steps, one of them after the move
  EXPECT_EQ(stroke->PositionCount(), 6);

  // By name, as the drag controller puts the chalk down and picks it up.
  ASSERT_TRUE(chalk->GetComponent<BlackBoardScript>()->CallMethod("DonotDrawWithChalk"));
  MoveChalk({1, 2, 0});
  EXPECT_EQ(stroke->PositionCount(), 6) << "put down, the chalk no longer draws";
  ASSERT_TRUE(chalk->GetComponent<BlackBoardScript>()->CallMethod("DrawWithChalk"));
  // The same renderer grows from 6 to 7 points: putting the chalk down pauses a stroke, while
  // leaving the board ends it.
  MoveChalk({1.2f, 2, 0});
  EXPECT_EQ(stroke->PositionCount(), 7) << "picked up again, it goes on";
}

TEST_F(BlackboardTest, EachNewStrokeDrawsAboveTheLastAndLeavingTheBoardEndsOne) {
  MoveChalk({0, 2, 0});
  MoveChalk({0, -4, 0});  // off the board
  MoveChalk({0.5f, -4, 0});
  ASSERT_EQ(Strokes().size(), 1u);
  EXPECT_EQ(Strokes()[0]->PositionCount(), 2) << "nothing is drawn off the board";
  MoveChalk({1, 2, 0});
  std::vector<LineRenderer*> strokes = Strokes();
  ASSERT_EQ(strokes.size(), 2u);
  // The shared counter holds the order for the next stroke and rises by one with each: the strokes
  // take 2 and 3 and leave it at 4. Later chalk thus covers earlier chalk.
  EXPECT_EQ(strokes[0]->sortingOrder, 2);
  EXPECT_EQ(strokes[1]->sortingOrder, 3);
  EXPECT_EQ(GameManager::sortingOrder, 4);
  EXPECT_FALSE(Object("ChalkLine")->ActiveSelf()) << "the template itself stays hidden";
}

TEST_F(BlackboardTest, AStrokeStaysOnTheWritingAreaWhenTheChalkReachesOverTheEdge) {
  const Bounds board = chalk->GetComponent<BlackBoardScript>()
                           ->objectToCollideWith->GetComponent<Collider>()
                           ->WorldBounds();
  // Starts 0.5 and 0.3 inside the lower left corner. The sweep below heads for a point 0.5 to the
  // left of that corner and 0.25 under it, so a stroke that simply followed the chalk would leave
  // the board.
  MoveChalk({board.min.x + 0.5f, board.min.y + 0.3f, 0});
  ASSERT_EQ(Strokes().size(), 1u);
  // Along the bottom edge and out over the corner, the chalk still touching the board.
  for (float step = 0; step <= 1; step += 0.1f)
    MoveChalk({board.min.x + 0.5f - step, board.min.y + 0.3f - 0.55f * step, 0});
  LineRenderer* stroke = Strokes()[0];
  // Makes sure that the sweep drew something, as the checks below would also pass for a stroke
  // that never grew.
  ASSERT_GT(stroke->PositionCount(), 2);
  for (int i = 0; i < stroke->PositionCount(); ++i) {
    const Vec3 p = stroke->GetPosition(i);
    EXPECT_GE(p.x, board.min.x) << i;
    EXPECT_GE(p.y, board.min.y) << i;
  }
}

TEST_F(BlackboardTest, TheRoomsBoardDrawsOnlyWhenItsToolsAreTakenToIt) {
  SceneLoader assets(CHALKBOARD_ASSET_DIR, nullptr);
  SceneObject* board = assets.InstantiatePrefab(world, "Blackboard");
  ASSERT_NE(board, nullptr);
  // Placed far below the small room, so that the room's own props cannot touch it.
  board->transform.SetPosition({0, -20, 0});
  Frames(5);
  EXPECT_TRUE(Strokes().empty()) << "chalk and duster resting on the tray draw nothing";
  struct Tool {
    const char* path;
    const char* tag;
  };
  for (Tool t : {Tool{"ChalkTray/ChalkPoint/Chalk", "Chalk"},
                 Tool{"ChalkTray/DusterPoint/Duster", "duster"}}) {
    SCOPED_TRACE(t.path);
    Transform* tool = board->transform.Find(t.path);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->Owner().tag, t.tag);
    EXPECT_TRUE(tool->Owner().GetComponent<Interactable>()->isAllowToDrag);
    std::size_t before = Strokes().size();
    // Moves the tool onto the board without marking it as held, as if something had pushed it
    // there.
    tool->SetPosition(board->transform.Position());
    Frames(2);
    EXPECT_EQ(Strokes().size(), before) << "pushed onto the board, a tool draws nothing";
    // A pick-up does two things, marking the tool as held and switching its drawing on, and both
    // are repeated here by hand.
    ItemMover::selectedItem = &tool->Owner();
    tool->Owner().GetComponent<BlackBoardScript>()->DrawWithChalk();  // as a pick-up does
    Frames(2);
    EXPECT_EQ(Strokes().size(), before + 1) << "taken to it by the child, it draws";
    // Cleared before the next tool, whose first check needs nothing to be held.
    ItemMover::selectedItem = nullptr;
  }
}

// ---- toy box ----

TEST_F(ClassroomProps, TheBoxOpensAndClosesWithItsInsideAndToys) {
  SceneObject* box = Object("ToyBox");
  Collider* inside = Object("Inside")->GetComponent<Collider>();
  Interactable* ball = Object("Ball")->GetComponent<Interactable>();
  Vec3 closed = box->transform.Position();
  // While the box is shut, its inside does not answer touches and its toys cannot be dragged; both
  // change together when it opens.
  EXPECT_FALSE(inside->Enabled());
  EXPECT_FALSE(ball->isAllowToDrag);
  EXPECT_TRUE(Object("Kite")->GetComponent<Interactable>()->isAllowToDrag) << "not in the box";

  Vec2 at = OnScreen(closed + Vec3{0, -0.4f, 0});
  Down(at);
  EXPECT_TRUE(CameraController::stop);
  EXPECT_FALSE(box->GetComponent<Collider>()->Enabled()) << "no second tap while it moves";
  Up(at);
  EXPECT_FALSE(CameraController::stop);
  EXPECT_TRUE(ShowsOpen("ToyBox"));
  EXPECT_EQ(Flag("ToyBox"), 0) << "written once it is open";
  // The move lasts gameSpeed seconds. The flag, the inside and the toys switch only at its end, so
  // they are checked after it.
  Wait(GameManager::gameSpeed + 0.1f);
  ExpectNear(box->transform.Position(), closed + Vec3{0, -0.5f, 0});
  EXPECT_TRUE(inside->Enabled());
  EXPECT_TRUE(ball->isAllowToDrag);
  EXPECT_TRUE(box->GetComponent<Collider>()->Enabled());
  EXPECT_EQ(Flag("ToyBox"), 1);

  // The tap aims at the collider's centre, which has moved down with the open box.
  Tap("ToyBox");
  Wait(GameManager::gameSpeed + 0.1f);
  ExpectNear(box->transform.Position(), closed);
  EXPECT_FALSE(inside->Enabled());
  EXPECT_FALSE(ball->isAllowToDrag);
  EXPECT_FALSE(ShowsOpen("ToyBox"));
  EXPECT_EQ(Flag("ToyBox"), 0);
}

TEST_F(ClassroomProps, TheBoxStaysShutWhileSomethingIsDragged) {
  ItemMover::selectedItem = Object("Kite");
  Vec3 closed = Object("ToyBox")->transform.Position();
  Tap("ToyBox");
  Wait(GameManager::gameSpeed + 0.1f);
  ExpectNear(Object("ToyBox")->transform.Position(), closed);
  EXPECT_EQ(Flag("ToyBox"), 0);
  EXPECT_FALSE(CameraController::stop);
  // The same tap works once nothing is held, which shows that the dragged kite alone kept the box
  // shut.
  ItemMover::selectedItem = nullptr;
  Tap("ToyBox");
  Wait(GameManager::gameSpeed + 0.1f);
  EXPECT_EQ(Flag("ToyBox"), 1);
}

TEST_F(ClassroomProps, TheRoomsToyBoxHidesItsToysAndAPressOnAToyNeverReachesTheBox) {
  SceneLoader assets(CHALKBOARD_ASSET_DIR, nullptr);
  // The room already holds a ToyBox, so this one is reached through the returned pointer and not
  // by name.
  SceneObject* box = assets.InstantiatePrefab(world, "ToyBox");
  ASSERT_NE(box, nullptr);
  Frame();
  std::vector<Interactable*> toys = box->GetComponentsInChildren<Interactable>(true);
  // Guards the loop below, which would pass without checking anything if no toys were found.
  ASSERT_GE(toys.size(), 3u);
  // Besides being locked, each toy must lie clear of the box's collider, so that one press cannot
  // land on both.
  for (Interactable* toy : toys) {
    SCOPED_TRACE(toy->Owner()->name);
    EXPECT_FALSE(toy->isAllowToDrag);
    EXPECT_FALSE(
        toy->Owner()->GetComponent<Collider>()->BoundsIntersect(*box->GetComponent<Collider>()));
  }
}

// ---- curtain and doors ----

TEST_F(ClassroomProps, TheCurtainTogglesItsShapeAndFlag) {
  auto* curtain = Object("Curtain")->GetComponent<CurtainHandler>();
  ExpectShape("Curtain", {0, -1.42222f}, {3.43f, 3.024439f});
  Down(OnScreen(ColliderCentre("Curtain")));
  EXPECT_TRUE(CameraController::stop);
  Up(OnScreen(ColliderCentre("Curtain")));
  EXPECT_FALSE(CameraController::stop);
  EXPECT_TRUE(curtain->isCurtainOpen);
  EXPECT_TRUE(ShowsOpen("Curtain"));
  EXPECT_EQ(Flag("Curtain"), 1);
  // The open curtain keeps its left edge: 3.43 wide around 0 starts at -1.715, and so does 0.506
  // wide around -1.462. Only the gathered strip at that side still answers taps.
  ExpectShape("Curtain", {-1.461859f, -1.42222f}, {0.5062814f, 3.024439f});
  Tap("Curtain");
  EXPECT_FALSE(curtain->isCurtainOpen);
  EXPECT_EQ(Flag("Curtain"), 0);
  ExpectShape("Curtain", {0, -1.42222f}, {3.43f, 3.024439f});

  curtain->DisableCurtain();
  Tap("Curtain");
  EXPECT_EQ(Flag("Curtain"), 0) << "a switched-off curtain cannot be tapped";
  curtain->EnableCurtain();
  // One tap opens it, so the tap made while it was switched off was dropped and not kept for
  // later.
  Tap("Curtain");
  EXPECT_EQ(Flag("Curtain"), 1);
}

TEST_F(ClassroomProps, EachDoorOpensOnItsHingeSideWithItsSounds) {
  // Each closed door reaches from its own origin to 0.99 on one side. Opening keeps that outer
  // edge and extends the collider past the origin: 1.62 wide around 0.18 runs from -0.63 to 0.99.
  // The doors with negative values are the mirror image.
  struct Case {
    const char* name;
    float closedX, openX;
  };
  // Open, the door answers on the swung panel and on the doorway beside it.
  const Vec2 closedSize{0.99f, 1.62f}, openSize{1.62f, 2.03f};
  auto* effects = Object("SoundManager")->GetComponent<AudioSource>();
  for (Case c : {Case{"doorClose", 0.495f, 0.18f}, Case{"doorClose 1", -0.495f, -0.18f},
                 Case{"doorClose 2", 0.495f, 0.18f}, Case{"doorClose 3", -0.495f, -0.18f}}) {
    SCOPED_TRACE(c.name);
    ExpectShape(c.name, {c.closedX, 0}, closedSize);
    Vec2 at = OnScreen(ColliderCentre(c.name));
    Down(at);
    EXPECT_TRUE(CameraController::stop);
    Up(at);
    EXPECT_FALSE(CameraController::stop);
    ExpectShape(c.name, {c.openX, 0}, openSize);
    EXPECT_TRUE(ShowsOpen(c.name));
    EXPECT_EQ(Flag(c.name), 1);
    EXPECT_EQ(effects->Sounding().back().clip, "slide");
    // Tap works out the collider's centre afresh, which matters because opening has just moved it.
    Tap(c.name);
    ExpectShape(c.name, {c.closedX, 0}, closedSize);
    EXPECT_FALSE(ShowsOpen(c.name));
    EXPECT_EQ(Flag(c.name), 0);
    EXPECT_EQ(effects->Sounding().back().clip, "boing");
  }
}

TEST_F(ClassroomProps, ADoorBehaviourOnAnotherObjectDoesNothing) {
  // HasKey is asked because a flag that was never written must be told apart from one written as
  // 0. The cupboard carries the door behaviour but is not one of the doors, so it must leave the
  // store, the camera and its own shape alone.
  EXPECT_FALSE(store.HasKey(ProgressKeys::PropState("Cupboard"))) << "no flag of its own";
  EXPECT_TRUE(ShowsOpen("Cupboard")) << "the pose the scene gave it";
  Vec2 at = OnScreen(ColliderCentre("Cupboard"));
  Down(at);
  EXPECT_FALSE(CameraController::stop);
  Up(at);
  ExpectShape("Cupboard", {0, 0}, {1, 1});
  EXPECT_TRUE(ShowsOpen("Cupboard"));
  EXPECT_FALSE(store.HasKey(ProgressKeys::PropState("Cupboard")));
}

// ---- remembering ----

TEST_F(ClassroomProps, FirstVisitClosesEverythingAndAnOrderlyExitKeepsItAsLeft) {
  for (const char* prop : {"ToyBox", "Curtain", "doorClose"})
    store.SetInt(ProgressKeys::PropState(prop), 1);
  // The flags were set to 1 by hand, but without the mark of an orderly exit they are not
  // believed: the visit shuts every prop and writes 0 over them.
  Visit();  // still a first visit: the scene was never left in order
  for (const char* prop : {"ToyBox", "Curtain", "doorClose"}) {
    SCOPED_TRACE(prop);
    EXPECT_EQ(Flag(prop), 0);
    EXPECT_FALSE(ShowsOpen(prop)) << "whatever the scene's pose";
  }
  EXPECT_FALSE(Object("Curtain")->GetComponent<CurtainHandler>()->isCurtainOpen);
  // Measured while the box is surely shut, as the reference for both the restored and the closed
  // position below.
  Vec3 closedBox = Object("ToyBox")->transform.Position();

  Tap("ToyBox");
  // The box writes its flag only when fully open, so leaving before this wait is over would
  // remember it as shut.
  Wait(GameManager::gameSpeed + 0.1f);
  Tap("Curtain");
  Tap("doorClose");
  LeaveInOrder();
  Visit();
  for (const char* prop : {"ToyBox", "Curtain", "doorClose"}) {
    SCOPED_TRACE(prop);
    EXPECT_EQ(Flag(prop), 1);
    EXPECT_TRUE(ShowsOpen(prop));
  }
  // Only one frame has passed since the room was loaded, so a remembered box is put in its open
  // place at once and does not slide there.
  ExpectNear(Object("ToyBox")->transform.Position(), closedBox + Vec3{0, -0.5f, 0});
  EXPECT_TRUE(Object("Inside")->GetComponent<Collider>()->Enabled());
  EXPECT_TRUE(Object("Ball")->GetComponent<Interactable>()->isAllowToDrag);
  EXPECT_TRUE(Object("Curtain")->GetComponent<CurtainHandler>()->isCurtainOpen);
  ExpectShape("Curtain", {-1.461859f, -1.42222f}, {0.5062814f, 3.024439f});
  ExpectShape("doorClose", {0.18f, 0}, {1.62f, 2.03f});

  // A box restored open must still close to its original place, so the place where it stands after
  // loading must not be taken for the closed one.
  Tap("ToyBox");
  Wait(GameManager::gameSpeed + 0.1f);
  ExpectNear(Object("ToyBox")->transform.Position(), closedBox);
  Visit();
  EXPECT_FALSE(ShowsOpen("ToyBox"));
  EXPECT_FALSE(Object("Ball")->GetComponent<Interactable>()->isAllowToDrag);
  EXPECT_FALSE(Object("Inside")->GetComponent<Collider>()->Enabled());
}

}  // namespace
}  // namespace cb::testing
