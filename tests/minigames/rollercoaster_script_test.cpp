// The rollercoaster, opened from its entry in a small playground and played with the finger
// frame by frame: riders carried to the car, rides to their end, the counter, the arrow and the
// way back.

#include "minigames/rollercoaster_script.h"

#include <cmath>

#include "core/camera_controller.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "playground_room.h"

namespace cb::testing {
namespace {

/// Boarding (three tweens), the ride (its animation) and a little slack.
constexpr float kBoarding = 3 * 0.5f + 0.1f;
constexpr float kRide = 8.6f;

class Rollercoaster : public PlaygroundRoom {
 protected:
  /// The template's rides before the entry is tapped (the clone copies them).
  void OpenRide(int playCount = 3, int maxRides = 3) {
    Open("PlaygroundGames");
    auto* configured = Object("RollerCoasterObject")->GetComponent<RollercoasterScript>();
    configured->playCount = playCount;
    configured->maxRides = maxRides;
    TapEntry("rollerCoaster");
    ASSERT_NE(Ride(), nullptr);
    EXPECT_EQ(Said(), "say_put_the_rider_in_the_car") << "the start pop-up says what to do";
    TapButton(*StartButton());
    Wait(0.6f);
  }
  /// The clone, the one active object of the template's name.
  RollercoasterScript* Ride() const {
    SceneObject* open = world.Find("RollerCoasterObject");
    return open ? open->GetComponent<RollercoasterScript>() : nullptr;
  }
  Button* StartButton() const {
    for (Button* b : world.Find("RollerCoasterObject")->GetComponentsInChildren<Button>(true))
      if (b->Owner()->name == "StartButton") return b;
    return nullptr;
  }
  SceneObject& Car() const { return *Ride()->car; }
  SceneObject& Rider(int i) const { return *Ride()->myCharacter[static_cast<std::size_t>(i)]; }
  int Colour(int rider) const { return std::stoi(Rider(rider).GetChild(0)->name); }
  int MatchingRider() const {
    for (int i = 0; i < 4; ++i)
      if (std::to_string(Colour(i)) == Car().name) return i;
    ADD_FAILURE() << "no rider for car " << Car().name;
    return 0;
  }
  int OtherRider() const { return (MatchingRider() + 1) % 4; }
  /// The rider carried onto the car (released where it boards or not).
  void CarryToCar(int rider) {
    Down(At(Rider(rider)));
    MoveAlong(At(Car()), 8);
    Up();
  }
  void RideOnce() {
    CarryToCar(MatchingRider());
    Wait(kBoarding + kRide);
  }
  std::string Counter() const {
    return Object("RideCounter")->GetChild(0)->GetComponent<Text>()->text;
  }
  bool CounterShown() const { return Object("RideCounter")->ActiveSelf(); }
  Button& Arrow() const { return *Object("RideArrow")->GetComponent<Button>(); }
  bool ArrowOffered() const {
    return Arrow().interactable && Arrow().Owner()->transform.LocalScale().x > 0.99f;
  }
  int Order(const SceneObject& o) const { return o.GetComponent<SpriteRenderer>()->sortingOrder; }
  std::string Layer(const SceneObject& o) const {
    return o.GetComponent<SpriteRenderer>()->sortingLayerName;
  }
};

TEST_F(Rollercoaster, ARiderOfAnotherColourCrossesTheCarAndFallsToTheGroundWhereItIsLetGo) {
  OpenRide();
  EXPECT_EQ(Counter(), "0 / 3");
  EXPECT_TRUE(CounterShown());
  EXPECT_FALSE(ArrowOffered()) << "a first play ends by its rides";
  const int other = OtherRider();
  SceneObject& rider = Rider(other);
  const float groundY = Ride()->ground->transform.Position().y;
  Down(At(rider));
  EXPECT_EQ(TimesPlayed("pop"), 2) << "the entry's tap and the pick-up";
  EXPECT_EQ(Layer(rider), "Drag_Layer");
  EXPECT_TRUE(Object("RideHint")->ActiveSelf()) << "the hint points at the car";
  MoveAlong(At(Car()), 8);
  MoveAlong({-4.5f, 47.5f, 0}, 8);
  EXPECT_EQ(rider.transform.Parent(), &Ride()->Owner()->transform) << "it did not board";
  Up();
  EXPECT_FALSE(Object("RideHint")->ActiveSelf());
  Wait(0.6f);
  EXPECT_NEAR(At(rider).x, -4.5f, 1e-3f);
  EXPECT_NEAR(At(rider).y, groundY, 1e-3f);
  EXPECT_EQ(Layer(rider), "Default_Layer");
  EXPECT_FALSE(Car().GetComponent<Animator>()->Enabled());
  // Touches are open again: it can be carried on.
  Down(At(rider));
  MoveAlong({-2, 46, 0}, 8);
  EXPECT_NEAR(At(rider).x, -2, 1e-3f);
  Up();
}

TEST_F(Rollercoaster, TheMatchingRiderSitsInTheCarForTheWholeRideAndTouchesWaitUntilItEnds) {
  OpenRide();
  const int matching = MatchingRider();
  SceneObject& rider = Rider(matching);
  const Vec3 home = At(rider);
  const Vec3 start = At(Car());
  CarryToCar(matching);
  Wait(kBoarding);
  EXPECT_EQ(rider.transform.Parent(), &Car().transform);
  EXPECT_NEAR(rider.transform.LossyScale().x, 0.35f, 1e-3f);
  EXPECT_EQ(Order(rider), 7);
  EXPECT_EQ(Order(*rider.GetChild(0)), 8);
  EXPECT_LT(Order(rider), Order(Car())) << "the car's front hides the rider's legs";
  EXPECT_EQ(Loop(), "rumble_loop");
  EXPECT_TRUE(Car().GetComponent<Animator>()->Enabled());
  // Halfway round: the car has left the start and the rider is still in its seat.
  Wait(kRide / 2);
  EXPECT_GT(Vec3::Distance(At(Car()), start), 2);
  EXPECT_NEAR(Vec3::Distance(At(rider), At(*Car().GetChild(0))), 0, 1e-3f);
  SceneObject& other = Rider(OtherRider());
  const Vec3 otherAt = At(other);
  Down(otherAt);
  MoveAlong({0, 47, 0}, 8);
  Up();
  EXPECT_EQ(At(other), otherAt) << "touches are ignored during a ride";
  EXPECT_EQ(TimesPlayed("pop"), 2);
  Wait(kRide / 2 + 0.1f);
  EXPECT_EQ(rider.transform.Parent(), &Ride()->Owner()->transform);
  EXPECT_NEAR(Vec3::Distance(At(rider), home), 0, 1e-3f);
  EXPECT_NEAR(rider.transform.LocalScale().x, 0.65f, 1e-4f);
  EXPECT_EQ(Order(rider), 20);
  EXPECT_EQ(Order(*rider.GetChild(0)), 21);
  EXPECT_EQ(Loop(), "");
  EXPECT_EQ(TimesPlayed("chime"), 1);
  EXPECT_NEAR(Vec3::Distance(At(Car()), start), 0, 1e-3f) << "the next car waits at the start";
  EXPECT_FALSE(Car().GetComponent<Animator>()->Enabled());
  EXPECT_EQ(Counter(), "1 / 3");
  // The next car takes a rider again.
  CarryToCar(MatchingRider());
  Wait(kBoarding);
  EXPECT_TRUE(Car().GetComponent<Animator>()->Enabled());
}

struct CounterCase {
  const char* name;
  int playCount, maxRides;
  bool taskDone;
  int rides;
  const char* counter;
  bool counterShown, arrowOffered;
  int fanfares;
};

void PrintTo(const CounterCase& c, std::ostream* out) { *out << c.name; }

class RideCounter : public Rollercoaster, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(RideCounter, CountsTheRidesAndEndsAFirstPlayOnlyAtPlayCount) {
  const CounterCase& c = GetParam();
  if (c.taskDone) {
    store.SetInt("GamesRollerCoasterTask", 1);
    store.SetInt("RollerCoasterObject", 1);
  }
  OpenRide(c.playCount, c.maxRides);
  for (int i = 0; i < c.rides; ++i) RideOnce();
  Wait(1 + 0.6f);
  EXPECT_EQ(Counter(), c.counter);
  EXPECT_EQ(CounterShown(), c.counterShown);
  EXPECT_EQ(ArrowOffered(), c.arrowOffered);
  EXPECT_EQ(TimesPlayed("fanfare"), c.fanfares);
  EXPECT_EQ(store.GetInt("GamesRollerCoasterTask"), c.taskDone ? 1 : 0) << "only the exit ticks";
  // Riding goes on whatever the count.
  RideOnce();
  EXPECT_EQ(TimesPlayed("chime"), c.rides + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rollercoaster, RideCounter,
    ::testing::Values(
        CounterCase{"BeforePlayCount", 3, 3, false, 2, "2 / 3", true, false, 0},
        CounterCase{"AtPlayCount", 3, 3, false, 3, "3 / 3", false, true, 1},
        CounterCase{"PastMaxRidesTheTextStays", 4, 2, false, 3, "2 / 2", true, false, 0},
        CounterCase{"AfterTheTaskABareCountWithoutEnd", 3, 3, true, 4, "4", true, true, 0}),
    [](const auto& test) { return std::string(test.param.name); });

struct LeaveCase {
  const char* name;
  /// Seconds into the ride when the arrow is pressed; < 0 while a rider is held, 0 at rest.
  float intoRide;
};

void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }

class LeavingTheRide : public Rollercoaster, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheRide, AtAnyTimeOnceTheArrowShowsGivesTheRoomBackAndTicksTheTaskOnce) {
  OpenRide(1, 3);
  RideOnce();
  Wait(1.6f);
  ASSERT_TRUE(ArrowOffered());
  EXPECT_EQ(RadioVolume(), 0) << "the room is silent while the ride is open";
  if (GetParam().intoRide > 0) {
    CarryToCar(MatchingRider());
    Wait(kBoarding + GetParam().intoRide);
  } else if (GetParam().intoRide < 0) {
    Down(At(Rider(OtherRider())));
  }
  // The arrow is a button of the room, pressed by a second finger while the first holds on.
  Arrow().Click();
  Wait(0.5f + 0.8f + 1.5f + 0.8f);
  if (GetParam().intoRide < 0) Up();
  Wait(1);
  EXPECT_EQ(Ride(), nullptr);
  EXPECT_EQ(store.GetInt("RollerCoasterObject"), 1);
  EXPECT_EQ(store.GetInt("GamesRollerCoasterTask"), 1);
  EXPECT_EQ(Loop(), "");
  EXPECT_EQ(RadioVolume(), 1);
  EXPECT_FALSE(RoomBlocked());
  EXPECT_FALSE(CameraController::stop);
  EXPECT_FALSE(Object("RideCounter")->ActiveSelf());
  EXPECT_FALSE(Object("RideHint")->ActiveSelf());
  EXPECT_EQ(camera->Owner()->transform.Position().y, 0);
  // The arrow stays in the room; the ride that is gone no longer answers it.
  const int clicks = TimesPlayed("click");
  Arrow().Click();
  Frame();
  EXPECT_EQ(TimesPlayed("click"), clicks);

  // A later visit's play offers the arrow from the start, and counts without an end.
  Open("PlaygroundGames");
  TapEntry("rollerCoaster");
  TapButton(*StartButton());
  Wait(0.6f);
  EXPECT_TRUE(ArrowOffered());
  EXPECT_EQ(Counter(), "0");
  TapButton(Arrow());
  Wait(0.5f + 0.8f + 1.5f + 0.8f + 0.2f);
  EXPECT_EQ(Ride(), nullptr);
  EXPECT_EQ(store.GetInt("GamesRollerCoasterTask"), 1);
}

INSTANTIATE_TEST_SUITE_P(Rollercoaster, LeavingTheRide,
                         ::testing::Values(LeaveCase{"AtRest", 0}, LeaveCase{"MidRide", 3},
                                           LeaveCase{"WithARiderHeld", -1}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace cb::testing
