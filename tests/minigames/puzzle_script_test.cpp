// The jigsaw puzzle played with the pointer frame by frame, opened the way the classroom opens
// it: the entry clones the template from its prefab and hands over to the clone.

#include "minigames/puzzle_script.h"

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "flow/item_enabler.h"
#include "locations/classroom_script.h"
#include "locations/minigame_object_script.h"
#include "platform/audio/audio_source.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/loading/scene_loader.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/text.h"
#include "support/finger.h"
#include "support/game_content.h"

namespace cb::testing {
namespace {

// Uses the real prefabs for the fader, the sounds and the puzzle, so the waits in the helpers
// follow their actual timings. A test adjusts the template through Config(), opens a clone with
// Open(), then goes on with Choose() and Start(), in that order.
class PuzzleTest : public ::testing::Test, protected Finger {
 protected:
  // Only the reference to world is passed on; the member itself is built after this base class.
  PuzzleTest() : Finger(world) { drawFrames = false; }

  void SetUp() override {
    Random::Seed(11);
    UseGameContent();
    KeyValueStore::SetCurrent(&store);
    store.SetInt("ShowOnce", 1);
    GameManager::minigameName = "PuzzleObject";
    GameManager::cameraPreviousPosition = {4, 0, -10};

    SceneObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition({4, 0, -10});
    camera = cam->AddComponent<Camera>();
    cam->AddComponent<EnableDisableItems>();
    ASSERT_NE(loader.InstantiatePrefab(world, "ScreenFader"), nullptr);
    ASSERT_NE(loader.InstantiatePrefab(world, "SoundManager"), nullptr);

    SceneObject* room = world.CreateObject("ClassroomController");
    // Inactive until the checklist rows are in place, so that activation finds them.
    room->SetActive(false);
    classroom = room->AddComponent<ClassroomScript>();
    for (const char* row : {"PuzzleTask", "AlphabetTask", "PaintingTask"})
      classroom->checkListTask.emplace_back(world.CreateObject(row, &room->transform));
    room->SetActive(true);

    puzzleTemplate = loader.InstantiatePrefab(world, "PuzzleObject");
    ASSERT_NE(puzzleTemplate, nullptr);
    ASSERT_FALSE(puzzleTemplate->ActiveSelf()) << "the template waits inactive";
    // The classroom and the entry both point to the same template, so a puzzle opened through
    // either starts from the same settings.
    classroom->puzzlePrefab = puzzleTemplate;
    SceneObject* entry = world.CreateObject("puzzle");
    opener = entry->AddComponent<MinigameObjectScript>();
    opener->objectPopUp = puzzleTemplate;
  }
  void TearDown() override { KeyValueStore::SetCurrent(nullptr); }

  // The script of the template, not of the puzzle being played. Changes count only for clones made
  // afterwards, so set them before Open(); later it serves to read the configured values.
  PuzzleScript& Config() { return *puzzleTemplate->GetComponent<PuzzleScript>(); }

