// The slide in the real playground: the colour pop-up with its first-time scroll through, a
// rider sliding down and waving a flag of the chosen colour, and the chore done on the first
// ride only.

#include <gtest/gtest.h>

#include <string>

#include "locations/playground_fixture.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/scrollbar.h"
#include "sandbox/slide_handler.h"
#include "sandbox/slide_script.h"

namespace cb::testing {
namespace {

class Slide : public Playground {
 protected:
  void SetUp() override {
    Playground::SetUp();
    OpenInFreePlay();
  }
  /// A finger's tap high on the slide (above a rider at its foot), where the camera shows it.
  void TapSlide() { TapWorld({Object("Slide")->transform.Position().x, 0, 0}); }
  bool ColoursInteractable() const {
    for (int i = 0; i < 6; ++i)
      if (!Get<Button>("Colour" + std::to_string(i))->interactable) return false;
    return true;
  }
  bool SlideTappable() const { return Get<Collider>("Slide")->Enabled(); }
  bool AreaOpen() const { return Get<Collider>("SlideArea")->Enabled(); }
  float ScrollValue() const {
    return Object("SlideColours")->GetChild(2)->GetComponent<Scrollbar>()->value;
  }
  /// The child drops `rider` on the top of the slide.
  void Ride(const std::string& rider) {
    SceneObject* character = Object(rider);
    character->transform.SetParent(nullptr);
    character->transform.SetPosition(Object("SlideTopPoint")->transform.Position());
    character->GetComponent<Interactable>()->InteractedWith();
  }
  SpriteRenderer* Flag(const std::string& rider) const {
    return Object(rider)
        ->FindChild("SpriteMeshes/RightArm_2/RightArm_3/RightHand/Flag")
        ->GetComponent<SpriteRenderer>();
  }
};

TEST_F(Slide, TheFirstTapScrollsTheColoursThroughInTenStepsBeforeTheyCanBeChosen) {
  TapSlide();
  EXPECT_TRUE(Active("SlidePopUp"));
  EXPECT_FALSE(Active("SlideIndicator"));
  EXPECT_TRUE(RoomBlocked());
  EXPECT_FALSE(ColoursInteractable());
  // A second tap meanwhile starts nothing more.
  TapSlide();
  float last = ScrollValue();
  int steps = 0;
  for (int frame = 0; frame < 120 && !ColoursInteractable(); ++frame) {
    Frame();
    if (ScrollValue() < last - 0.05f) ++steps;
    last = ScrollValue();
  }
  EXPECT_EQ(steps, 9) << "the tenth step ends at the start again";
  EXPECT_TRUE(ColoursInteractable());
  EXPECT_FLOAT_EQ(ScrollValue(), 1);
  EXPECT_FALSE(RoomBlocked()) << "one block, one restore";
  EXPECT_FALSE(SlideTappable());
  EXPECT_TRUE(AreaOpen());
}

TEST_F(Slide, OnceTheChoreIsDoneATapOpensTheColoursAtOnce) {
  store.SetInt("SlideTask", 1);
  OpenInFreePlay();
  TapSlide();
  EXPECT_TRUE(ColoursInteractable());
  EXPECT_FALSE(RoomBlocked());
  EXPECT_TRUE(AreaOpen());
  EXPECT_FALSE(CameraController::stop) << "released";
}

struct RideCase {
  const char* name;
  int colour;  ///< -1: none chosen
};

void PrintTo(const RideCase& c, std::ostream* out) { *out << c.name; }

class SlideRide : public Slide, public ::testing::WithParamInterface<RideCase> {};

TEST_P(SlideRide, TheRiderSlidesDownAndWavesAFlagOfTheChosenColour) {
  // A ride after the first: no tick holds the room afterwards.
  store.SetInt("SlideTask", 1);
  store.SetInt("SlideArea", 1);
  OpenInFreePlay();
  TapSlide();
  if (GetParam().colour >= 0) {
    // The child scrolls the list to the colour: the first three show at the top.
    Object("SlideColours")
        ->GetChild(2)
        ->GetComponent<Scrollbar>()
        ->SetValue(GetParam().colour < 3 ? 1.0f : 0.0f);
    Frame();
    Tap("Colour" + std::to_string(GetParam().colour));
  }
  const int shown = std::max(GetParam().colour, 0);
  EXPECT_EQ(Get<SpriteRenderer>("Slide")->sprite.name, "SlideColour" + std::to_string(shown));
  Ride("Kofi");
  Wait(0.5f);
  EXPECT_FALSE(Active("SlidePopUp"));
  EXPECT_FALSE(Get<Interactable>("Kofi")->isAllowToDrag);
  EXPECT_FALSE(Get<Button>("SettingButton")->interactable);
  Wait(1);
  EXPECT_NEAR(Object("Kofi")->transform.Position().y, Object("Slide")->transform.Position().y,
              1e-3f);
  EXPECT_EQ(Flag("Kofi")->sprite.name, "SlideFlag" + std::to_string(shown));
  EXPECT_FLOAT_EQ(Flag("Kofi")->color.a, 1);
  EXPECT_EQ(GameManager::slideNumber, 0) << "the next ride starts from the first colour";
  Wait(1.1f);
  EXPECT_FLOAT_EQ(Flag("Kofi")->color.a, 0);
  EXPECT_TRUE(Get<Interactable>("Kofi")->isAllowToDrag);
  EXPECT_TRUE(Get<Button>("SettingButton")->interactable);
  EXPECT_TRUE(SlideTappable());
  EXPECT_FALSE(AreaOpen());
}

INSTANTIATE_TEST_SUITE_P(Playground, SlideRide,
                         ::testing::Values(RideCase{"NoColourChosen", -1}, RideCase{"Blue", 1},
                                           RideCase{"Purple", 5}),
                         [](const auto& ride) { return std::string(ride.param.name); });

TEST_F(Slide, OnlyTheFirstRideDoesTheChoreAndTicksTheTask) {
  TapSlide();
  Wait(1.5f);
  Ride("Ava");
  Wait(2.6f);
  EXPECT_EQ(Read("SlideArea"), 1);
  EXPECT_EQ(Read("SlideTask"), 1);
  EXPECT_TRUE(Active("CheckList")) << "the tick is shown";
  CloseTick();
  EXPECT_FALSE(Active("CheckList"));
  EXPECT_FALSE(Active("SlideIndicator"));
  // Another ride, no scroll through and no tick.
  TapSlide();
  EXPECT_TRUE(ColoursInteractable());
  Ride("Mei");
  Wait(3);
  EXPECT_FALSE(Active("CheckList"));
  EXPECT_TRUE(Script().IsInFreePlay());
}

}  // namespace
}  // namespace cb::testing
