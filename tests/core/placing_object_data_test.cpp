/*
 * Checks the sorting order that an area gives to what is placed in it, how an area collects its
 * points, and the volume switch of the sound player. MakeArea returns an area that is still
 * switched off, so a test can add children or flags before SetActive starts it. The order is
 * worked out at each call from the shared sprite and mesh, so a test changes those and asks again.
 */
#include "core/placing_object_data.h"

#include <gtest/gtest.h>

#include "core/sound_manager.h"
#include "platform/render/sprite_mesh_renderer.h"
#include "platform/scene/world.h"

using namespace cb;

namespace {

class PlacingObjectDataTest : public ::testing::Test {
 protected:
  PlacingObjectData* MakeArea(bool manual, int configuredOrder) {
    SceneObject* o = world.CreateObject("Desk");
    o->SetActive(false);
    auto* area = o->AddComponent<PlacingObjectData>();
    area->isManualMode = manual;
    area->sortingOrderOfPlacingObject = configuredOrder;
    area->objectForReference_SP = sprite;
    area->objectForReference_SMI = mesh;
    return area;
  }
  // Declared first because the initialisers of the two references below create their objects in
  // it.
  World world;
  SpriteRenderer* sprite = world.CreateObject("DeskTop")->AddComponent<SpriteRenderer>();
  SpriteMeshRenderer* mesh = world.CreateObject("Teacher")->AddComponent<SpriteMeshRenderer>();
};

TEST_F(PlacingObjectDataTest, OrderFollowsTheReferenceTheMeshOneWinningUnlessManual) {
  sprite->sortingOrder = 4;
  mesh->sortingOrder = 9;
  PlacingObjectData* automatic = MakeArea(false, 0);
  // One above the mesh's 9; the sprite's 4 would have given 5.
  EXPECT_EQ(automatic->getSortingOrderToPlace(), 10);
  mesh->sortingOrder = 20;  // the teacher was sorted again: the area follows
  EXPECT_EQ(automatic->getSortingOrderToPlace(), 21);
  // In manual mode the configured 3 is returned, although both references are set.
  EXPECT_EQ(MakeArea(true, 3)->getSortingOrderToPlace(), 3);
}

TEST_F(PlacingObjectDataTest, AutoModeTakesTheChildrenAsPointsAndNoChildrenMeansNoPoints) {
  PlacingObjectData* area = MakeArea(true, 0);
  area->isAutoGet = true;
  for (const char* n : {"Seat1", "Seat2"}) world.CreateObject(n, &area->Owner()->transform);
  area->Owner()->SetActive(true);
  // The points are there right after SetActive, without a frame in between.
  ASSERT_EQ(area->arrayOfPoints.size(), 2u);
  EXPECT_EQ(area->arrayOfPoints[1]->name, "Seat2");

  PlacingObjectData* empty = MakeArea(true, 0);
  empty->isAutoGet = true;
  empty->Owner()->SetActive(true);
  EXPECT_TRUE(empty->arrayOfPoints.empty());
  empty->StopLoopSound();  // no own source: nothing happens
}

TEST(SoundManager, TurningSoundOffAndOnSetsExactVolumes) {
  World world;
  SceneObject* o = world.CreateObject("SoundManager");
  auto* manager = o->AddComponent<SoundManager>();
  manager->effectSource = o->AddComponent<AudioSource>();
  manager->loopSource = o->AddComponent<AudioSource>();
  manager->effectSource->volume = 0.3f;
  manager->loopSource->volume = 0.7f;
  EXPECT_EQ(SoundManager::instance, manager);
  manager->VolumeOff();
  EXPECT_EQ(manager->effectSource->volume, 0.0f);
  EXPECT_EQ(manager->loopSource->volume, 0.0f);
  manager->VolumeOn();
  // On means full volume, not a return to the 0.3 and 0.7 set before.
  EXPECT_EQ(manager->effectSource->volume, 1.0f);
  EXPECT_EQ(manager->loopSource->volume, 1.0f);
  manager->StopLoop();  // nothing playing: nothing visible happens
  EXPECT_FALSE(manager->loopSource->IsPlaying());
}

}  // namespace
