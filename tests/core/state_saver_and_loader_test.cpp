// Saving a location when it is left and restoring it when it is entered again.

#include "core/state_saver_and_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "core/object_generator.h"
#include "core/state_changer_object.h"
#include "core/switcher_object.h"
#include "platform/base/log.h"
#include "platform/storage/data_folder.h"
#include "props_fixture.h"
#include "support/hang_guard.h"
#include "support/not_a_file.h"

namespace cb::testing {
namespace {

namespace fs = std::filesystem;
// The save file is named after the scene, so every load in these tests has to use this same name.
constexpr const char* kScene = "Test Room";

// Each test works in a room whose layout BuildRoom fixes, and visits it again by saving, loading
// the scene and building the same layout anew. What differs from that layout afterwards must have
// come out of the save file.
class SavingARoom : public PropsFixture {
 protected:
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) /
             ("chalkboard-saver-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left, as a save file found here would turn
    // the first visit into a second.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The folder and the scene's name have to be set before BuildRoom switches the saver on,
    // because its path is made of both.
    DataFolder::Set(folder);
    world.LoadSceneNow(kScene);
    PropsFixture::SetUp();
    BuildRoom();
  }
  void TearDown() override {
    // The data folder is a global setting; it is taken back before the directory it names is
    // deleted.
    DataFolder::Set({});
    fs::remove_all(folder);
    PropsFixture::TearDown();
  }
  fs::path SaveFile() const { return folder / (std::string(kScene) + ".dat"); }

  /// The room: a shelf with three points holding a book, a basket, a ball, a lamp, a globe with
  /// four looks, a dispenser of two cups, a character, and the saver listing them.
  void BuildRoom() {
    PlacingObjectData* shelf = Area("Shelf", {-4, 1, 0}, 3);
    PlacingObjectData* basket = Area("Basket", {4, -1, 0}, 0, {2, 1.5f}, 40);
    // The book starts as a child of the first point, at (-5, 1.2) in the world.
    Interactable* book = Item("Book", {0, 0, 0}, 0.5f, shelf->arrayOfPoints[0].Get());
    Allow(book, shelf);
    Interactable* ball = Item("Ball", {2, -3, 0});
    // The ball lies in no area at first but may go into either, so a test can move it and see the
    // difference.
    Allow(ball, basket);
    Allow(ball, shelf);
    // Stays switched off; the lamp's switcher turns it on.
    SceneObject* lampLight = Make("LampLight", {6, 2, 0});
    SceneObject* lamp = Box("Lamp", {6, 0, 0}, 1);
    auto* switcher = lamp->AddComponent<SwitcherObject>();
    switcher->arrayOfToTurnOn.emplace_back(lampLight);
    lamp->SetActive(true);
    SceneObject* globe = Box("Globe", {-6, 0, 0}, 1);
    auto* changer = globe->AddComponent<StateChangerObject>();
    changer->isSpriteBased = true;
    changer->arrayOfSpritesToChangeWith = {
        {{"emoji:🌍"}}, {{"emoji:🌎"}}, {{"emoji:🌏"}}, {{"emoji:🗺"}}};
    globe->SetActive(true);
    SceneObject* dispenser = Box("Dispenser", {-8, 0, 0}, 1);
    auto* generator = dispenser->AddComponent<ObjectGenerator>();
    // The dispenser is its own place of delivery, and the cups wait there as its children.
    generator->instantiationPoint = dispenser;
    for (int i = 0; i < 2; ++i)
      generator->arrayOfObjectsHolding.emplace_back(
          Item("Cup" + std::to_string(i), {0, 0, 0}, 0.5f, dispenser)->Owner());
    dispenser->SetActive(true);
    CharacterManager* tom = Character("Tom", {-2, -3, 0});
    tom->Owner()->SetActive(true);
    Interactable* apple = Item("Apple", {1, 3, 0});

    SceneObject* saverObject = Make("Saver", {0, 0, 0});
    saver = saverObject->AddComponent<StateSaverAndLoader>();
    // The saved values are matched by position in this list: 0 is the Book, 1 the Ball, 2 Tom, 3
    // the Apple. Tests write to those indices, so something new belongs at the end.
    for (Interactable* i : std::initializer_list<Interactable*>{book, ball, tom, apple})
      saver->arrayOfObjectStateToSave.emplace_back(i);
    // A later version of the room has one thing more, at the ends of its lists.
    if (grown) saver->arrayOfObjectStateToSave.emplace_back(Item("Kite", {3, 2, 0}));
    // Parents are found again through this list, so it holds the places where things can hang as
    // well as the things themselves.
    for (const char* name : {"Book", "Ball", "Tom", "Apple", "Shelf", "ShelfPoint0", "ShelfPoint1",
                             "ShelfPoint2", "Basket", "LeftArm_3Hand"})
      saver->arrayOfAllObjects.emplace_back(world.FindIncludingInactive(name));
    // Fetched through the hand because both hands have a point of the same name. It is the
    // eleventh entry, and the records built by hand below use that 11.
    saver->arrayOfAllObjects.emplace_back(
        world.FindIncludingInactive("LeftArm_3Hand")->GetChild(0));
    if (grown) saver->arrayOfAllObjects.emplace_back(world.FindIncludingInactive("Kite"));
    saver->arrayOfPlacingObjectsToRefresh.emplace_back(shelf);
    saver->arrayOfSwitcherObjects.emplace_back(switcher);
    saver->arrayOfStateChangerObjects.emplace_back(changer);
    saver->arrayOfGeneratorsObjects.emplace_back(generator);
    saver->arrayOfInteractableForInitStoringOrder.emplace_back(ball->Owner());
    // The saver is switched on after all its lists are filled, and the frame then lets everything
    // start.
    saverObject->SetActive(true);
    Frame();
  }
  /// Leaves the scene and enters it again, as the scene flow does.
  void LeaveAndEnter() {
    // Saving comes first, while the old room still exists. After the load, pointers taken earlier
    // belong to a room that is gone, so tests look things up by name again.
    saver->SaveTheState();
    world.LoadSceneNow(kScene);
    // The base class's SetUp is called on purpose: the one of this class would delete the folder
    // together with the save file.
    PropsFixture::SetUp();
    BuildRoom();
  }
  SceneObject* Named(const char* name) const { return world.FindIncludingInactive(name); }
  Interactable* ItemNamed(const char* name) const {
    return Named(name)->GetComponent<Interactable>();
  }