  /// The entry opens the puzzle: fade, camera, clone, picture choice slid in.
  PuzzleScript& Open() {
    opener->OpenGame();
    // 2.5 s for the three phases of 0.8 s with a margin, then 1.5 s for the choice to slide in.
    // The returned reference is good only until this puzzle closes.
    Wait(0.8f + 0.8f + 0.8f + 0.1f);
    EXPECT_NE(PuzzleScript::instance, nullptr);
    Wait(4 * 0.35f + 0.1f);
    return *PuzzleScript::instance;
  }
  SceneObject* Part(const PuzzleScript& puzzle, const std::string& path) const {
    SceneObject* found = puzzle.Owner()->FindChild(path);
    EXPECT_NE(found, nullptr) << path;
    return found;
  }
  Vec3 ButtonAt(const PuzzleScript& puzzle, int n) const {
    return Part(puzzle, "PuzzleSelection/PuzzleButton" + std::to_string(n))->transform.Position();
  }
  /// Picture `n` (1..3) chosen and the start pop-up open.
  void Choose(PuzzleScript& puzzle, int n) {
    Down(ButtonAt(puzzle, n));
    Up(ButtonAt(puzzle, n));
    // 3.7 s in all: the button's bounce, the change to the play view and the start pop-up.
    Wait(0.7f + 0.8f + 0.8f + 0.8f + 0.6f);
  }
  /// The start button, then the pieces' slide into the bar.
  void Start() {
    // Calls the classroom's handler directly instead of tapping the button on the canvas.
    classroom->StartButtonPressed();
    Wait(0.5f + 3 * 0.1f + 0.1f);
  }
  PuzzleScript& OpenAndStart(int picture = 1) {
    PuzzleScript& puzzle = Open();
    Choose(puzzle, picture);
    Start();
    return puzzle;
  }
  // A piece and its slot in the picture share one name, which is how the right slot is found.
  SceneObject* SlotOf(const PuzzleScript& puzzle, const SceneObject& piece, int picture = 1) const {
    return Part(puzzle, "PuzzlePlay/Puzzle" + std::to_string(picture) + "/" + piece.name);
  }
  /// Takes the piece in bar slot `slot` and carries it towards `to` until the puzzle lets go
  /// of it (a snap) or it arrives; then lifts the finger.
  void Carry(PuzzleScript& puzzle, std::size_t slot, Vec3 to) {
    // The index counts the pieces in the bar at this moment; it shifts whenever one is placed.
    SceneObject* piece = puzzle.PiecesInBar()[slot];
    const Vec3 from = piece->transform.Position();
    Down(from);
    // Goes in twelve steps, so the piece passes over the places in between as under a real finger.
    // It stops once the puzzle has let go of the piece, and does not move at all if the press took
    // none.
    for (int i = 1; i <= 12 && puzzle.HeldPiece(); ++i)
      Move(from + (to - from) * (static_cast<float>(i) / 12));
    Up(to);
  }
  /// Places the piece of bar slot `slot` on its own slot and waits for the bar to settle.
  void PlaceFromBar(PuzzleScript& puzzle, std::size_t slot, int picture = 1) {
    SceneObject* piece = puzzle.PiecesInBar()[slot];
    Carry(puzzle, slot, SlotOf(puzzle, *piece, picture)->transform.Position());
    // 1.2 s: 0.7 s for the piece to slide home, 0.3 s for the bar to close up, and a margin.
    // Touches are locked until then, so a shorter wait would make the next Carry take nothing.
    Wait(0.7f + 3 * 0.1f + 0.2f);
  }
  std::string Clock(const PuzzleScript& puzzle) const {
    return Part(puzzle, "PuzzleCanvas/Timer/TimerText")->GetComponent<Text>()->text;
  }
  // A key that was never stored reads as 0, so an expected 0 also means that nothing was written.
  int Flag(const std::string& key) { return store.GetInt(key); }

