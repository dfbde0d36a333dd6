// The classroom's controller in the real classroom: the introduction, the checklist and its
// ticks, the level's end, the play pop-up in front of the mini-games, the arrow hints, and the
// room that comes back as it was left.

#include "locations/classroom_script.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/character_bar_controller.h"
#include "core/character_manager.h"
#include "core/interactable.h"
#include "core/item_mover.h"
#include "core/sound_manager.h"
#include "core/state_saver_and_loader.h"
#include "flow/item_enabler.h"
#include "locations/classroom_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/pointer_dispatch.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"

namespace cb::testing {
namespace {

// The waits add up to one timeline counted from the opening: 2.0 s, 3.1 s, 5.6 s and then the
// landing. Lengthening one of them shifts each check after it, so a new wait has to be taken out
// of a later one.
TEST_F(Classroom, AFirstVisitShowsTheBubblesOnceThenFliesTheChecklistIntoItsButton) {
  Open(kClassroom);
  EXPECT_EQ(IndicatorsShown(), std::vector<bool>(3, false)) << "hidden at the start";
  Wait(2.0f);
  EXPECT_EQ(Read("ShowOnce"), 1);
  EXPECT_TRUE(RoomBlocked());
  Wait(1.1f);
  for (const char* bubble : {"TextPop0", "TextPop1", "TextPop2"})
    EXPECT_FLOAT_EQ(ScaleOf(bubble), 1) << bubble;
  EXPECT_FALSE(Active("CheckList")) << "the bubbles come first";
  Wait(2.5f);
  for (const char* bubble : {"TextPop0", "TextPop1", "TextPop2"})
    EXPECT_FLOAT_EQ(ScaleOf(bubble), 0) << bubble;
  EXPECT_TRUE(Active("CheckList")) << "flying in";
  // 2.0 + 1.1 + 2.5 = 5.6 s have already passed, so this waits only for the rest of the time up to
  // the landing. The 5.6 must follow any change to the three waits before it.
  Wait(kChecklistLandedAfterIntro - 5.6f);
  SceneObject* list = Object("CheckList");
  EXPECT_FALSE(list->ActiveSelf());
  // Hidden is not enough: the list must also be back at its resting place and size. Left where its
  // flight ended, it would show up there when the button opens it again.
  EXPECT_EQ(list->transform.LocalPosition(), Vec3{});
  EXPECT_FLOAT_EQ(list->transform.LocalScale().x, 0.8f);
  EXPECT_TRUE(Active("CheckListButton"));
  EXPECT_TRUE(Get<Button>("CheckListButton")->interactable);
  EXPECT_FALSE(RoomBlocked());
  EXPECT_EQ(IndicatorsShown(), std::vector<bool>(3, true));
  EXPECT_FALSE(Get<Button>("NextButton")->interactable);

  // The next visit goes straight to the checklist.
  Open(kClassroom);
  // At this same moment of the first visit the bubbles stood at full size and the list was still
  // hidden. Here it is the other way round, because the first visit left ShowOnce at 1 in the
  // store.
  Wait(3.1f);
  EXPECT_FLOAT_EQ(ScaleOf("TextPop0"), 0);
  EXPECT_TRUE(Active("CheckList"));
}

// Each task has two separate flags, one for its tick and one for its hint. The puzzle gets both
// and painting only the tick, so a room that derived the hint from the tick would fail on
// painting.
TEST_F(Classroom, TicksAndHintsComeBackFromTheStore) {
  store.SetInt("PuzzleTask", 1);
  store.SetInt("PuzzleIndicator", 1);
  store.SetInt("PaintingTask", 1);
  OpenAgain();
  Wait(1.05f);
  EXPECT_EQ(Fill("PuzzleTask"), 1);
  EXPECT_EQ(Fill("AlphabetTask"), 0);
  EXPECT_EQ(Fill("PaintingTask"), 1);
  // The index stands for the same task throughout: 0 is the puzzle, 1 the alphabet, 2 painting.
  // ButtonTick, checkListTaskComplete, IndicatorsShown and ShowNextIndicator all share this order.
  EXPECT_TRUE(ButtonTick(0));
  EXPECT_FALSE(ButtonTick(1));
  EXPECT_TRUE(ButtonTick(2));
  EXPECT_EQ(Script().checkListTaskComplete, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(Script().CheckTheCheckList(0));
  EXPECT_FALSE(Script().CheckTheCheckList(1));
  EXPECT_EQ(Read(kActivityComplete), 0) << "task 1 is still open";
  // The hints are compared only once the checklist has landed, since they are hidden until then.
  // The 1.05 s already waited are subtracted to reach that moment.
  Wait(kChecklistLanded - 1.05f);
  EXPECT_EQ(IndicatorsShown(), (std::vector<bool>{false, true, true}))
      << "an indicator goes by its own flag";
}

TEST_F(Classroom, ACompleteClassroomShowsItsWayOnAtOnce) {
  for (const auto& task : kTasks) store.SetInt(task, 1);
  OpenAgain();
  // Looking at each frame catches a checklist that appears briefly and is gone again, which a
  // single check after the wait would miss.
  for (int frame = 0; frame < 130; ++frame) {
    Frame();
    ASSERT_FALSE(Active("CheckList")) << "no checklist animation, frame " << frame;
  }
  EXPECT_EQ(Read(kActivityComplete), 1);
  EXPECT_TRUE(Active("NextButton"));
  EXPECT_EQ(NextImage()->fillAmount, 1);
  EXPECT_TRUE(Get<Button>("NextButton")->interactable);
  EXPECT_FALSE(Active("CheckListButton"));
  EXPECT_FALSE(RoomBlocked());
  EXPECT_EQ(Read("LevelComplete"), 0) << "only a task done now completes the level";
}

TEST_F(Classroom, TheLastTaskCompletesTheLevelAtOnceAndClosingFillsTheNextButton) {
  store.SetInt("PuzzleTask", 1);
  store.SetInt("AlphabetTask", 1);
  OpenAgain();
  Wait(kChecklistLanded);
  // Called directly in place of playing the painting game. With two tasks already stored, index 2
  // is the last open one. The reads below come without a wait, so the results must be stored
  // within this call and not when the tick animation ends.
  Script().ShowNextIndicator(2);
  EXPECT_EQ(Read("LevelComplete"), 1);
  EXPECT_EQ(Read(kActivityComplete), 1);
  EXPECT_EQ(Read("PaintingTask"), 1);
  EXPECT_EQ(Read("PaintingIndicator"), 1);
  EXPECT_TRUE(log.Contains("Level Complete"));

  Wait(0.3f);
  EXPECT_TRUE(Active("CheckList")) << "opened to show the tick";
  EXPECT_EQ(Time::TimeScale(), 1) << "a tick does not pause the game";
  // The close button stays at scale 0 while the tick is being drawn and is usable 1.8 s after the
  // call, so the list cannot be closed halfway through the sequence.
  EXPECT_FLOAT_EQ(ScaleOf("CloseButton"), 0);
  Wait(1.5f);
  EXPECT_EQ(Fill("PaintingTask"), 1);
  EXPECT_TRUE(ButtonTick(2));
  EXPECT_FLOAT_EQ(ScaleOf("CloseButton"), 1);
  ASSERT_TRUE(CloseButton()->interactable);

  // Closing starts the ending in stages: after 0.5 s the list is gone and the confetti plays while
  // the next button still fills, and after 1.05 s it is full, can be tapped and the room is free.
  Tap("CloseButton");
  Wait(0.5f);
  EXPECT_FALSE(Active("CheckList"));
  EXPECT_FALSE(Active("CheckListButton"));
  EXPECT_TRUE(Get<ParticleEffect>("LevelEndConfetti")->IsPlaying());
  EXPECT_FALSE(Get<Button>("NextButton")->interactable) << "still filling";
  Wait(0.55f);
  EXPECT_EQ(NextImage()->fillAmount, 1);
  EXPECT_TRUE(Get<Button>("NextButton")->interactable);
  EXPECT_FALSE(RoomBlocked());
}

TEST_F(Classroom, TheChecklistOpenedByHandPausesUntilClosedButATickDoesNot) {
  OpenAgain();
  Wait(kChecklistLanded);
  // Opened by hand, the list is complete at once: the close button has its full size with no wait
  // in between, whereas a tick starts it at 0.
  Tap("CheckListButton");
  EXPECT_TRUE(Active("CheckList"));
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_TRUE(RoomBlocked());
  EXPECT_FLOAT_EQ(ScaleOf("CloseButton"), 1);
  Tap("CloseButton");
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_FALSE(Active("CheckList"));
  EXPECT_FALSE(RoomBlocked());
  EXPECT_TRUE(Active("CheckListButton"));

  // The same list now opens by the other route. The time scale must stay at 1 even though a pause
  // was used and lifted just before.
  Script().ShowNextIndicator(0);
  Wait(0.3f);
  EXPECT_TRUE(Active("CheckList"));
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_FALSE(CloseButton()->interactable);
}

// The puzzle is already done when it is ticked again, and the other two tasks are open. The repeat
// must run the whole sequence without being counted as progress towards the end of the level.
TEST_F(Classroom, ATaskTickedAgainReplaysTheTickWithoutEndingTheLevel) {
  store.SetInt("PuzzleTask", 1);
  OpenAgain();
  Wait(kChecklistLanded);
  Script().ShowNextIndicator(0);
  Wait(1.8f);
  EXPECT_EQ(Fill("PuzzleTask"), 1);
  EXPECT_TRUE(CloseButton()->interactable) << "the tick sequence ran to its end";
  Tap("CloseButton");
  Wait(0.6f);
  EXPECT_FALSE(Active("CheckList"));
  EXPECT_TRUE(Active("CheckListButton"));
  EXPECT_EQ(Read("LevelComplete"), 0);
  EXPECT_EQ(Read(kActivityComplete), 0);
  // Only PuzzleTask was stored beforehand, so the puzzle's hint is gone because ShowNextIndicator
  // also sets the hint's flag.
  EXPECT_EQ(IndicatorsShown(), (std::vector<bool>{false, true, true}));
}

TEST_F(Classroom, TappingAnEntryOnlyAsksAndNoGivesTheRoomBack) {
  // One hint is switched off in advance, so that answering no has to restore the hints by their
  // flags. Simply showing all three again would give true, true, true and fail.
  store.SetInt("AlphabetIndicator", 1);
  OpenAgain();
  Wait(kChecklistLanded);
  const struct {
    const char* entry;
    const char* picture;
  } cases[] = {{"puzzle", "RoomPuzzlePicture"},
               {"alphabetLearning", "RoomAlphabetPicture"},
               {"painting", "RoomPaintingPicture"}};
  // The three entries are tapped one after another in the same room, so each round also relies on
  // the one before having really given the room back.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    TapInRoom(c.entry);
    // Read after the tap, so that only a camera move made by the pop-up itself would count.
    const Vec3 cameraAt = Camera::Main()->Owner()->transform.Position();
    Wait(0.55f);
    EXPECT_FLOAT_EQ(ScaleOf("PlayPopUp"), 1);
    EXPECT_EQ(Object("PlayPopUp")->GetChild(1)->GetComponent<Image>()->sprite.name, c.picture);
    EXPECT_TRUE(Get<Button>("YesButton")->interactable);
    EXPECT_EQ(IndicatorsShown(), std::vector<bool>(3, false));
    EXPECT_TRUE(RoomBlocked());
    EXPECT_FALSE(Get<CharacterManager>("Ava")->isAllowToDrag);
    // The one object found is the template; a started mini-game adds a clone and makes it two.
    EXPECT_EQ(CountNamed(GameManager::minigameName), 1) << "no mini-game yet";
    EXPECT_EQ(Camera::Main()->Owner()->transform.Position(), cameraAt);

    Tap("NoButton");
    // Checked before any wait: yes must stop working at the tap on no, not when the pop-up has
    // finished shrinking, or both answers could be given.
    EXPECT_FALSE(Get<Button>("YesButton")->interactable);
    Wait(0.55f);
    EXPECT_FLOAT_EQ(ScaleOf("PlayPopUp"), 0);
    EXPECT_EQ(IndicatorsShown(), (std::vector<bool>{true, false, true}))
        << "the unfinished tasks' hints are back";
    EXPECT_FALSE(RoomBlocked());
    EXPECT_TRUE(Active("NextButton")) << "the entry leaves the next button as it was";
    EXPECT_TRUE(Active("CheckListButton"));
  }
}

TEST_F(Classroom, YesFadesOverToTheMiniGameAndSilencesTheRoom) {
  OpenAgain();
  Wait(kChecklistLanded);
  // A sound source of the room that does not belong to the sound player. It shows that the muting
  // reaches the room's own sources while the player's stay at full volume.
  auto* clock = world.CreateObject("WallClock")->AddComponent<AudioSource>();
  TapInRoom("alphabetLearning");
  EXPECT_EQ(GameManager::minigameName, "AlphabetObject");
  Wait(0.55f);
  Tap("YesButton");
  // The switch has two stages. After 2.5 s the camera has moved and the room is silent, but the
  // mini-game is created only within the following half second.
  Wait(2.5f);
  EXPECT_EQ(Camera::Main()->Owner()->transform.Position(), (Vec3{0, 45, -10}));
  EXPECT_EQ(clock->volume, 0);
  EXPECT_EQ(SoundManager::instance->effectSource->volume, 1) << "the sound player is heard";
  EXPECT_EQ(CountNamed("AlphabetObject"), 1) << "the screen is still dark";
  Wait(0.5f);
  EXPECT_EQ(CountNamed("AlphabetObject"), 2) << "the template and its clone";
  EXPECT_NE(world.Find("AlphabetObject"), nullptr) << "the clone is active";
  EXPECT_FLOAT_EQ(Camera::Main()->Aspect(), GameManager::cameraAspect);
  EXPECT_TRUE(RoomBlocked()) << "the mini-game gives the room back when it ends";
}

TEST_F(Classroom, TheCleaningChoreIsDoneWhenEveryToolHasFinished) {
  OpenAgain();
  ASSERT_EQ(Script().cleaningTask, 4) << "broom, cobweb brush, cloth and the litter";
  // The store is read before each call, so the first three calls are shown to leave the chore open
  // and only the fourth, which uses up the count of 4, completes it.
  for (int job = 1; job <= 4; ++job) {
    EXPECT_EQ(Read("CleaningComplete"), 0) << job;
    Script().CheckCleaningTask();
  }
  EXPECT_EQ(Read("CleaningComplete"), 1);
  EXPECT_EQ(Read(kActivityComplete), 0) << "the classroom's cleaning ticks no task";
  EXPECT_TRUE(Get<ParticleEffect>("LevelEndConfetti")->IsPlaying()) << "but it is celebrated";
  EXPECT_EQ(SoundManager::instance->voiceSource->clip.name, "say_room_clean");
}

TEST_F(Classroom, TheCharacterButtonShowsTheArrowHintsAfterAMomentAndHidesThemAgain) {
  OpenAgain();
  Wait(kChecklistLanded);
  Tap("CharacterButton");
  // The two waits bracket the delay: the arrows are still hidden after 0.7 s and shown after 0.9
  // s.
  Wait(0.7f);
  EXPECT_FALSE(Active("LeftArrow"));
  Wait(0.2f);
  EXPECT_TRUE(Active("LeftArrow"));
  EXPECT_TRUE(Active("RightArrow"));
  EXPECT_TRUE(CharacterBarController::instance->isCharacterPanelOpen);
  // Scrolled to its left end, the bar has nothing more to show on that side.
  Transform& bar = CharacterBarController::instance->GetTransform();
  const Vec3 at = bar.LocalPosition();
  // The largest local x is the bar's left end. Moving it there and back with one frame after each
  // shows that the arrows follow the bar's position while the panel is open, not just at its
  // opening.
  bar.SetLocalPosition({CharacterBarController::instance->MaximumX(), at.y, at.z});
  Frame();
  EXPECT_FALSE(Active("LeftArrow"));
  EXPECT_TRUE(Active("RightArrow"));
  bar.SetLocalPosition(at);
  Frame();
  EXPECT_TRUE(Active("LeftArrow"));
  Tap("CharacterButton");
  EXPECT_FALSE(Active("LeftArrow"));
  EXPECT_FALSE(Active("RightArrow"));
}

TEST_F(Classroom, EveryDraggableAndCharacterIsSavedAndBlocked) {
  OpenAgain();
  const auto* saver = world.FindObjectOfType<StateSaverAndLoader>();
  const auto* enabler = EnableDisableItems::instance;
  ASSERT_NE(saver, nullptr);
  // The lists hold either objects or components, so both kinds are reduced to the scene object
  // before comparing. An empty entry becomes null and matches nothing.
  auto listed = [](const auto& list, const SceneObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const auto& r) {
      const SceneObject* listedObject = nullptr;
      if constexpr (std::is_same_v<std::decay_t<decltype(r)>, Ref<SceneObject>>)
        listedObject = r.Get();
      else
        listedObject = r ? r->Owner() : nullptr;
      return listedObject == o;
    });
  };
  for (Interactable* item : world.FindObjectsOfType<Interactable>(true)) {
    const SceneObject* o = item->Owner();
    SCOPED_TRACE(o->name);
    EXPECT_TRUE(listed(saver->arrayOfObjectStateToSave, o));
    EXPECT_TRUE(listed(saver->arrayOfAllObjects, o));
    // Dirt is kept by the save file (cleaned stays cleaned) but never dragged.
    if (o->tag == "dirt" || o->tag == "web" || o->tag == "stain") continue;
    // Characters and other draggables are kept in separate lists, and an item entered in the wrong
    // one fails here. A new item in the scene therefore needs its entry in the saver's two lists
    // as well as in the right one of these.
    EXPECT_TRUE(listed(item->IsCharacter() ? enabler->characterObject : enabler->dragObject, o));
  }
}