  fs::path folder;
  StateSaverAndLoader* saver = nullptr;
  /// Whether BuildRoom builds the room's later version, with one thing more.
  bool grown = false;
};

TEST_F(SavingARoom, AFirstVisitSortsByHeightAndSettlesWhatTheAreasHold) {
  EXPECT_FALSE(fs::exists(SaveFile()));
  // 30 is the order that Area gives by default; the book was made with 0.
  EXPECT_EQ(ItemNamed("Book")->GetLowesetSortingOrder(), 30) << "snapped with the shelf's sorting";
  auto* ball = Named("Ball")->GetComponent<SpriteRenderer>();
  // The ball is in the list for sorting by height, which also moves it from the Default_Layer it
  // was made with to another layer.
  EXPECT_EQ(ball->sortingLayerName, "Default");
  EXPECT_EQ(ball->sortingOrder, 500 + 300);
  EXPECT_EQ(saver->pathName, SaveFile().string());
}

TEST_F(SavingARoom, EverythingComesBackAfterTheAuthoredLayoutShowedForASecond) {
  // Arrange the room as a child would.
  DragWorld({2, -3, 0}, {4, -0.8f, 0});  // the ball into the basket
  // The basket covers y from -1.75 to -0.25 around x = 4, so the release at (4, -0.8) is inside.
  Wait(0.6f);
  ASSERT_EQ(Named("Ball")->Parent(), Named("Basket"));
  DragWorld({-5, 1.2f, 0}, {-2.9f, 1.1f, 0});  // the book onto the shelf's last point
  Wait(0.4f);
  ASSERT_EQ(Named("Book")->Parent(), Named("ShelfPoint2"));
  // The apple is put into the hand in code. Passing false keeps its local values, and the next
  // line then sets it right on the point.
  Named("Apple")->transform.SetParent(&Named("LeftArm_3Hand")->GetChild(0)->transform, false);
  Named("Apple")->transform.SetLocalPosition({0, 0, 0});
  ItemNamed("Book")->isAllowToDrag = false;
  // The depth of 5 here and the scale of 3 below are meant to be lost: the restored ball is
  // expected with z at 0 and scale z at 1.
  Named("Ball")->transform.SetLocalPosition({0.1f, 0.2f, 5});
  Named("Ball")->transform.SetLocalScale({0.8f, 0.8f, 3});
  Named("Lamp")->GetComponent<SwitcherObject>()->OnMouseDown();
  for (int i = 0; i < 3; ++i) Named("Globe")->GetComponent<StateChangerObject>()->OnMouseDown();
  Named("Dispenser")->GetComponent<ObjectGenerator>()->OnMouseDown();
  camera->Owner()->transform.SetPosition({3, 0, -10});
  // Remembered as a plain number, since the ball itself will not survive the load.
  int ballOrder = ItemNamed("Ball")->GetLowesetSortingOrder();

  LeaveAndEnter();
  Wait(0.5f);
  EXPECT_EQ(Named("Ball")->Parent(), nullptr)
      << "during the first second the authored layout shows";
  // The book is still on its authored first point, although the file already says the third.
  EXPECT_EQ(Named("Book")->Parent(), Named("ShelfPoint0"));
  EXPECT_FALSE(Named("LampLight")->ActiveSelf());
  // Completes the second after which the saved state is applied.
  Wait(0.5f);
  // Restored this frame: drawn one above the saved base order, for one frame.
  EXPECT_EQ(Named("Ball")->Parent(), Named("Basket"));
  EXPECT_EQ(ItemNamed("Ball")->GetLowesetSortingOrder(), ballOrder + 1);
  Frame();
  EXPECT_EQ(ItemNamed("Ball")->GetLowesetSortingOrder(), ballOrder);
  EXPECT_EQ(Named("Apple")->Parent(), Named("LeftArm_3Hand")->GetChild(0)) << "still held";
  EXPECT_FALSE(ItemNamed("Book")->isAllowToDrag);
  EXPECT_EQ(Named("Book")->Parent(), Named("ShelfPoint2")) << "and the shelf settled it there";
  ExpectNear(Named("Ball")->transform.LocalPosition(), {0.1f, 0.2f, 0});
  ExpectNear(Named("Ball")->transform.LocalScale(), {0.8f, 0.8f, 1});
  EXPECT_TRUE(Named("LampLight")->ActiveSelf()) << "the switcher was toggled once";
  auto* globe = Named("Globe")->GetComponent<StateChangerObject>();
  EXPECT_EQ(globe->touchCount, 3) << "stepped three times";
  // The third picture after three steps: the first step shows the first picture of the list, not
  // the second.
  EXPECT_EQ(Named("Globe")->GetComponent<SpriteRenderer>()->sprite.name, "emoji:🌏");
  // One cup was given out before leaving, so the next one is number 1.
  EXPECT_EQ(Named("Dispenser")->GetComponent<ObjectGenerator>()->currentIndexToActive, 1);
  EXPECT_NEAR(camera->Owner()->transform.Position().x, 3, 1e-4f);
  EXPECT_FALSE(CameraController::stop) << "the replayed taps let go of the camera";
}

TEST_F(SavingARoom, LeavingWithinTheFirstSecondKeepsWhatWasSaved) {
  DragWorld({2, -3, 0}, {4, -0.8f, 0});
  Wait(0.6f);
  ASSERT_EQ(Named("Ball")->Parent(), Named("Basket"));
  LeaveAndEnter();
  Wait(0.3f);
  // At 0.3 s the ball is still at its authored place. Saving that layout would overwrite the good
  // record, so the earlier one has to survive this exit.
  LeaveAndEnter();  // the child leaves again before the room was restored
  Wait(1.1f);
  EXPECT_EQ(Named("Ball")->Parent(), Named("Basket"));
}

TEST_F(SavingARoom, AParentOutsideTheListComesBackAsNoParent) {
  SceneObject* box = Make("Box", {5, 3, 0});
  box->SetActive(true);
  // Passing true keeps the apple at (1, 3) in the world, which makes its place under the box (-4,
  // 0). Restoring that without the parent would put it at (-4, 0) in the room.
  Named("Apple")->transform.SetParent(&box->transform, true);
  LeaveAndEnter();
  Wait(1.1f);
  EXPECT_EQ(Named("Apple")->Parent(), nullptr);
  // Where it was in the world, not its place under the box taken as a place in the world.
  ExpectNear(Named("Apple")->transform.Position(), {1, 3, 0});
}

TEST_F(SavingARoom, AFileThatCannotBeUsedIsSetAsideAndTheNextExitWritesAGoodOne) {
  // Produces a valid file whose bytes the damaged and truncated cases take their size or content
  // from.
  saver->SaveTheState();
  std::vector<std::uint8_t> good;
  {
    std::ifstream in(SaveFile(), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // A record for a room with one object more than this one has.
  MyLevelData larger(5, 11, 1, 1, 1);
  std::vector<std::uint8_t> mismatched;
  ASSERT_TRUE(EncodeLevelData(larger, mismatched, nullptr));
  // All counts fit this room, so the only thing wrong is the number of steps. Steps are replayed
  // one by one on loading, and two thousand million of them would hold up the game.
  MyLevelData tooManySteps(4, 11, 1, 1, 1);
  tooManySteps.arrayOfStateChangerObjectsUsed[0] = 2000000000;
  std::vector<std::uint8_t> hostile;
  // Encoding accepts the value, so it is the loading side that has to refuse it.
  ASSERT_TRUE(EncodeLevelData(tooManySteps, hostile, nullptr));
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  std::vector<Case> cases = {
      {"damaged", std::vector<std::uint8_t>(good.size(), 0x5a), ""},
      {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2), ""},
      {"foreign", {'h', 'e', 'l', 'l', 'o'}, ""},
      {"mismatched", mismatched, "it has 5 objects to save, the scene only 4"},
      {"hostile", hostile, "state changer 0 took 2000000000 steps of 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Also removes the file set aside by the previous case, so each case can expect the ending -1.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the scene is loaded.
    std::ofstream(SaveFile(), std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()),
               static_cast<std::streamsize>(c.bytes.size()));
    LogCapture log;
    world.LoadSceneNow(kScene);
    PropsFixture::SetUp();
    BuildRoom();
    Wait(1.2f);
    int reports = 0;
    // The path also stands in the ordinary "Saving Path Name" line, which is left out so that only
    // reports about the bad file are counted.
    for (const std::string& line : log.Lines())
      if (line.find(SaveFile().string()) != std::string::npos &&
          line.find("Saving Path Name") == std::string::npos) {
        ++reports;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
      }
    EXPECT_EQ(reports, 1) << "reported once";
    EXPECT_FALSE(log.Contains("State is Loading"));
    EXPECT_EQ(Named("Ball")->GetComponent<SpriteRenderer>()->sortingLayerName, "Default")
        << "first-visit layout";
    EXPECT_TRUE(fs::exists(SaveFile().string() + ".unusable-1")) << "set aside, not lost";
    // Its name is free again, so the save below writes a new file.
    EXPECT_FALSE(fs::exists(SaveFile()));
    saver->SaveTheState();
    std::string reason;
    EXPECT_TRUE(ReadLevelData(SaveFile(), &reason).has_value()) << reason;
  }
}

TEST_F(SavingARoom, AFileOfTheRoomBeforeItGrewKeepsWhatItHoldsAndTheNewThingStartsAsAuthored) {
  Named("Ball")->transform.SetPosition({5, -2, 0});
  // Takes effect at the next BuildRoom: LeaveAndEnter first saves the old room with four objects
  // and then builds one with five.
  grown = true;
  LogCapture log;
  LeaveAndEnter();
  Named("Kite")->transform.SetPosition({-1, -1, 0});  // moved in the second before the load
  Wait(1.1f);
  ExpectNear(Named("Ball")->transform.Position(), {5, -2, 0});
  // The file has no entry for the kite, so loading leaves it where it is and does not send it back
  // to (3, 2), where it was built.
  ExpectNear(Named("Kite")->transform.Position(), {-1, -1, 0});
  EXPECT_TRUE(log.Contains("holds 4 of the room's 5 objects"));
  EXPECT_FALSE(fs::exists(SaveFile().string() + ".unusable-1"));
  // The next save is of the grown room, and the thing is remembered from then on.
  LeaveAndEnter();
  Wait(1.1f);
  // This time the room was built with the kite at (3, 2) and nothing moved it, so the place must
  // come from the file.
  ExpectNear(Named("Kite")->transform.Position(), {-1, -1, 0});
}

TEST_F(SavingARoom, AnImplausibleValueIsNotAppliedAndTheRestIs) {
  // Copied before the scene is loaded again, to compare with what a refused value leaves in place.
  const Vec3 ballScale = Named("Ball")->transform.LocalScale();
  const Vec3 bookAt = Named("Book")->transform.LocalPosition();
  // Gives the record without writing it, so the test can spoil single values and write the file
  // itself.
  MyLevelData data = saver->CollectTheState();
  // The objects to save: Book, Ball, Tom, Apple.
  data.arrayOfPositionsY[0] = std::numeric_limits<float>::quiet_NaN();
  data.arrayOfPositionsX[1] = 3;  // the ball was moved
  data.arrayOfPositionsY[1] = -2;
  data.arrayOfLocalScaleX[1] = 2.3e-10f;    // and its scale took a flipped bit
  // A negative scale is a mirrored figure and has to pass, unlike the tiny one above.
  data.arrayOfLocalScaleX[2] = -0.8f;       // Tom faces left
  // 15 is half the room's width and 30 the whole of it, so the limit lies at 45 and this value is
  // 1 beyond it.
  data.arrayOfPositionsX[3] = 15 + 30 + 1;  // the apple beyond the room by more than its width
  data.arrayOfLocalScaleX[3] = 0.7f;
  std::string reason;
  ASSERT_TRUE(WriteLevelData(SaveFile(), data, &reason)) << reason;

  LogCapture log;
  world.LoadSceneNow(kScene);
  PropsFixture::SetUp();
  BuildRoom();
  Wait(1.2f);
  // The ball's place is applied although its scale is refused: each value is judged by itself, not
  // the whole object.
  ExpectNear(Named("Ball")->transform.LocalPosition(), {3, -2, 0});
  ExpectNear(Named("Ball")->transform.LocalScale(), ballScale);
  ExpectNear(Named("Book")->transform.LocalPosition(), bookAt);
  // Only the saved X scale was changed, yet y comes back as -0.8 too: the one value serves both.
  ExpectNear(Named("Tom")->transform.LocalScale(), {-0.8f, -0.8f, 1});
  ExpectNear(Named("Apple")->transform.Position(), {1, 3, 0});
  ExpectNear(Named("Apple")->transform.LocalScale(), {0.7f, 0.7f, 1});
  std::vector<std::string> refused;
  for (const std::string& line : log.Lines())
    if (line.find("is not applied") != std::string::npos) refused.push_back(line);
  // The book's place, the ball's scale and the apple's place, in the order of the saver's list;
  // Tom gives no line.
  ASSERT_EQ(refused.size(), 3u);
  EXPECT_NE(refused[0].find("(0, nan) of Book"), std::string::npos) << refused[0];
  EXPECT_NE(refused[1].find("scale 2.3e-10 of Ball"), std::string::npos) << refused[1];
  EXPECT_NE(refused[2].find("(46, 3) of Apple"), std::string::npos) << refused[2];
  EXPECT_TRUE(fs::exists(SaveFile())) << "the file was used";
}

TEST_F(SavingARoom, WhatIsNotAFileIsNamedSetAsideAndNeverWaitedFor) {
  // Adds one case to the shared ones: /dev/zero has no end, so reading it to the end would never
  // finish.
  for (const NotAFile& c : NotFiles(
           {{"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
             "it is a character device, not a file"}})) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    fs::create_directories(folder);
    c.make(SaveFile());
    LogCapture log;
    {
      // Covers the loading and building, during which the saver is switched on, and ends before
      // the wait.
      HangGuard guard;
      world.LoadSceneNow(kScene);
      PropsFixture::SetUp();
      BuildRoom();
    }
    Wait(1.2f);
    EXPECT_TRUE(log.Contains("Save file " + SaveFile().string() + " is not used: " + c.reason));
    EXPECT_FALSE(log.Contains("State is Loading"));
    const fs::path aside = SaveFile().string() + ".unusable-1";
    // symlink_status looks at the link itself; a plain exists would follow it and call a link
    // without a target missing.
    EXPECT_TRUE(fs::exists(fs::symlink_status(aside))) << "set aside, not lost";
    saver->SaveTheState();
    std::string reason;
    EXPECT_TRUE(ReadLevelData(SaveFile(), &reason).has_value()) << reason;
  }
}

}  // namespace
}  // namespace cb::testing

namespace cb::testing {
namespace {

using SavingWithoutAFolder = PropsFixture;

TEST_F(SavingWithoutAFolder, NothingIsWrittenWhereTheGameRuns) {
  LogCapture log;
  // Nothing can be created under /proc, so this folder cannot be made, whatever rights the test
  // runs with.
  DataFolder::Set("/proc/chalkboard-no-such-folder");
  SceneObject* o = Make("Saver", {0, 0, 0});
  auto* saver = o->AddComponent<StateSaverAndLoader>();
  o->SetActive(true);
  Frame();
  saver->SaveTheState();
  // Taken back before the checks, so the setting does not reach other tests.
  DataFolder::Set({});
  EXPECT_TRUE(saver->pathName.empty());
  EXPECT_TRUE(log.Contains("State not saved: there is no data folder"));
  // A file name without a folder would end up in the working directory, so that is where the check
  // looks.
  EXPECT_FALSE(fs::exists(".dat"));
}

}  // namespace
}  // namespace cb::testing