  World world;
  KeyValueStore store;
  SceneLoader loader{CHALKBOARD_ASSET_DIR, nullptr};
  ClassroomScript* classroom = nullptr;
  MinigameObjectScript* opener = nullptr;
  SceneObject* puzzleTemplate = nullptr;
};

TEST_F(PuzzleTest, ThePictureChoiceIsLockedWhileItSlidesInAndWhileAButtonBounces) {
  // Open() is not used here because it waits until the slide-in is over, and the first press has
  // to fall into it.
  opener->OpenGame();
  Wait(2.5f);
  ASSERT_NE(PuzzleScript::instance, nullptr);
  PuzzleScript& puzzle = *PuzzleScript::instance;
  // The inactive template is not counted, so one means exactly one clone.
  EXPECT_EQ(world.FindObjectsOfType<PuzzleScript>().size(), 1u);
  EXPECT_EQ(camera->Owner()->transform.Position(), (Vec3{0, 30, -10}));
  Wait(0.5f);
  // About 0.5 s into a slide-in of 1.4 s, so the choice is still locked.
  Down(ButtonAt(puzzle, 1));
  Up(ButtonAt(puzzle, 1));
  Wait(0.4f);
  // An accepted press would make the button bounce and so change its scale.
  EXPECT_EQ(Part(puzzle, "PuzzleSelection/PuzzleButton1")->transform.LocalScale(), Vec3::One())
      << "a press during the slide-in does nothing";

  Wait(1.2f);
  // The two presses follow each other without a wait, so the second falls into the bounce of the
  // first.
  Down(ButtonAt(puzzle, 2));
  Up(ButtonAt(puzzle, 2));
  Down(ButtonAt(puzzle, 3));
  Up(ButtonAt(puzzle, 3));
  Wait(4);
  EXPECT_TRUE(Part(puzzle, "PuzzlePlay/Puzzle2")->ActiveInHierarchy());
  EXPECT_FALSE(Part(puzzle, "PuzzlePlay/Puzzle3")->ActiveSelf())
      << "a second button pressed while the first bounces is ignored";
  EXPECT_FALSE(Part(puzzle, "PuzzleSelection")->ActiveSelf());
  EXPECT_EQ(Clock(puzzle), "2:00");
}

TEST_F(PuzzleTest, APressDuringTheStartPopUpTakesNoPiece) {
  PuzzleScript& puzzle = Open();
  Choose(puzzle, 1);
  // The bar is filled before the game starts, so the press below does hit a piece and is refused
  // only because of the pop-up.
  ASSERT_EQ(puzzle.PiecesInBar().size(), 3u);
  Down(puzzle.PiecesInBar()[0]->transform.Position());
  EXPECT_EQ(puzzle.HeldPiece(), nullptr);
  Up(puzzle.PiecesInBar()[0]->transform.Position());
  Start();
  Down(puzzle.PiecesInBar()[0]->transform.Position());
  EXPECT_EQ(puzzle.HeldPiece(), puzzle.PiecesInBar()[0].Get()) << "once started it can be taken";
}

TEST_F(PuzzleTest, APieceLeftAnywhereButItsOwnSlotGoesBackToItsBarSlot) {
  PuzzleScript& puzzle = OpenAndStart();
  SceneObject* piece = puzzle.PiecesInBar()[1];
  SceneObject* bar = piece->Parent();
  const Vec3 home = piece->transform.Position();
  SceneObject* otherSlot = nullptr;
  // Picks the first slot whose name differs from the piece's: Piece1, or Piece2 if the piece is
  // itself Piece1.
  for (int i = 1; i <= 6 && !otherSlot; ++i)
    if ("Piece" + std::to_string(i) != piece->name)
      otherSlot = Part(puzzle, "PuzzlePlay/Puzzle1/Piece" + std::to_string(i));

  Down(home);
  ASSERT_EQ(puzzle.HeldPiece(), piece);
  // While held, the piece is drawn on the drag layer and without the bar's mask, which would hide
  // it outside the bar. Both must be restored when it goes back.
  EXPECT_EQ(piece->GetComponent<SpriteRenderer>()->sortingLayerName, "Drag_Layer");
  EXPECT_EQ(piece->GetComponent<SpriteRenderer>()->maskInteraction, MaskInteraction::None);
  const Vec3 over = otherSlot->transform.Position();
  // Over the slot, a little aside and back again, so that the piece touches it more than once.
  for (Vec3 at : {over, over + Vec3{0.3f, 0.2f, 0}, over}) Move(at);
  EXPECT_EQ(puzzle.HeldPiece(), piece) << "a slot of another name does not take it";
  const AudioSource& effects = *SoundManager::instance->effectSource;
  const int heard = effects.OneShotCount();
  Up(otherSlot->transform.Position());
  EXPECT_EQ(effects.OneShotCount(), heard + 1) << "a gentle sound: not there";

  EXPECT_EQ(puzzle.HeldPiece(), nullptr);
  EXPECT_EQ(piece->transform.Position(), home);
  EXPECT_EQ(piece->Parent(), bar);
  EXPECT_EQ(piece->GetComponent<SpriteRenderer>()->sortingLayerName, "Default_Layer");
  EXPECT_EQ(piece->GetComponent<SpriteRenderer>()->maskInteraction,
            MaskInteraction::VisibleInsideMask);
  // It keeps its index in the bar too, not just its place on the screen.
  EXPECT_EQ(puzzle.PiecesInBar()[1].Get(), piece);
  EXPECT_EQ(otherSlot->GetComponent<SpriteRenderer>()->color.a, 0.45f) << "still dimmed";
}

TEST_F(PuzzleTest, AnOutOfReachPointerDragsThePieceAlongTheRectangleEdge) {
  PuzzleScript& puzzle = OpenAndStart();
  const PuzzleScript& config = Config();
  Down(puzzle.PiecesInBar()[0]->transform.Position());
  SceneObject* piece = puzzle.HeldPiece();
  ASSERT_NE(piece, nullptr);
  // Sent as a screen position, from the bottom left of a 1280 by 720 screen, because Finger's
  // Move() takes a place in the world. Each axis is held to its own limit: here x at maxX and y at
  // minY.
  Input::PointerMove({1280, 0});  // the screen's bottom right corner lies beyond it
  Frame();
  EXPECT_EQ(piece->transform.Position(), (Vec3{config.maxX, config.minY, 0}));
  Input::PointerMove({0, 720});
  Frame();
  EXPECT_EQ(piece->transform.Position(), (Vec3{config.minX, config.maxY, 0}));
}

TEST_F(PuzzleTest, APieceSnapsWithoutAReleaseAndTouchesWaitUntilTheBarIsRefilled) {
  PuzzleScript& puzzle = OpenAndStart();
  SceneObject* piece = puzzle.PiecesInBar()[0];
  SceneObject* second = puzzle.PiecesInBar()[1];
  SceneObject* slot = SlotOf(puzzle, *piece);
  // Both ends are read before the press, as the piece itself moves along with the finger.
  const Vec3 from = piece->transform.Position(), to = slot->transform.Position();
  Down(from);
  int moves = 0;
  while (puzzle.HeldPiece() && moves < 20) Move(from + (to - from) * (++moves / 20.0f));
  EXPECT_EQ(puzzle.HeldPiece(), nullptr) << "it locks in while the finger is still down";
  // Step 20 would be the slot's centre; fewer steps show that touching the slot is enough.
  EXPECT_LT(moves, 20) << "as soon as it touches its slot";
  Up(to);
  Down(second->transform.Position());
  EXPECT_EQ(puzzle.HeldPiece(), nullptr) << "touches are locked while it slides home";
  Up(second->transform.Position());

  // Just past the 0.7 s slide: the piece has landed, but the bar has only begun to close up.
  Wait(0.75f);
  // The piece itself disappears; from now on its slot, no longer dimmed, shows that part of the
  // picture.
  EXPECT_FALSE(piece->ActiveSelf());
  EXPECT_EQ(slot->GetComponent<SpriteRenderer>()->color, Color::White());
  EXPECT_EQ(piece->transform.Position(), (Vec3{to.x, to.y, 0}));
  Down(second->transform.Position());
  EXPECT_EQ(puzzle.HeldPiece(), nullptr) << "still locked while the bar shifts";
  Up(second->transform.Position());

  Wait(0.5f);
  const auto& bar = puzzle.PiecesInBar();
  // Still three: the two left over moved up and a new piece came from the queue.
  ASSERT_EQ(bar.size(), 3u);
  EXPECT_EQ(bar[0].Get(), second) << "the pieces behind the gap moved forward";
  // Positions within the bar, hence the comparison with the local position below.
  const auto& slots = Config().initialPosition;
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(bar[i]) << i;
    EXPECT_EQ(bar[i]->transform.LocalPosition(), slots[i]) << i;
    EXPECT_TRUE(bar[i]->GetComponent<Collider>()->Enabled()) << i;
  }
  Down(bar[2]->transform.Position());
  EXPECT_EQ(puzzle.HeldPiece(), bar[2].Get()) << "the newcomer can be taken once settled";
}

TEST_F(PuzzleTest, TheBarShortensWhenTheQueueIsEmptyAndTheLastPieceCompletesTheTask) {
  PuzzleScript& puzzle = OpenAndStart(3);
  // The bar's length before each of the first five placements. Of six pieces three wait in the
  // queue, so the bar stays at three until the queue is used up, then shrinks to two and one.
  const std::size_t expectedBar[] = {3, 3, 3, 3, 2};
  for (std::size_t expected : expectedBar) {
    ASSERT_EQ(puzzle.PiecesInBar().size(), expected);
    // Takes the last piece in the bar each time, so there is no gap for others to close.
    PlaceFromBar(puzzle, expected - 1, 3);
  }
  ASSERT_EQ(puzzle.PiecesInBar().size(), 1u);
  // Kept only to compare the address at the end; the object itself is destroyed by then.
  SceneObject* object = puzzle.Owner();
  PlaceFromBar(puzzle, 0, 3);
  EXPECT_TRUE(puzzle.PiecesInBar().empty());
  Wait(0.5f);
  EXPECT_EQ(Part(puzzle, "PuzzlePlay/CompletePicture3")->GetComponent<SpriteRenderer>()->color.a,
            1);
  EXPECT_EQ(Flag("PuzzleObject"), 0) << "stored on the way back";
  Wait(0.8f + 0.8f + 0.8f + 0.2f);
  EXPECT_EQ(Flag("PuzzleObject"), 1);
  EXPECT_EQ(Flag("PuzzleTask"), 1);
  EXPECT_EQ(camera->Owner()->transform.Position(), GameManager::cameraPreviousPosition);
  Frame();
  EXPECT_EQ(world.FindIncludingInactive("PuzzleObject"), puzzleTemplate)
      << "the clone is gone, the template stays";
  EXPECT_NE(object, puzzleTemplate);
}

TEST_F(PuzzleTest, TheClockShowsTwoDigitSecondsAndEndsTheGameAtZero) {
  // Seconds per tick of the clock, so half a second here takes one second off the display.
  Config().timerSpeed = 0.5f;
  PuzzleScript& puzzle = Open();
  Choose(puzzle, 1);
  EXPECT_EQ(Clock(puzzle), "2:00");
  classroom->StartButtonPressed();
  Wait(0.5f + 3 * 0.1f);
  // The first second is taken off as soon as the pieces have slid in, so the readings below count
  // from 1:59.
  EXPECT_EQ(Clock(puzzle), "1:59");
  Wait(0.25f);  // half a tick, so the readings fall between ticks
  const struct {
    int ticks;
    // After n ticks 119 - n seconds are left: 50 ticks leave 69, which is 1:09, and 118 leave 1,
    // which is 0:01.
    const char* reads;
  } readings[] = {{1, "1:58"}, {50, "1:09"}, {59, "1:00"}, {60, "0:59"}, {118, "0:01"}};
  int ticked = 0;
  for (const auto& reading : readings) {
    // Waits only for the ticks since the last reading, for example 49 ticks or 24.5 s between the
    // first and the second.
    Wait(0.5f * static_cast<float>(reading.ticks - ticked));
    ticked = reading.ticks;
    EXPECT_EQ(Clock(puzzle), reading.reads) << reading.ticks;
  }
  SceneObject* popUp = Part(puzzle, "PuzzleCanvas/GameoverPopUp");
  EXPECT_EQ(popUp->transform.LocalScale().x, 0);
  Wait(0.5f);
  EXPECT_EQ(Clock(puzzle), "0:00");
  EXPECT_GT(popUp->transform.LocalScale().x, 0) << "0:00 ends the game at once";
  Wait(0.5f);
  EXPECT_EQ(Clock(puzzle), "0:00") << "the clock stays stopped";
}

TEST_F(PuzzleTest, TimeRunningOutWhileHoldingAPieceSendsItBackAndStoresNothing) {
  // The clock starts at 1:00 and drops to 0:59 at once, so 59 ticks of 0.05 s, about 3 s, run it
  // out.
  Config().maxMinute = 1;
  Config().timerSpeed = 0.05f;
  PuzzleScript& puzzle = OpenAndStart();
  SceneObject* piece = puzzle.PiecesInBar()[2];
  const Vec3 home = piece->transform.Position();
  Down(home);
  Move(home + Vec3{-1.5f, 0, 0});
  ASSERT_EQ(puzzle.HeldPiece(), piece);
  Wait(59 * 0.05f);
  EXPECT_EQ(puzzle.HeldPiece(), nullptr);
  EXPECT_EQ(piece->transform.Position(), home);
  // The piece is a child of the bar again although the list of pieces is emptied: the list says
  // what can be taken, not what is seen.
  EXPECT_EQ(piece->Parent(), Part(puzzle, "PuzzlePlay/PuzzleBarContent1"));
  EXPECT_EQ(piece->GetComponent<SpriteRenderer>()->maskInteraction,
            MaskInteraction::VisibleInsideMask);
  EXPECT_TRUE(puzzle.PiecesInBar().empty());
  // The finger is lifted only now, after the puzzle has already taken the piece away from it.
  Up(home);

  Wait(0.6f);
  SceneObject* popUp = Part(puzzle, "PuzzleCanvas/GameoverPopUp");
  EXPECT_EQ(popUp->transform.LocalScale(), Vec3::One());
  EXPECT_TRUE(popUp->GetChild(2)->GetComponent<Button>()->interactable);
  EXPECT_TRUE(popUp->GetChild(3)->GetComponent<Button>()->interactable);
  // False means no new game: the puzzle closes and the camera returns to the room.
  classroom->GameoverPressed(false);
  Wait(0.5f + 0.8f + 0.8f + 0.8f + 0.2f);
  EXPECT_EQ(Flag("PuzzleObject"), 0);
  EXPECT_EQ(Flag("PuzzleTask"), 0);
  EXPECT_EQ(PuzzleScript::instance, nullptr);
  EXPECT_EQ(camera->Owner()->transform.Position(), GameManager::cameraPreviousPosition);
}

TEST_F(PuzzleTest, APieceStillSlidingHomeWhenTimeRunsOutLandsButTheBarStaysEmpty) {
  Config().maxMinute = 1;
  Config().timerSpeed = 0.05f;
  PuzzleScript& puzzle = OpenAndStart();
  SceneObject* piece = puzzle.PiecesInBar()[0];
  SceneObject* slot = SlotOf(puzzle, *piece);
  // Leaves about 0.35 s or less on the clock, while the slide home takes 0.7 s, so the time runs
  // out in the middle of it.
  Wait(59 * 0.05f - 0.35f);
  Carry(puzzle, 0, slot->transform.Position());
  ASSERT_FALSE(puzzle.PiecesInBar().empty()) << "snapped before the clock ran out";
  Wait(0.3f);
  ASSERT_TRUE(puzzle.PiecesInBar().empty()) << "time is up while it slides";
  Wait(0.8f);
  EXPECT_FALSE(piece->ActiveSelf());
  EXPECT_EQ(slot->GetComponent<SpriteRenderer>()->color, Color::White());
  // Landing normally refills the bar; once the time is up it must not.
  EXPECT_TRUE(puzzle.PiecesInBar().empty());
  EXPECT_EQ(Part(puzzle, "PuzzleCanvas/GameoverPopUp")->transform.LocalScale(), Vec3::One());
}

TEST_F(PuzzleTest, ANewGameFromTheGameOverPopUpStartsAFreshPuzzleAtThePictureChoice) {
  Config().maxMinute = 1;
  Config().timerSpeed = 0.05f;
  PuzzleScript& old = OpenAndStart();
  Wait(59 * 0.05f + 0.6f);
  classroom->GameoverPressed(true);
  Wait(0.5f + 0.8f + 0.8f + 0.8f + 0.2f);
  ASSERT_NE(PuzzleScript::instance, nullptr);
  PuzzleScript& fresh = *PuzzleScript::instance;
  // Only the address of the old puzzle is used here, as it is being removed.
  EXPECT_NE(&fresh, &old);
  EXPECT_EQ(fresh.Owner()->name, "PuzzleObject");
  // One more frame lets the old puzzle disappear before the count.
  Frame();
  EXPECT_EQ(world.FindObjectsOfType<PuzzleScript>().size(), 1u) << "the old puzzle is gone";
  EXPECT_EQ(camera->Owner()->transform.Position(), (Vec3{0, 30, -10})) << "the camera stays";
  EXPECT_EQ(Flag("PuzzleObject"), 0);
  Wait(4 * 0.35f + 0.1f);
  EXPECT_TRUE(Part(fresh, "PuzzleSelection")->ActiveSelf());
  EXPECT_FALSE(Part(fresh, "PuzzlePlay")->ActiveSelf());
  Choose(fresh, 2);
  EXPECT_TRUE(Part(fresh, "PuzzlePlay/Puzzle2")->ActiveSelf()) << "the fresh one plays";
}

TEST_F(PuzzleTest, ASecondCompletionDoesNotTickAgainAndTheBackButtonWorks) {
  // Marks the game as played before Open(), which makes the back button appear and the coming
  // completion a repeat.
  store.SetInt("PuzzleObject", 1);
  PuzzleScript& puzzle = Open();
  Button* back = Part(puzzle, "PuzzleCanvas/BackButton")->GetComponent<Button>();
  EXPECT_TRUE(back->interactable) << "shown on the picture choice";
  Choose(puzzle, 2);
  Start();
  Wait(0.5f);
  EXPECT_TRUE(back->interactable) << "shown again once the game has started";
  // Slot 0 is filled as long as a piece is left, since the others move forward after each
  // placement; six rounds place all six.
  for (int placed = 0; placed < 6; ++placed) PlaceFromBar(puzzle, 0, 2);
  Wait(0.5f + 0.8f + 0.8f + 0.8f + 0.2f);
  // Only PuzzleObject was set beforehand, so a 0 here shows that the repeat left the task alone.
  EXPECT_EQ(Flag("PuzzleTask"), 0) << "the checklist is not ticked again";
  EXPECT_EQ(PuzzleScript::instance, nullptr);

  // Opens a new clone after the first has closed, so the way back is tried in the middle of a game
  // with nothing placed.
  OpenAndStart(1);
  Wait(0.5f);
  classroom->BackButtonPressed();
  Wait(0.8f + 0.8f + 0.8f + 0.2f);
  EXPECT_EQ(PuzzleScript::instance, nullptr);
  EXPECT_EQ(camera->Owner()->transform.Position(), GameManager::cameraPreviousPosition);
  EXPECT_EQ(Flag("PuzzleTask"), 0);
}

}  // namespace
}  // namespace cb::testing