TEST_F(Classroom, LeavingAndComingBackKeepsTheRoom) {
  OpenAgain();
  Wait(kChecklistLanded);
  const Vec3 book = Object("RedBook")->transform.Position();
  const Vec3 desk = Object("DeskRightPoint1")->transform.Position();
  const Camera& mainCamera = *Camera::Main();
  Input::PointerDown(mainCamera.WorldToScreenPoint(book));
  Frame();
  // The finger travels in ten steps with a frame after each, so the drag is processed on the way.
  // At i = 10 the factor is 1 and the finger is exactly over the desk.
  for (int i = 1; i <= 10; ++i) {
    Input::PointerMove(mainCamera.WorldToScreenPoint(book + (desk - book) * (i / 10.0f)));
    Frame();
  }
  Input::PointerUp(mainCamera.WorldToScreenPoint(desk));
  Wait(0.5f);
  ASSERT_EQ(Object("RedBook")->transform.Parent()->Owner().name, "DeskRightPoint1");

  Tap("BackButton");
  WaitForScene("LoadingScene");
  Open(kClassroom);
  // The book back on its shelf proves that the room was built anew. Without this check, a room
  // that had merely been kept would pass the last one too.
  EXPECT_EQ(Object("RedBook")->transform.Parent()->Owner().name, "ShelfTopPoint0")
      << "as authored for the first second";
  Wait(1.1f);
  EXPECT_EQ(Object("RedBook")->transform.Parent()->Owner().name, "DeskRightPoint1");
}

