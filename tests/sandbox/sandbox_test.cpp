// The sandbox in the sandbox yard: the shovel digs and fills the molds, the pail waters them
// once every mold is full, and each wet mold turned over on its own shape leaves a sand shape;
// the fourth shape opens the word bar.

#include <gtest/gtest.h>

#include <cmath>

#include "core/camera_controller.h"
#include "sandbox/sandbox_fixture.h"
#include "sandbox/shovel_indicator_script.h"

namespace cb::testing {
namespace {

using Sandbox = SandboxYard;

TEST_F(Sandbox, TheShovelDigsAndFillsAMoldInStepsEndingExactlyAtItsHeight) {
  const Vec3 home = At("Shovel");
  Carry("Shovel", At("sand"));
  // The sandbox takes the shovel from the finger as soon as the scoop touches the sand.
  EXPECT_EQ(ItemMover::selectedItem.Get(), nullptr);
  EXPECT_FALSE(Draggable("Shovel"));
  Lift();
  Wait(2.5f);
  EXPECT_TRUE(Scoop().sandOnShovel);
  EXPECT_FLOAT_EQ(Object("ShovelSand")->transform.LocalScale().x, 1);
  EXPECT_TRUE(Draggable("Shovel"));
  EXPECT_NEAR((At("Shovel") - home).Length(), 0, 1e-4f);

  const float full = Mold("StarMold").maxSizeY;
  Carry("Shovel", At("StarMold"));
  Lift();
  float last = 0;
  int steps = 0;
  for (int frame = 0; frame < 600 && !Mold("StarMold").isMoldFull; ++frame) {
    Frame();
    const float height = FillHeight("StarMold");
    ASSERT_LE(height, full);
    ASSERT_LE(height - last, ShovelCollisionScript::kFillStep + 1e-5f);
    if (height > last) ++steps;
    last = height;
  }
  EXPECT_TRUE(Mold("StarMold").isMoldFull);
  EXPECT_EQ(FillHeight("StarMold"), full);
  EXPECT_NEAR(steps, std::ceil(full / ShovelCollisionScript::kFillStep), 1);
  EXPECT_FALSE(Scoop().sandOnShovel);
  EXPECT_EQ(Scoop().moldCount, 1);
  Wait(1.5f);
  EXPECT_TRUE(Draggable("Shovel"));
  EXPECT_NEAR((At("Shovel") - home).Length(), 0, 1e-4f);
}

TEST_F(Sandbox, TheShovelIgnoresWhatItCannotUse) {
  struct Case {
    const char* what;
    bool loaded;
    const char* target;
  };
  const Case cases[] = {
      {"empty scoop on a mold", false, "HeartMold"},
      {"loaded scoop in the sand", true, "sand"},
      {"loaded scoop on a full mold", true, "StarMold"},
  };
  Dig();
  Fill("StarMold");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.loaded != Scoop().sandOnShovel) Dig();
    ASSERT_EQ(Scoop().sandOnShovel, c.loaded);
    Carry("Shovel", At(c.target));
    // Still in the finger: nothing took it over.
    EXPECT_EQ(ItemMover::selectedItem.Get(), Object("Shovel"));
    Lift();
    Wait(2);
    EXPECT_EQ(Scoop().sandOnShovel, c.loaded);
    EXPECT_EQ(Scoop().moldCount, 1);
    EXPECT_FALSE(Mold("HeartMold").isMoldFull);
  }
}

TEST_F(Sandbox, TheHeldShovelLightsUpWhereItCanGo) {
  Carry("Shovel", At("Shovel") + Vec3{0, 0.3f, 0}, 2);
  EXPECT_TRUE(Active("sand/Hint"));
  EXPECT_FALSE(Wiggling("Shovel"));
  Lift();
  EXPECT_FALSE(Active("sand/Hint"));
  EXPECT_TRUE(Wiggling("Shovel"));
  Dig();
  Fill("StarMold");
  Dig();
  Carry("Shovel", At("Shovel") + Vec3{0, 0.3f, 0}, 2);
  EXPECT_FALSE(Active("StarMold/Hint"));
  EXPECT_TRUE(Active("HeartMold/Hint"));
  Lift();
  EXPECT_FALSE(Active("HeartMold/Hint"));
}

TEST_F(Sandbox, TheToolsInviteTheChildOnlyWhileTheSandTaskIsOpen) {
  for (const bool taskDone : {false, true}) {
    SCOPED_TRACE(taskDone ? "sand task done" : "sand task open");
    store.SetInt("YardSandTask", taskDone ? 1 : 0);
    Open();
    Dig();
    EXPECT_EQ(Wiggling("Shovel"), !taskDone);
    Fill("StarMold");
    EXPECT_EQ(Wiggling("Shovel"), !taskDone);
    for (const char* mold : {"HeartMold", "MoonMold", "FishMold"}) {
      Dig();
      Fill(mold);
    }
    // The shovel's work is over whatever the task: it rests, and the pail takes over.
    EXPECT_FALSE(Draggable("Shovel"));
    EXPECT_EQ(Wiggling("Pail"), !taskDone);
    for (const char* mold : kMolds) Water(mold);
    for (const char* mold : kMolds) EXPECT_EQ(Wiggling(mold), !taskDone) << mold;
  }
}

