// The painting: a picture is chosen, the brush dipped into the palette and rubbed over the
// regions until they are painted; the room comes back when all are done or through the next or
// back button.

#include "minigames/paint_script.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "flow/item_enabler.h"
#include "flow/screen_fader.h"
#include "locations/classroom_script.h"
#include "locations/minigame_object_script.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/loading/scene_loader.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/image.h"
#include "platform/ui/persistent_call.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/finger.h"
#include "support/game_content.h"

namespace cb::testing {
namespace {

/// A classroom reduced to what the painting talks to: the camera with the item enabler, the
/// fader, the sound player, the classroom's checklist rows and the painting's entry object.
class PaintingTest : public ::testing::Test, protected Finger {
 protected:
  // The base class is built before the member world, so Finger may only keep the reference here,
  // not use the world yet.
  PaintingTest() : Finger(world) {}

  void SetUp() override {
    // A fixed seed makes the random draws the same on each run.
    Random::Seed(3);
    UseGameContent();
    // The store is a member of the fixture, so TearDown has to unset it before it is destroyed.
    KeyValueStore::SetCurrent(&store);
    world.AddSystem(&ui);
    world.AddSystem(&animation);

    SceneObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition({3, 0, -10});
    cam->AddComponent<Camera>();
    cam->AddComponent<EnableDisableItems>();
    world.CreateObject("ScreenFader")->AddComponent<ScreenFader>();
    SceneObject* sounds = world.CreateObject("SoundManager");
    sounds->AddComponent<SoundManager>()->effectSource = sounds->AddComponent<AudioSource>();
    SceneObject* room = world.CreateObject("Classroom");
    // The room stays inactive while its component is added and its lists are filled, so whatever
    // runs on activation finds them complete.
    room->SetActive(false);
    classroom = room->AddComponent<ClassroomScript>();
    for (const char* task : {"PuzzleTask", "AlphabetTask", "PaintingTask"})
      classroom->checkListTask.emplace_back(world.CreateObject(task));
    // One flag for each of the three rows above; the two lists go by the same index and must stay
    // equally long.
    classroom->checkListTaskComplete.assign(3, false);
    room->SetActive(true);

    SceneLoader loader(CHALKBOARD_ASSET_DIR, nullptr);
    std::vector<SceneProblem> problems;
    // This object is the template. The entry clones it on opening, so whatever a test changes in
    // it has to be changed before Open().
    paintTemplate = loader.InstantiatePrefab(world, "PaintObject", nullptr, &problems);
    ASSERT_NE(paintTemplate, nullptr) << (problems.empty() ? "" : problems[0].ToString());
    // What the classroom scene binds across the prefab's border.
    auto bind = [&](const char* button, const char* method) {
      // The call is bound by class and method name on the template, so the clone's buttons reach
      // the classroom too.
      paintTemplate->FindChild(button)->GetComponent<Button>()->onClick.push_back(
          PersistentCall{room, "ClassroomScript", method, {}});
    };
    bind("Canvas/BackButton", "BackButtonPressed");
    bind("Canvas/StartingPop/StartButton", "StartButtonPressed");
    SceneObject* entryObject = world.CreateObject("painting");
    entryObject->SetActive(false);
    entry = entryObject->AddComponent<MinigameObjectScript>();
    entry->objectPopUp = paintTemplate;
    entryObject->SetActive(true);
    // The spot the camera returns to when the painting closes. It equals the camera's starting
    // position, which the finish tests compare against.
    GameManager::cameraPreviousPosition = {3, 0, -10};
    GameManager::minigameName = "PaintObject";
    Frame();
  }
  void TearDown() override { KeyValueStore::SetCurrent(nullptr); }