TEST_F(Classroom, ATouchAnywhereOnADraggableObjectPicksItUp) {
  OpenAgain();
  // By their place in the item enabler's list: some share a name (the ball on the rug and
  // the one in the toy box).
  std::vector<std::size_t> draggable;
  // This list belongs to the room open now and is used only before the loop. Each reopening brings
  // a new room, so the loop keeps just the indices and looks the object up again through the
  // instance.
  const auto& listed = EnableDisableItems::instance->dragObject;
  for (std::size_t i = 0; i < listed.size(); ++i)
    if (listed[i] && listed[i]->ActiveInHierarchy() &&
        listed[i]->GetComponent<Interactable>()->isAllowToDrag)
      draggable.push_back(i);
  // Guards against an empty selection, with which the loops below would run no touch at all and
  // the test would pass.
  ASSERT_GT(draggable.size(), 20u);
  // The middle and points well out towards each corner of what is drawn; each touch in a room
  // just entered, so that no touch before it moved anything.
  for (std::size_t index : draggable)
    for (Vec2 towards :
         {Vec2{0, 0}, Vec2{-0.6f, -0.6f}, Vec2{0.6f, -0.6f}, Vec2{-0.6f, 0.6f}, Vec2{0.6f, 0.6f}}) {
      OpenAgain();
      SceneObject* object = EnableDisableItems::instance->dragObject[index].Get();
      SCOPED_TRACE(object->name + " touched at " + std::to_string(towards.x) + ", " +
                   std::to_string(towards.y));
      const Bounds drawn = object->GetComponent<SpriteRenderer>()->WorldBounds();
      // The offsets are fractions of the half size: with a centre at x = 2 and a half width of 1,
      // -0.6 touches at x = 1.4.
      const Vec3 centre = (drawn.min + drawn.max) * 0.5f, half = drawn.Size() * 0.5f;
      Transform& view = Camera::Main()->Owner()->transform;
      // The view is centred on the object as far as the camera's own limits allow, so the touch is
      // made from a position the room can really be scrolled to.
      const float x = std::clamp(centre.x, CameraController::instance->MinimumCameraX(),
                                 CameraController::instance->MaximumCameraX());
      view.SetPosition({x, view.Position().y, view.Position().z});
      const Vec3 at{centre.x + towards.x * half.x, centre.y + towards.y * half.y, 0};
      Input::PointerDown(Camera::Main()->WorldToScreenPoint(at));
      Frame();
      EXPECT_EQ(ItemMover::selectedItem.Get(), object)
          << "took " << (ItemMover::selectedItem ? ItemMover::selectedItem->name : "nothing");
      Input::PointerUp(Camera::Main()->WorldToScreenPoint(at));
      Frame();
    }
}

