// The cleaning chores in two small locations built from the game's own tool, dirt, litter and
// bin prefabs (tests/fixtures/cleaning): a classroom with a broom and two piles of dust, a
// cobweb brush and a cobweb, a cloth and a stained locker, two pieces of litter and a bin, and a
// ball; and a locker room with a stained locker and a dusty one. Tools are picked up and carried
// by a finger frame by frame; the exact rub counts call the contact step directly while the
// tool is held.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/game_registry.h"
#include "core/game_manager.h"
#include "core/interactable.h"
#include "core/interaction_fixture.h"
#include "core/item_mover.h"
#include "core/sound_manager.h"
#include "locations/classroom_script.h"
#include "locations/cleaning_collision.h"
#include "locations/cleaning_handler.h"
#include "locations/cleaning_indicator_script.h"
#include "locations/stain_remover_script.h"
#include "platform/animation/animation_library.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/base/log.h"
#include "platform/loading/scene_loader.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/type_registry.h"
#include "platform/storage/key_value_store.h"

namespace cb::testing {
namespace {

namespace fs = std::filesystem;

class CleaningTest : public TouchFixture {
 protected:
  void SetUp() override {
    CleaningHandler::numberOfTrash = 0;
    RegisterEngineTypes();
    RegisterGameTypes();
    AnimationLibrary::SetFolder(fs::path(CHALKBOARD_ASSET_DIR) / "animations");
    AudioClipLibrary::SetFolders({fs::path(CHALKBOARD_BINARY).parent_path() / "sounds"});
    KeyValueStore::SetCurrent(&store);
    world.AddSystem(&animation);
    // The fixture's scenes with the game's own prefabs.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    assets = fs::path(::testing::TempDir()) / ("chalkboard_cleaning_" + std::string(test->name()));
    fs::remove_all(assets);
    fs::create_directories(assets);
    fs::create_directory_symlink(fs::path(CHALKBOARD_FIXTURE_DIR) / "cleaning" / "scenes",
                                 assets / "scenes");
    fs::create_directory_symlink(fs::path(CHALKBOARD_ASSET_DIR) / "prefabs", assets / "prefabs");
    world.sceneBuilder = [this](World& w, const std::string& name) {
      return SceneLoader(assets, nullptr).LoadScene(w, name);
    };
  }
  void TearDown() override {
    KeyValueStore::SetCurrent(nullptr);
    fs::remove_all(assets);
  }

  void Open(const std::string& scene) {
    ASSERT_TRUE(world.LoadSceneNow(scene)) << scene;
    camera = Camera::Main();
    Frame();
  }