  /// The entry opens the painting and its picture choice slides in.
  void Open() {
    entry->OpenGame();
    // Three phases of 0.8 s and a margin of 0.1 s, 2.5 s in all. Only then does the active clone
    // exist; Find passes over the inactive template of the same name.
    Wait(0.8f + 0.8f + 0.8f + 0.1f);
    painting = world.Find("PaintObject");
    ASSERT_NE(painting, nullptr);
    ASSERT_EQ(PaintScript::instance, painting->GetComponent<PaintScript>());
    Wait(4 * 0.35f + 0.1f);
  }
  /// Taps picture `index`, waits for its panel and presses the start pop-up's button.
  void Choose(int index) {
    // The picture buttons are tapped at their place in the world, the start button through the UI,
    // hence the two kinds of tap.
    Tap(In("PaintSelection/PictureButton" + std::to_string(index))->transform.Position());
    Wait(0.8f + 0.8f + 0.8f + 0.8f);
    ASSERT_TRUE(In("Canvas/StartingPop/StartButton")->GetComponent<Button>()->interactable);
    TapUi("StartingPop/StartButton");
    Wait(1.1f);
    // Recorded while the brush lies untouched. PickUpBrush presses this very spot, so a test must
    // have let go of the brush before picking it up again.
    brushHome = Brush()->transform.Position();
  }