TEST_F(Sandbox, ThePailWaitsForEveryMoldAndWatersOnlyWhenCarried) {
  // Before the molds are full the pail stays where it is.
  const Vec3 pailHome = At("Pail");
  Carry("Pail", At("StarMold"));
  EXPECT_EQ(ItemMover::selectedItem.Get(), nullptr);
  Lift();
  EXPECT_NEAR((At("Pail") - pailHome).Length(), 0, 1e-4f);
  // A mold cannot be carried before it is watered.
  EXPECT_FALSE(Draggable("StarMold"));

  FillEveryMold();
  EXPECT_FALSE(Draggable("Shovel"));
  EXPECT_TRUE(Draggable("Pail"));
  EXPECT_TRUE(Wiggling("Pail"));
  EXPECT_FALSE(Draggable("StarMold"));

  // A pail lying on a mold waters nothing.
  Object("Pail")->transform.SetPosition(At("StarMold"));
  Frames(3);
  Object("Pail")->transform.SetPosition(pailHome);
  Frames(3);
  EXPECT_FALSE(Mold("StarMold").isMoldWet);
  EXPECT_EQ(Pail().pourCount, 0);

  for (int i = 0; i < 4; ++i) {
    Water(kMolds[i]);
    EXPECT_TRUE(Mold(kMolds[i]).isMoldWet);
    EXPECT_LT(Object(kMolds[i])->GetChild(0)->GetComponent<SpriteRenderer>()->color.r, 1);
    EXPECT_EQ(Pail().pourCount, i + 1);
    // Back home, and ready for the next mold until the last.
    EXPECT_NEAR((At("Pail") - pailHome).Length(), 0, 1e-4f);
    EXPECT_EQ(Draggable("Pail"), i < 3);
  }
  for (const char* mold : kMolds) EXPECT_TRUE(Draggable(mold)) << mold;
  // A wet mold is not watered twice.
  EXPECT_EQ(Pail().pourCount, 4);
}

TEST_F(Sandbox, AWetMoldLeavesItsShapeOnlyOnItsOwnArea) {
  FillEveryMold();
  for (const char* mold : kMolds) Water(mold);
  const Vec3 home = At("StarMold");
  // On another mold's shape nothing happens, and the mold goes home when let go.
  Carry("StarMold", ShapeArea("Heart")->transform.Position());
  EXPECT_EQ(ItemMover::selectedItem.Get(), Object("StarMold"));
  Lift();
  Wait(1);
  EXPECT_EQ(ShapeHeight("Heart"), 0);
  EXPECT_TRUE(Mold("StarMold").isMoldWet);

  TurnOver("StarMold");
  EXPECT_EQ(ShapeHeight("Star"), Mold("StarMold").maxSizeY);
  EXPECT_EQ(FillHeight("StarMold"), 0);
  EXPECT_FALSE(Mold("StarMold").isMoldFull);
  EXPECT_FALSE(Mold("StarMold").isMoldWet);
  EXPECT_TRUE(Mold("StarMold").moldCreated);
  EXPECT_FALSE(Draggable("StarMold"));
  EXPECT_FALSE(Active("StarMold/Flipped"));
  // Dry, empty and opaque again for the next round.
  EXPECT_EQ(Object("StarMold/Fill")->GetComponent<SpriteRenderer>()->color, Color::White());
  EXPECT_NEAR((At("StarMold") - home).Length(), 0, 1e-4f);
  EXPECT_EQ(GameManager::moldCount, 1);
  EXPECT_EQ(Object("WordBar")->transform.LocalScale().x, 0);
}

TEST_F(Sandbox, TheFourthShapeBlocksTheRoomAndOpensTheWordBar) {
  MakeFourShapes();
  EXPECT_EQ(GameManager::moldCount, 0);
  EXPECT_TRUE(ItemEnabler::instance->IsBlocked());
  // Over the word bar, where the sandbox stands in the yard.
  EXPECT_FLOAT_EQ(camera->Owner()->transform.Position().x, -3.11f);
  EXPECT_FLOAT_EQ(Object("WordBar")->transform.LocalScale().x, 1);
  EXPECT_TRUE(Object("WordBar/Star")->GetComponent<Collider>()->Enabled());
  for (const char* shape : {"Star", "Heart", "Fish", "Moon"}) EXPECT_GT(ShapeHeight(shape), 0);
}

TEST_F(Sandbox, TheWordBarIsShownAsFarAsTheYardsEdgesLetTheCameraGo) {
  // The yard is 30 units wide: the camera stops short of its edges, a little over 6 units from
  // its middle.
  const float right = CameraController::instance->MaximumCameraX();
  const float left = CameraController::instance->MinimumCameraX();
  ASSERT_GT(right, 6);
  ASSERT_LT(left, -6);
  struct Case {
    float barX, cameraX;
  };
  const Case cases[] = {{2.5f, 2.5f}, {11, right}, {-11, left}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.barX);
    Transform& bar = Object("WordBar")->transform;
    bar.SetPosition({c.barX, bar.Position().y, 0});
    EXPECT_NEAR(MoldInfoScript::WordBarCameraX(*Object("WordBar")), c.cameraX, 1e-3f);
  }
}

TEST_F(Sandbox, AVisitStartsWithNoShapesCounted) {
  // A round left unfinished on an earlier visit counted shapes the new visit does not show.
  GameManager::moldCount = 3;
  Open();
  EXPECT_EQ(GameManager::moldCount, 0);
}

}  // namespace
}  // namespace cb::testing