  SceneObject* Object(const char* name) const {
    SceneObject* o = world.FindIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
  Vec3 At(const char* name) const { return Object(name)->transform.Position(); }
  float Alpha(const char* dirt) const {
    return Object(dirt)->GetComponent<SpriteRenderer>()->color.a;
  }
  bool Active(const char* name) const { return Object(name)->ActiveInHierarchy(); }
  bool HintShown(const char* name) const { return Object(name)->GetChild(0)->ActiveInHierarchy(); }
  /// Whether the tool turns by itself within one round of its idle animation.
  bool Wiggling(const char* tool) {
    Transform& t = Object(tool)->transform;
    const float before = t.LocalEulerAngles().z;
    float turned = 0;
    for (int i = 0; i < 150; ++i) {
      Frame();
      turned = std::max(turned, std::abs(std::remainder(t.LocalEulerAngles().z - before, 360.0f)));
    }
    return turned > 1;
  }
  bool Draggable(const char* name) const {
    return Object(name)->GetComponent<Interactable>()->isAllowToDrag;
  }
  AudioSource& Loop() const { return *SoundManager::instance->loopSource; }

  // A finger on the object's middle, and moving it to world points.
  void PickUp(const char* name) { Down(OnScreen(At(name))); }
  void Carry(Vec3 to) { Move(OnScreen(to)); }
  void PutDown() {
    Input::PointerUp(Input::MousePosition());
    Frames(6);  // the drop resolution runs 0.05 s later
  }

  /// The wiping behaviour of a tool: on its wiping child, or on the tool itself.
  WipingTool* Wiper(const char* tool) const {
    return Object(tool)->GetComponentInChildren<WipingTool>();
  }
  /// `steps` contact steps of `tool` against `dirt`, the object in the finger moving
  /// `stepLength` units to the right before each.
  /// Moving contact steps of `tool` over `dirt`; `alsoTouching` is met first in each step (the
  /// floor under a broom).
  void Rub(const char* tool, const char* dirt, int steps, float stepLength,
           const char* alsoTouching = nullptr) {
    Collider* other = Object(dirt)->GetComponent<Collider>();
    Collider* floor = alsoTouching ? Object(alsoTouching)->GetComponent<Collider>() : nullptr;
    WipingTool* wiper = Wiper(tool);
    wiper->OnTriggerEnter(other);
    Transform& held = ItemMover::selectedItem->transform;
    for (int i = 0; i < steps && Active(dirt); ++i) {
      held.SetPosition(held.Position() + Vec3{stepLength, 0, 0});
      if (floor) wiper->OnTriggerStay(floor);
      wiper->OnTriggerStay(other);
    }
  }

  KeyValueStore store;
  fs::path assets;
  PhysicsWorld physics{world};
  AnimationSystem animation;
  LogCapture log;
};

constexpr const char* kClassroom = "3. Classroom Scene";
constexpr const char* kLockerRoom = "4. LockerRoom Scene";

TEST_F(CleaningTest, EachMovingRubFadesTheDirtUntilItIsGone) {
  // Single-precision alpha: a hundred rubs of 0.01 leave a trace, ten of 0.1 do not.
  struct Case {
    const char* tool;
    const char* dirt;
    int rubs;
  };
  const Case cases[] = {
      {"Broom", "Dust1", 101}, {"CobwebBrush", "Cobweb", 101}, {"Cloth", "Stain", 10}};
  Open(kClassroom);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    PickUp(c.tool);
    ASSERT_EQ(ItemMover::selectedItem.Get(), Object(c.tool));
    Rub(c.tool, c.dirt, c.rubs - 1, 0.2f);
    EXPECT_TRUE(Active(c.dirt));
    EXPECT_GT(Alpha(c.dirt), 0);
    EXPECT_TRUE(Loop().IsPlaying());
    EXPECT_EQ(Loop().clip.name, "scrub_loop");
    Rub(c.tool, c.dirt, 1, 0.2f);
    EXPECT_FALSE(Active(c.dirt));
    EXPECT_FALSE(Loop().IsPlaying());
    EXPECT_FALSE(GameManager::doOnce);
    PutDown();
    Wait(1.5f);  // a tool whose list is clean leaves first
  }
  // The broom has more dust to clean; the brush and the cloth are done.
  EXPECT_EQ(Object("Broom")->GetComponent<CleaningIndicatorScript>()->objectsToClean.size(), 1u);
  EXPECT_TRUE(
      Object("CobwebBrush")->GetComponent<CleaningIndicatorScript>()->objectsToClean.empty());
  EXPECT_TRUE(Object("Cloth")->GetComponent<StainRemoverScript>()->objectsToClean.empty());
}

TEST_F(CleaningTest, OnlyAHeldToolThatReallyMovesCleans) {
  struct Case {
    const char* what;
    const char* tool;
    const char* dirt;
    bool held;
    float stepLength;
    bool cleans;
    const char* alsoTouching = nullptr;
  };
  const Case cases[] = {
      {"broom held still", "Broom", "Dust1", true, 0, false},
      {"broom moving a little", "Broom", "Dust1", true, 0.001f, true},
      {"broom moving over dust on the floor", "Broom", "Dust1", true, 0.001f, true, "Floor"},
      {"broom lying there", "Broom", "Dust1", false, 0.2f, false},
      {"cloth moving less than a tenth", "Cloth", "Stain", true, 0.09f, false},
      {"cloth moving a tenth and a bit", "Cloth", "Stain", true, 0.11f, true},
      {"cloth lying there while the ball is dragged", "Cloth", "Stain", false, 0.2f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(kClassroom);
    PickUp(c.held ? c.tool : "Ball");
    ASSERT_NE(ItemMover::selectedItem.Get(), nullptr);
    Rub(c.tool, c.dirt, 5, c.stepLength, c.alsoTouching);
    EXPECT_EQ(Alpha(c.dirt) < 1, c.cleans);
    EXPECT_EQ(Loop().IsPlaying(), c.cleans);
    PutDown();
  }
}

TEST_F(CleaningTest, AFingerSweepsTheDustAwayWithTheBroom) {
  Open(kClassroom);
  EXPECT_TRUE(Wiggling("Broom"));
  EXPECT_FALSE(HintShown("Dust1"));
  // The broom's bristles over the first pile; held still, nothing happens.
  PickUp("Broom");
  EXPECT_TRUE(HintShown("Dust1"));
  EXPECT_TRUE(HintShown("Dust2"));
  EXPECT_FALSE(Wiggling("Broom"));
  const Vec3 rest = At("Broom");
  const Vec3 over{0, -2.6f, 0};
  for (int i = 1; i <= 10; ++i) Carry(rest + (over - rest) * (i / 10.0f));
  Frames(60);
  EXPECT_EQ(Alpha("Dust1"), 1);
  EXPECT_FALSE(Loop().IsPlaying());
  // Sweeping slowly to and fro until the pile is gone.
  int frames = 0;
  for (; frames < 600 && Active("Dust1"); ++frames) {
    const float phase = static_cast<float>(frames % 200) / 100.0f;
    Carry(over + Vec3{0.4f * (phase < 1 ? phase : 2 - phase) - 0.2f, 0, 0});
    if (frames == 20) {
      EXPECT_TRUE(Loop().IsPlaying());
    }
  }
  EXPECT_FALSE(Active("Dust1"));
  EXPECT_GE(frames, 101);
  EXPECT_FALSE(Loop().IsPlaying());
  EXPECT_EQ(ItemMover::selectedItem.Get(), Object("Broom"));  // more dust to go
  PutDown();
  EXPECT_FALSE(HintShown("Dust2"));
  EXPECT_TRUE(Wiggling("Broom"));
  EXPECT_FALSE(GameManager::doOnce);
}

TEST_F(CleaningTest, ACleanToolLeavesAndTheJobIsCounted) {
  Open(kClassroom);
  PickUp("Broom");
  Rub("Broom", "Dust1", 101, 0.2f);
  Rub("Broom", "Dust2", 101, 0.2f);
  // The drag ends at once and the tool cannot be taken while it leaves.
  EXPECT_EQ(ItemMover::selectedItem.Get(), nullptr);
  EXPECT_FALSE(Draggable("Broom"));
  EXPECT_FALSE(Object("Broom")->GetComponent<Animator>()->Enabled());
  EXPECT_TRUE(CameraController::stop);
  // To the middle of the view, then out to the right.
  const Vec3 view = camera->Owner()->transform.Position();
  const Vec3 middle{view.x, view.y, 0};
  float closest = 100;
  for (int i = 0; i < 70; ++i) {
    Frame();
    closest = std::min(closest, Vec3::Distance(At("Broom"), middle));
    if (At("Broom").x < 5) {
      EXPECT_EQ(store.GetInt("CleaningComplete"), 0);
    }
  }
  EXPECT_LT(closest, 0.02f);
  ExpectNear(At("Broom"), {20, view.y, 0});
  EXPECT_TRUE(Draggable("Broom"));
  EXPECT_FALSE(CameraController::stop);
  EXPECT_EQ(store.GetInt("CleaningComplete"), 1);
  // Taken up again, it has nothing left to point at and no reason to wiggle.
  auto* broom = Object("Broom")->GetComponent<CleaningIndicatorScript>();
  broom->ShowIndicator();
  EXPECT_FALSE(HintShown("Dust1"));
  broom->DonotShowIndicator();
  EXPECT_FALSE(Wiggling("Broom"));
}

TEST_F(CleaningTest, WhatAnEarlierVisitCleanedCountsTowardsTheToolsAndTheChore) {
  Open(kClassroom);
  // The room comes back from its save with most of its dirt gone: cleaned on an earlier visit.
  ClassroomScript::instance->cleaningTask = 4;  // broom, brush, cloth and the litter
  for (const char* clean : {"Dust1", "Cobweb", "Stain", "PaperBall"})
    Object(clean)->SetActive(false);
  PickUp("BananaPeel");
  const Vec3 from = At("BananaPeel"), bin = At("Opening");
  for (int i = 1; i <= 10 && ItemMover::selectedItem; ++i) Carry(from + (bin - from) * (i / 10.0f));
  Input::PointerUp(Input::MousePosition());
  Wait(1.2f);
  ASSERT_FALSE(Active("BananaPeel"));
  EXPECT_EQ(CleaningHandler::numberOfTrash, 0) << "the second piece completed the litter";
  EXPECT_EQ(store.GetInt("CleaningComplete"), 0) << "the broom's job is still open";
  PickUp("Broom");
  Rub("Broom", "Dust2", 101, 0.2f);
  EXPECT_EQ(ItemMover::selectedItem.Get(), nullptr) << "the last pile finishes the broom's job";
  Wait(1.2f);
  EXPECT_EQ(store.GetInt("CleaningComplete"), 1) << "every tool's job is done";
}

TEST_F(CleaningTest, LitterDraggedIntoTheBinDropsInBehindItsFront) {
  Open(kClassroom);
  const Vec3 bin = At("Opening");
  const int back = Object("TrashBin")->GetComponent<SpriteRenderer>()->sortingOrder;
  const int front = Object("Front")->GetComponent<SpriteRenderer>()->sortingOrder;
  for (const char* litter : {"PaperBall", "BananaPeel"}) {
    SCOPED_TRACE(litter);
    PickUp(litter);
    EXPECT_TRUE(log.Contains(litter));
    EXPECT_TRUE(HintShown("Opening"));
    EXPECT_FALSE(Wiggling(litter));
    const Vec3 from = At(litter);
    for (int i = 1; i <= 10 && ItemMover::selectedItem; ++i)
      Carry(from + (bin - from) * (i / 10.0f));
    for (int i = 0; i < 3 && ItemMover::selectedItem; ++i) Frame();
    // Out of the hand, towards the bin's opening.
    EXPECT_EQ(ItemMover::selectedItem.Get(), nullptr);
    EXPECT_FALSE(HintShown("Opening"));
    EXPECT_FALSE(Draggable(litter));
    // Shrunk above the opening, it is sorted in behind the bin's front...
    auto* look = Object(litter)->GetComponent<SpriteRenderer>();
    int frames = 0;
    for (;
         frames < 60 && (look->sortingLayerName != "Default_Layer" || look->sortingOrder >= front);
         ++frames)
      Frame();
    EXPECT_NEAR(frames, GameManager::gameSpeed / kFrame, 2);
    ExpectNear(At(litter), {bin.x, bin.y + 0.5f, 0}, 0.1f);
    EXPECT_NEAR(Object(litter)->transform.LocalScale().x, 0.5f, 1e-3f);
    for (auto* sprite : Object(litter)->GetComponentsInChildren<SpriteRenderer>(true)) {
      EXPECT_EQ(sprite->sortingLayerName, "Default_Layer");
      EXPECT_GT(sprite->sortingOrder, back);
      EXPECT_LT(sprite->sortingOrder, front);
    }
    // ...and drops into it.
    Wait(GameManager::gameSpeed);
    EXPECT_FALSE(Active(litter));
    const bool first = std::string(litter) == "PaperBall";
    EXPECT_EQ(CleaningHandler::numberOfTrash, first ? 1 : 0);
    EXPECT_EQ(store.GetInt("CleaningComplete"), first ? 0 : 1);
    Input::PointerUp(Input::MousePosition());
    Frames(6);
  }
}

TEST_F(CleaningTest, LitterThatTouchesTheBinWithoutBeingHeldStays) {
  Open(kClassroom);
  PickUp("Ball");
  Object("PaperBall")->transform.SetPosition(At("Opening"));
  Frames(30);
  EXPECT_TRUE(Active("PaperBall"));
  EXPECT_TRUE(Draggable("PaperBall"));
  ExpectNear(At("PaperBall"), At("Opening"));
  EXPECT_EQ(ItemMover::selectedItem.Get(), Object("Ball"));
  EXPECT_EQ(CleaningHandler::numberOfTrash, 0);
}

TEST_F(CleaningTest, AWipedLockerStainLightsUpOnlyInTheLockerRoom) {
  struct Case {
    const char* scene;
    const char* tool;
    const char* dirt;
    const char* locker;
    bool lightsUp;
  };
  const Case cases[] = {{kLockerRoom, "Cloth", "Stain", "Locker3", true},
                        {kLockerRoom, "Broom", "Dust", "Locker4", false},
                        {kClassroom, "Cloth", "Stain", "Locker2", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.locker);
    Open(c.scene);
    PickUp(c.tool);
    Rub(c.tool, c.dirt, 200, 0.2f);
    ASSERT_FALSE(Active(c.dirt));
    const Color light = Object(c.locker)->GetChild(2)->GetComponent<SpriteRenderer>()->color;
    EXPECT_EQ(light == Color::White(), c.lightsUp);
    EXPECT_EQ(store.GetInt(std::string(c.locker) + "Indicator"), c.lightsUp ? 1 : 0);
    PutDown();
  }
}

}  // namespace
}  // namespace cb::testing