  // Looks below the opened clone, so Open() has to run first. A wrong path is reported as a
  // failure, but null is still returned to the caller.
  SceneObject* In(const std::string& path) const {
    SceneObject* o = painting->FindChild(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  SceneObject* Brush() const { return In("PaintPanel/paintBrush"); }
  SceneObject* Region(int picture, const std::string& name) const {
    return In("PaintPanel/Picture" + std::to_string(picture) + "/" + name);
  }
  float Alpha(const SceneObject* o) const { return o->GetComponent<SpriteRenderer>()->color.a; }
  Button* UiButton(const std::string& name) const {
    return In("Canvas/" + name)->GetComponent<Button>();
  }
  float ButtonAlpha(const std::string& name) const {
    return In("Canvas/" + name)->GetComponent<Image>()->color.a;
  }

  using Finger::TapUi;
  // This overload would hide the one inherited from Finger, which it calls itself; the
  // using-declaration above keeps both visible.
  void TapUi(const std::string& name) { TapUi(*In("Canvas/" + name)); }
  void PickUpBrush() { Down(brushHome); }
  /// Dips the held brush into the swatch `colour` of picture `picture`'s palette.
  void Dip(int picture, const std::string& colour) {
    // The swatch bears the colour's name. The wait after the move gives the colour on the brush
    // time to fade in fully.
    Move(In("PaintPanel/Pallet" + std::to_string(picture) + "/" + colour)->transform.Position());
    Wait(0.3f);
  }
  /// `moves` moves to and fro over `region`.
  void Rub(const SceneObject* region, int moves) {
    const Vec3 at = region->transform.Position();
    for (int i = 0; i < moves; ++i) {
      // The side is remembered between calls, so even repeated Rub(region, 1) calls really move
      // the finger: -0.1, then +0.1, and so on.
      rubLeft = !rubLeft;
      Move(at + Vec3{rubLeft ? -0.1f : 0.1f, 0, 0});
    }
  }
  /// Picks up the brush, paints `region` of picture `picture` full with its own colour and lets
  /// go.
  void PaintFull(int picture, const std::string& region) {
    SceneObject* r = Region(picture, region);
    PickUpBrush();
    // A region's tag is the name of the colour it needs, and so also the name of the swatch to dip
    // into.
    Dip(picture, r->tag);
    // Every second move adds 0.25, starting with the second, so the region is full after eight
    // moves; the ninth is a spare.
    Rub(r, 9);
    EXPECT_FLOAT_EQ(Alpha(r), 1) << region;
    Up();
  }

  KeyValueStore store;
  World world;
  // Built from the world, so it must be declared after it.
  PhysicsWorld physics{world};
  UiSystem ui;
  AnimationSystem animation;
  ClassroomScript* classroom = nullptr;
  MinigameObjectScript* entry = nullptr;
  SceneObject* paintTemplate = nullptr;
  SceneObject* painting = nullptr;
  Vec3 brushHome;
  bool rubLeft = false;
};

// Compares x and y only; a difference in depth goes unnoticed.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST_F(PaintingTest, OnlyTheLoadedColourPaintsAndTheLoadedSwatchIsNotLoadedAgain) {
  Open();
  Choose(0);
  SceneObject* wall = Region(0, "Wall");
  PickUpBrush();
  // With the right colour six moves would bring the wall to 0.75, so an alpha of 0 is no accident
  // of too few moves.
  Rub(wall, 6);
  EXPECT_EQ(Alpha(wall), 0) << "no colour on the brush yet";

  Dip(0, "blue");
  SceneObject* blue = In("PaintPanel/paintBrush/Colours0/blue");
  EXPECT_FLOAT_EQ(Alpha(blue), 1);
  EXPECT_EQ(In("PaintPanel/paintBrush/Tip")->tag, "blue");
  const AudioSource& effects = *SoundManager::instance->effectSource;
  const int heard = effects.OneShotCount();
  Rub(wall, 6);
  EXPECT_EQ(Alpha(wall), 0) << "the wall needs yellow";
  EXPECT_EQ(effects.OneShotCount(), heard + 1) << "one gentle sound, not one a stroke";

  // The half alpha serves as a marker: had the second dip started the fade again, it would have
  // ended at 1.
  blue->GetComponent<SpriteRenderer>()->color.a = 0.5f;
  Dip(0, "blue");
  EXPECT_FLOAT_EQ(Alpha(blue), 0.5f) << "touching the loaded swatch fades nothing";

  Dip(0, "yellow");
  EXPECT_FLOAT_EQ(Alpha(blue), 0);
  EXPECT_FLOAT_EQ(Alpha(In("PaintPanel/paintBrush/Colours0/yellow")), 1);
  // Two moves are the fewest that paint after a dip: the first keeps the sample, the second uses
  // it.
  Rub(wall, 2);
  EXPECT_GT(Alpha(wall), 0);
}

TEST_F(PaintingTest, EverySecondMovePaintsOneStepUntilTheRegionIsFull) {
  Open();
  Choose(0);
  SceneObject* wall = Region(0, "Wall");
  PickUpBrush();
  Dip(0, "yellow");
  // Resting on the swatch took the sample: the move away from it keeps it, the next one paints
  // and clears it, the one after samples again.
  const float expected[] = {0, 0.25f, 0.25f, 0.5f, 0.5f, 0.75f, 0.75f, 1};
  for (float alpha : expected) {
    Rub(wall, 1);
    EXPECT_FLOAT_EQ(Alpha(wall), alpha);
  }
  // Lowering the alpha by hand shows that a finished region is remembered as such. If the alpha
  // alone decided, six more moves would raise it again.
  wall->GetComponent<SpriteRenderer>()->color.a = 0.5f;
  Rub(wall, 6);
  EXPECT_FLOAT_EQ(Alpha(wall), 0.5f) << "a full region is painted no more";
}

TEST_F(PaintingTest, LettingGoSendsTheBrushHomeAndThePaintStays) {
  Open();
  Choose(0);
  SceneObject* door = Region(0, "Door");
  PickUpBrush();
  EXPECT_EQ(In("PaintPanel/paintBrush/Handle")->GetComponent<SpriteRenderer>()->sortingLayerName,
            "Drag_Layer");
  Dip(0, "brown");
  Rub(door, 4);
  Up();
  // There is no wait before this check: the brush has to be home as soon as Up() returns.
  ExpectNear(Brush()->transform.Position(), brushHome);
  EXPECT_EQ(In("PaintPanel/paintBrush/Handle")->GetComponent<SpriteRenderer>()->sortingLayerName,
            "Default_Layer");
  // Four moves after the dip give 0, 0.25, 0.25, 0.5.
  EXPECT_FLOAT_EQ(Alpha(door), 0.5f);
  Wait(1);
  EXPECT_FLOAT_EQ(Alpha(door), 0.5f);
  EXPECT_TRUE(Brush()->GetComponent<Animator>()->Enabled());
}

enum class Exit { AllPainted, NextButton, BackButton };
struct FinishCase {
  const char* name;
  bool playedBefore;
  Exit exit;
  // The value PaintingTask must hold at the end: 1 on a first play, 0 when PaintObject was already
  // stored beforehand.
  int taskFlag;
};

// Lets GoogleTest print a case by its name instead of its raw bytes.
void PrintTo(const FinishCase& c, std::ostream* out) { *out << c.name; }

class PaintingFinish : public PaintingTest, public ::testing::WithParamInterface<FinishCase> {};

// The house has eight regions: the next button shows when two are left, and the back button
// (shown only on later plays) goes for good at the same moment.
TEST_P(PaintingFinish, EndsInTheRoomAndTicksTheTaskOnlyTheFirstTime) {
  const FinishCase& c = GetParam();
  // Stored before Open(), since the painting decides by it whether to show the back button.
  if (c.playedBefore) store.SetInt("PaintObject", 1);
  Open();
  EXPECT_EQ(UiButton("BackButton")->interactable, c.playedBefore);
  Choose(0);
  EXPECT_EQ(UiButton("BackButton")->interactable, c.playedBefore);
  EXPECT_FLOAT_EQ(ButtonAlpha("BackButton"), c.playedBefore ? 1 : 0);

  if (c.exit == Exit::BackButton) {
    TapUi("BackButton");
  } else {
    // Six of the eight regions. The check in the loop runs before each is painted, with eight down
    // to three regions left; Chimney and Door remain for the last case.
    const char* order[] = {"Sun", "Grass", "Roof", "Wall", "WindowLeft", "WindowRight"};
    for (const char* region : order) {
      EXPECT_FALSE(UiButton("NextButton")->interactable) << region;
      PaintFull(0, region);
    }
    Wait(0.6f);
    EXPECT_TRUE(UiButton("NextButton")->interactable);
    EXPECT_FLOAT_EQ(ButtonAlpha("NextButton"), 1);
    EXPECT_FALSE(UiButton("BackButton")->interactable);
    EXPECT_FLOAT_EQ(ButtonAlpha("BackButton"), 0);
    if (c.exit == Exit::NextButton) {
      TapUi("NextButton");
    } else {
      PaintFull(0, "Chimney");
      EXPECT_FLOAT_EQ(ButtonAlpha("BackButton"), 0) << "hidden for good";
      PaintFull(0, "Door");
      EXPECT_FALSE(UiButton("NextButton")->interactable) << "no second way out while finishing";
    }
  }
  Wait(0.3f);
  // Has to be checked before the next wait, because the brush belongs to the clone, which is gone
  // afterwards.
  ExpectNear(Brush()->transform.Position(), brushHome);
  Wait(0.8f + 0.8f + 0.8f + 0.1f);
  EXPECT_EQ(world.Find("PaintObject"), nullptr);
  EXPECT_EQ(PaintScript::instance, nullptr);
  EXPECT_EQ(Camera::Main()->Owner()->transform.Position(), (Vec3{3, 0, -10}));
  // Holds for every case: leaving early or by the back button keeps the game stored as played.
  EXPECT_EQ(store.GetInt("PaintObject"), 1);
  EXPECT_EQ(store.GetInt("PaintingTask"), c.taskFlag);
  EXPECT_EQ(store.GetInt("PuzzleTask"), 0);
  EXPECT_NE(world.FindIncludingInactive("PaintObject"), nullptr) << "the template stays";
}

// There is no row for the back button on a first play, as it cannot be pressed then. The names
// become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Exits, PaintingFinish,
    ::testing::Values(FinishCase{"AllPaintedFirstTime", false, Exit::AllPainted, 1},
                      FinishCase{"NextButtonFirstTime", false, Exit::NextButton, 1},
                      FinishCase{"NextButtonLater", true, Exit::NextButton, 0},
                      FinishCase{"AllPaintedLater", true, Exit::AllPainted, 0},
                      FinishCase{"BackButtonLater", true, Exit::BackButton, 0}),
    [](const ::testing::TestParamInfo<FinishCase>& row) { return row.param.name; });

TEST_F(PaintingTest, APictureOfFewerThanFourRegionsHasNoNextButton) {
  SceneObject* fish = paintTemplate->FindChild("PaintPanel/Picture1");
  // Runs from the last child down to index 3, so removing one never shifts those still to come;
  // children 0 to 2 remain. It is done on the template, so the clone has three regions as well.
  for (int i = fish->ChildCount() - 1; i >= 3; --i) world.Destroy(fish->GetChild(i));
  Frame();
  Open();
  Choose(1);
  // The second round is the telling one: two regions are left then, the number at which the house
  // shows its next button.
  for (const char* region : {"Tail", "TopFin", "BottomFin"}) {
    Wait(0.6f);
    EXPECT_FALSE(UiButton("NextButton")->interactable) << region;
    EXPECT_FLOAT_EQ(ButtonAlpha("NextButton"), 0) << region;
    PaintFull(1, region);
  }
  Wait(0.3f + 0.8f + 0.8f + 0.8f + 0.1f);
  EXPECT_EQ(world.Find("PaintObject"), nullptr);
  EXPECT_EQ(store.GetInt("PaintingTask"), 1);
}

}  // namespace
}  // namespace cb::testing