TEST_F(Classroom, AnObjectCarriedToTheScreensEdgePansTheRoomAndStaysUnderTheFinger) {
  OpenAgain();
  Wait(kChecklistLanded);
  const Camera& mainCamera = *Camera::Main();
  Transform& view = mainCamera.Owner()->transform;
  const float startX = view.Position().x;
  // Kept in screen coordinates, unlike a world point, because the camera moves during this drag
  // while the finger's place on the screen must not depend on it.
  const Vec2 book = mainCamera.WorldToScreenPoint(Object("RedBook")->transform.Position());
  Input::PointerDown(book);
  Frame();
  const Vec2 edge{1270, book.y};
  for (int i = 1; i <= 10; ++i) {
    Input::PointerMove(book + (edge - book) * (i / 10.0f));
    Frame();
  }
  // Taken once the finger has arrived, so the two units demanded below must come from panning
  // while it rests, not from the way there.
  const float atEdge = view.Position().x;
  Wait(1);  // the finger rests at the right edge
  EXPECT_GT(view.Position().x, atEdge + 2) << "the room pans towards the finger's side";
  EXPECT_LE(view.Position().x, CameraController::instance->MaximumCameraX() + 1e-4f);
  // Converted through the camera after it has panned. A book that stayed at its place in the world
  // would have slid away from the edge by as much as the view moved.
  const Vec2 onScreen = mainCamera.WorldToScreenPoint(Object("RedBook")->transform.Position());
  EXPECT_NEAR(onScreen.x, edge.x, 80) << "the book stays under the finger";
  // Away from the edge, the panning stops.
  Input::PointerMove({640, book.y});
  // One frame lets the new finger position take effect before the reference value is read; from
  // then on the view must stand still.
  Frame();
  const float middle = view.Position().x;
  Wait(0.5f);
  EXPECT_FLOAT_EQ(view.Position().x, middle);
  Input::PointerUp({640, book.y});
  Wait(0.5f);
  // After the drop the view stays where the panning took it and does not return to its starting
  // point.
  EXPECT_NE(view.Position().x, startX);
}

}  // namespace
}  // namespace cb::testing
