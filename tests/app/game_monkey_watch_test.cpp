// What the game shows the monkey, played in the game's own rooms the way the monkey plays it:
// the carries the cleaning tools' hints show clean what they point at, a carry to dirt beyond
// the screen takes the tool along as the room pans, and a swipe towards a mini-game the game
// says lies beyond the screen brings its entry into view.

#include "app/game_monkey_watch.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/camera_controller.h"
#include "core/item_mover.h"
#include "flow/flow_fixture.h"
#include "locations/cleaning_handler.h"
#include "locations/cleaning_tool.h"
#include "locations/location_script.h"
#include "locations/minigame_object_script.h"
#include "platform/monkey/burst_maker.h"
#include "platform/monkey/tap_targets.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/script/script_runner.h"

namespace cb::testing {
namespace {

class GameMonkeyWatchTest : public FlowFixture {
 protected:
  void TearDown() override {
    ItemMover::selectedItem = nullptr;
    CleaningHandler::numberOfTrash = 0;
    FlowFixture::TearDown();
  }

  /// The room opened on a first visit and played until it is in free play.
  void OpenRoom(const std::string& scene) {
    Open(scene);
    for (int frame = 0; frame < 60 * 15 && !LocationScript::current->IsInFreePlay(); ++frame)
      Frame();
    ASSERT_TRUE(LocationScript::current->IsInFreePlay());
    watch.Observe(world);
  }
  void LookAt(float x) {
    Transform& cam = Camera::Main()->Owner()->transform;
    cam.SetPosition({std::clamp(x, CameraController::instance->MinimumCameraX(),
                                CameraController::instance->MaximumCameraX()),
                     cam.Position().y, cam.Position().z});
    Frame();
  }
  float CameraX() const { return Camera::Main()->Owner()->transform.Position().x; }

  /// The hinted carry named `name` now; fails the test when the game shows none.
  HintedDrag Hint(const std::string& name) {
    std::vector<HintedDrag> hints = watch.HintedDrags(world);
    auto it = std::find_if(hints.begin(), hints.end(),
                           [&](const HintedDrag& h) { return h.name == name; });
    std::string shown;
    for (const HintedDrag& h : hints) shown += " [" + h.name + "]";
    EXPECT_NE(it, hints.end()) << name << " among" << shown;
    return it == hints.end() ? HintedDrag{} : *it;
  }
  /// Plays `lines` as the monkey plays a gesture, then lets the room settle a second.
  void Play(const std::string& lines) {
    std::string error;
    auto runner = ScriptRunner::FromText(lines, "gesture", &error);
    ASSERT_TRUE(runner) << error;
    runner->AfterFrame(world);
    for (int frame = 0; frame < 60 * 30 && runner->Status() == ScriptStatus::Running; ++frame) {
      Input::BeginFrame();
      runner->BeforeFrame(world);
      world.Tick(kFrame, false);
      runner->AfterFrame(world);
    }
    ASSERT_EQ(runner->Status(), ScriptStatus::Finished) << runner->Failure() << "\n" << lines;
    Wait(1);
  }
  void Copy(const std::string& hint) {
    Play(maker.Carry(Hint(hint), Screen::Width(), Screen::Height()));
  }
  float Alpha(const std::string& dirt) { return Get<SpriteRenderer>(dirt)->color.a; }
  /// The first object named `name` below `root`.
  static SceneObject* Below(SceneObject* root, const std::string& name) {
    for (int i = 0; root && i < root->ChildCount(); ++i) {
      SceneObject* child = root->GetChild(i);
      if (child->name == name) return child;
      if (SceneObject* found = Below(child, name)) return found;
    }
    return nullptr;
  }

  GameMonkeyWatch watch;
  BurstMaker maker{3};
};

TEST_F(GameMonkeyWatchTest, CopyingTheLockerRoomsHintsCleansWhatTheyPointAt) {
  OpenRoom("4. LockerRoom Scene");
  // The cloth and the first locker's stain together on screen: a carry wipes the stain off.
  LookAt(-4);
  const SceneObject* stain = Below(Object("Locker1"), "Stain1");
  ASSERT_NE(stain, nullptr);
  Copy("Cloth on Locker1/ClosedDoor/Stain1");
  EXPECT_FALSE(stain->ActiveInHierarchy());

  // The broom with the dust nearest to it: each carry takes the dust fainter, a few clear it.
  LookAt(20);
  Copy("Broom on Dust3");
  EXPECT_LT(Alpha("Dust3"), 0.6f);
  for (int carry = 0; carry < 4 && Active("Dust3"); ++carry) Copy("Broom on Dust3");
  EXPECT_FALSE(Active("Dust3"));

  // The juice box into the bin beside it.
  const int binned = CleaningTool::BinnedLitter();
  Copy("JuiceBox into TrashBin/Opening");
  EXPECT_EQ(CleaningTool::BinnedLitter(), binned + 1);
  std::vector<HintedDrag> left = watch.HintedDrags(world);
  EXPECT_TRUE(std::none_of(left.begin(), left.end(), [](const HintedDrag& h) {
    return h.name.starts_with("JuiceBox") || h.name.ends_with("Dust3") ||
           h.name.ends_with("Locker1/ClosedDoor/Stain1");
  })) << "the hints still point at what is clean";
}

TEST_F(GameMonkeyWatchTest, ACarryToDirtBeyondTheScreenTakesTheToolAlongAsTheRoomPans) {
  OpenRoom("4. LockerRoom Scene");
  LookAt(20);
  const float cameraBefore = CameraX();
  const float broomBefore = Object("Broom")->transform.Position().x;
  HintedDrag hint = Hint("Broom on Dust1");
  ASSERT_LT(hint.to.x, 0) << "the first dust lies beyond the left of the screen";
  Play(maker.Carry(hint, Screen::Width(), Screen::Height()));
  EXPECT_LT(CameraX(), cameraBefore - 2);
  EXPECT_LT(Object("Broom")->transform.Position().x, broomBefore - 8);
  EXPECT_EQ(ItemMover::selectedItem.Get(), nullptr);
}

TEST_F(GameMonkeyWatchTest, ASwipeTowardsTheGardenBringsItsEntryIntoView) {
  OpenRoom("6. Playground Scene");
  LookAt(-20);
  const SceneObject* entry = nullptr;
  for (const MinigameObjectScript* e : world.FindObjectsOfType<MinigameObjectScript>())
    if (e->objectPopUp && e->objectPopUp->name == "PlantingPopUp") entry = e->Owner();
  ASSERT_NE(entry, nullptr);
  auto inView = [&] {
    std::vector<TapTarget> targets = FindTapTargets(world);
    return std::any_of(targets.begin(), targets.end(),
                       [&](const TapTarget& t) { return t.object == entry; });
  };
  for (int swipe = 0; swipe < 6 && !inView(); ++swipe) {
    std::vector<Vec2> beyond = watch.Sights(world);
    std::erase_if(beyond, [](Vec2 p) { return p.x < float(Screen::Width()); });
    ASSERT_FALSE(beyond.empty()) << "nothing beyond the right is pointed at";
    Play(maker.Swipe(FindTapTargets(world), beyond.front(), Screen::Width(), Screen::Height()));
  }
  EXPECT_TRUE(inView());
}

}  // namespace
}  // namespace cb::testing
