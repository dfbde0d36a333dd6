// The playground's controller in the real playground: the sand task that points with the
// shovel's wiggle instead of an indicator, the arrow hints a mini-game sends away, and the
// camera's panning while the rollercoaster is open.

#include "locations/playground_script.h"

#include <gtest/gtest.h>

#include "locations/playground_fixture.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"

namespace cb::testing {
namespace {

TEST_F(Playground, TheSandIndicatorNeverShowsEvenOnAFreshInstallation) {
  Open(kPlayground);
  EXPECT_EQ(Read("SandIndicator"), 1) << "written as the scene starts";
  Wait(kPlaygroundLanded);
  EXPECT_EQ(IndicatorsShown(), (std::vector<bool>{true, false, true}));
  // A tick's close brings the indicators back by their flags: still not the sand's.
  Script().ShowNextIndicator(PlaygroundScript::kSlideTask);
  CloseTick();
  EXPECT_EQ(IndicatorsShown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Read("SlideTask"), 1);
}

/// A shovel with a wiggle, as the sandbox brings one, wiggling or not.
SceneObject* AddShovel(World& world, PlaygroundScript& script, bool wiggling) {
  SceneObject* shovel = world.CreateObject("TestShovel");
  shovel->AddComponent<Animator>()->SetEnabled(wiggling);
  script.shovel = shovel;
  return shovel;
}

struct ShovelCase {
  const char* name;
  std::vector<std::string> done;
  bool wiggles;
};

void PrintTo(const ShovelCase& c, std::ostream* out) { *out << c.name; }

class ShovelHint : public Playground, public ::testing::WithParamInterface<ShovelCase> {};

TEST_P(ShovelHint, WigglesAfterTheChecklistLandsOnlyWhileTheSandTaskIsOpen) {
  for (const auto& task : GetParam().done) store.SetInt(task, 1);
  Open(kPlayground);
  // It starts the other way, so that only the controller can set it right.
  Animator* wiggle = AddShovel(world, Script(), !GetParam().wiggles)->GetComponent<Animator>();
  Wait(kPlaygroundLanded);
  EXPECT_EQ(wiggle->Enabled(), GetParam().wiggles);
}

INSTANTIATE_TEST_SUITE_P(
    Playground, ShovelHint,
    ::testing::Values(ShovelCase{"FreshInstallation", {}, true},
                      ShovelCase{"SlideDone", {"SlideTask"}, true},
                      ShovelCase{"SandDone", {"SandTask"}, false},
                      ShovelCase{
                          "EverythingDone", {"SlideTask", "SandTask", "RollerCoasterTask"}, false}),
    [](const auto& shovelCase) { return std::string(shovelCase.param.name); });

TEST_F(Playground, TheSandTaskDoneStopsTheWiggleForTheRestOfTheVisit) {
  OpenInFreePlay();
  Animator* wiggle = AddShovel(world, Script(), true)->GetComponent<Animator>();
  Script().ShowNextIndicator(PlaygroundScript::kSandTask);
  EXPECT_FALSE(wiggle->Enabled());
  CloseTick();
  EXPECT_FALSE(wiggle->Enabled());
  EXPECT_EQ(Read("SandTask"), 1);
}

TEST_F(Playground, AMiniGameOpeningSendsTheArrowHintsAwayEvenOnesAboutToShow) {
  OpenInFreePlay();
  Script().CharacterButtonPressed();
  Wait(1);
  EXPECT_TRUE(Active("LeftArrow") || Active("RightArrow"));
  Script().DisableLeftAndRightButton();
  EXPECT_FALSE(Active("LeftArrow"));
  EXPECT_FALSE(Active("RightArrow"));
  // Asked for and sent away before they show: they never show.
  Script().CharacterButtonPressed();
  Wait(0.3f);
  EXPECT_TRUE(Script().CallMethod("DisableLeftAndRightButton")) << "entries call it by name";
  Wait(1);
  EXPECT_FALSE(Active("LeftArrow"));
  EXPECT_FALSE(Active("RightArrow"));
  EXPECT_TRUE(Script().IsInFreePlay()) << "the start and the ticks are not the arrows' routines";
}

TEST_F(Playground, AMiniGameEntryOpensItsGameAtOnceWithoutAPlayPopUp) {
  OpenInFreePlay();
  TapWorld(Object("rollerCoaster")->GetComponent<Collider>()->WorldBounds().Center());
  EXPECT_EQ(IndicatorsShown(), std::vector<bool>(3, false));
  EXPECT_TRUE(RoomBlocked());
  Wait(3);
  EXPECT_EQ(GameManager::minigameName, "RollerCoasterObject");
  EXPECT_EQ(CountNamed("RollerCoasterObject"), 2) << "the template and its open clone";
}

TEST_F(Playground, TheOpenRidePansOverItsWholeTrackAndNoFurtherThenTheRoomIsWholeAgain) {
  // A finger swiping across the screen from right to left (`leftwards`) or back, a few times.
  auto swipe = [this](bool leftwards) {
    const Vec2 from = leftwards ? Vec2{1200, 400} : Vec2{80, 400};
    const Vec2 to = leftwards ? Vec2{80, 400} : Vec2{1200, 400};
    for (int i = 0; i < 3; ++i) {
      Input::PointerDown(from);
      Frame();
      Input::PointerMove(to);
      Frame();
      Input::PointerUp(to);
      Frame();
    }
  };
  OpenInFreePlay();
  const CameraController& panning = *CameraController::instance;
  const float roomLeft = panning.MinimumCameraX(), roomRight = panning.MaximumCameraX();
  TapWorld(Object("rollerCoaster")->GetComponent<Collider>()->WorldBounds().Center());
  Wait(3.5f);
  SceneObject* ride = world.Find("RollerCoasterObject");
  ASSERT_NE(ride, nullptr);
  for (Button* b : ride->GetComponentsInChildren<Button>(true))
    if (b->Owner()->name == "StartButton") b->Click();
  Wait(1);
  Transform& view = Camera::Main()->Owner()->transform;
  const float halfView = Camera::Main()->orthographicSize * 1280 / 720;
  Bounds sky;
  for (int i = 0; i < ride->ChildCount(); ++i)
    if (ride->GetChild(i)->name == "Sky")
      sky = ride->GetChild(i)->GetComponent<SpriteRenderer>()->WorldBounds();
  ASSERT_GT(sky.Size().x, 2 * halfView) << "a ride wider than the screen";
  swipe(true);
  EXPECT_NEAR(view.Position().x, sky.max.x - halfView, 1e-3) << "the end of the track in view";
  swipe(false);
  EXPECT_NEAR(view.Position().x, sky.min.x + halfView, 1e-3) << "the station in view";
  EXPECT_NEAR(view.Position().y, ride->transform.Position().y, 1e-3);
  Get<Button>("RideArrow")->Click();
  Wait(4);
  ASSERT_EQ(world.Find("RollerCoasterObject"), nullptr);
  EXPECT_FLOAT_EQ(panning.MinimumCameraX(), roomLeft);
  EXPECT_FLOAT_EQ(panning.MaximumCameraX(), roomRight);
  CloseTick();
  swipe(true);
  EXPECT_NEAR(view.Position().x, roomRight, 1e-3) << "the room pans to its own far end";
}

}  // namespace
}  // namespace cb::testing
