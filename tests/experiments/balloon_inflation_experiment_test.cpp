// The balloon experiment, opened from a laboratory bench the way the room's entry opens it, on
// the real BalloonExperiment prefab (its animations included), and played with the pointer frame
// by frame.

#include "experiments/balloon_inflation_experiment.h"

#include <cmath>

#include "experiments/laboratory_bench.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"

namespace cb::testing {
namespace {

// Plays the balloon experiment from the first tap on the lid to the inflated balloon. Small steps
// such as PourWater or CloseAndWarm each do one action and then wait until the next tool is ready,
// so they only work in the order in which UpToTheBalloon calls them. The tests join these steps
// into a full run, as a first play and as a replay, and into runs that tap too early, drop the
// balloon beside the neck or leave by the back button. State is read from the opened copy of the
// prefab and from the store.
class Balloon : public LaboratoryBench<BalloonInflationExperiment> {
 protected:
  Balloon() : LaboratoryBench("BalloonExperiment") {}

  BalloonInflationExperiment& B() const { return Script(); }
  SceneObject& Bottle() const { return *B().bottle; }
  // The bottle's children are used by index: 0 is the neck where things are dropped, 1 the water
  // level, and 2 the object that takes the water's place after warming.
  SceneObject& Neck() const { return *Bottle().GetChild(0); }
  SceneObject& Lid() const { return *B().bottleLid; }
  static Vec3 Centre(const SceneObject& object) {
    return object.GetComponent<Collider>()->WorldBounds().Center();
  }
  static bool AnimatorOn(const SceneObject& object) {
    return object.GetComponent<Animator>()->Enabled();
  }
  static float Alpha(const SceneObject& object) {
    return object.GetComponent<SpriteRenderer>()->color.a;
  }
  /// The tool has come in to x and waits for the child.
  static bool WaitsAt(const SceneObject& tool, float x) {
    // Both parts are needed: the position alone would not tell whether the tool has begun to
    // wiggle and can be taken.
    return std::abs(tool.transform.Position().x - x) < 1e-3f && AnimatorOn(tool);
  }
  /// A finger takes `tool` at the middle of its hit box and carries it to `to`.
  void Carry(const SceneObject& tool, Vec3 to) {
    const Vec3 from = Centre(tool);
    Down(from);
    // Starts at i = 1 because the finger is already down at `from`; the twelfth step is exactly
    // `to`, so the release adds no further movement.
    for (int i = 1; i <= 12; ++i) Move(Vec3::Lerp(from, to, static_cast<float>(i) / 12));
    Up(to);
  }
  template <class Done>
  void Until(Done done, const char* what, float seconds = 8) {
    // A failed ASSERT leaves only this helper, not the calling test, so after a timeout the later
    // steps still run and may fail as well. The first message is the one to read.
    ASSERT_TRUE(WaitUntil(done, seconds)) << what;
  }

  // The steps as a child does them, each waiting until the next tool is there.
  void Begin() {
    Open();
    Until([this] { return AnimatorOn(Lid()); }, "the lid wiggles");
  }
  void OpenLid(SceneObject& next) {
    Tap(Centre(Lid()));
    // The tool to wait for is passed in because the lid is opened twice: the funnel follows the
    // first time, the balloon the second.
    Until([&next] { return WaitsAt(next, -2.4f); }, next.name.c_str());
  }
  void PutFunnelOn() {
    Carry(*B().funnel, Centre(Neck()));
    Until([this] { return WaitsAt(*B().waterBowl, -2.4f); }, "the water");
  }
  void PourWater() {
    Carry(*B().waterBowl, Centre(*B().funnelCollider));
    Until([this] { return WaitsAt(*B().yeast, -2.4f); }, "the yeast");
  }
  void PourYeast() {
    Carry(*B().yeast, Centre(*B().funnelCollider));
    Until([this] { return AnimatorOn(*B().spoon); }, "the spoon");
  }
  void AddSugar() {
    // The spoon makes two trips, first to the sugar and then, once it wiggles again, to the
    // funnel. Carrying it on before that would try to move a spoon that is not yet ready.
    Carry(*B().spoon, Centre(*B().sugar->GetChild(2)));
    Until([this] { return AnimatorOn(*B().spoon); }, "a full spoon");
    Carry(*B().spoon, Centre(*B().funnelCollider));
    Until([this] { return AnimatorOn(*B().funnel); }, "the funnel to take away");
  }
  void TakeFunnelAway() {
    Tap(Centre(*B().funnel));
    Until([this] { return AnimatorOn(Lid()); }, "the lid to close");
  }
  void CloseAndWarm() {
    Carry(Lid(), Centre(Neck()));
    Until([this] { return Alpha(*B().tapToShakeText) == 1; }, "warmed", 10);
    Frame();
  }
  void Shake() {
    Tap(Bottle().transform.Position());
    // Long enough for the bottle to come to rest. A tap while it still rocks does not count, so a
    // shorter wait would lose shakes.
    Wait(1.3f);
  }
  void PutBalloonOn() { Carry(*B().balloon, Centre(Neck())); }
  void UpToTheBalloon() {
    Begin();
    OpenLid(*B().funnel);
    PutFunnelOn();
    PourWater();
    PourYeast();
    AddSugar();
    TakeFunnelAway();
    CloseAndWarm();
    for (int i = 0; i < 5; ++i) Shake();
    Until([this] { return AnimatorOn(Lid()); }, "the lid to open again");
    OpenLid(*B().balloon);
  }
};

/// A first play, and a replay (the experiment was finished before).
class BalloonRun : public Balloon, public ::testing::WithParamInterface<bool> {};

TEST_P(BalloonRun, TheBottleFilledWarmedAndShakenBlowsUpTheBalloonAndEndsTheExperiment) {
  const bool replay = GetParam();
  // Stored before the experiment is opened; this entry alone turns the run into a replay, in which
  // the back button stays usable until the balloon is on.
  if (replay) store.SetInt("BalloonExperiment", 1);
  Begin();
  EXPECT_TRUE(Said("say_balloon_that_blows_itself_up"));
  EXPECT_EQ(Alpha(*B().tapToOpenText), 1);
  EXPECT_EQ(BackButton()->interactable, replay);

  OpenLid(*B().funnel);
  EXPECT_TRUE(Played("lid_pop"));
  EXPECT_EQ(Alpha(*B().tapToOpenText), 0);
  EXPECT_EQ(Lid().Parent(), Clone()) << "off the bottle, on the table";
  PutFunnelOn();
  EXPECT_TRUE(Said("say_tap_the_lid")) << "once the title has been said";
  EXPECT_NEAR((B().funnel->transform.Position() - B().funnelArea->transform.Position()).Length(), 0,
              1e-4f);

  // The water goes in in steps of 0.05 every 0.1 s and stops at exactly 1.7.
  Carry(*B().waterBowl, Centre(*B().funnelCollider));
  SpriteRenderer& level = *Bottle().GetChild(1)->GetComponent<SpriteRenderer>();
  int steps = 0;
  float height = level.size.y;
  ASSERT_TRUE(WaitUntil(
      [&] {
        // Counts changes between two looks at the level. The steps are 0.1 s apart, so no two of
        // them fall into the same look.
        if (level.size.y != height) ++steps;
        height = level.size.y;
        return height >= 1.7f;
      },
      6));
  EXPECT_EQ(steps, 35);
  EXPECT_EQ(level.size, (Vec2{1.15f, 1.7f}));
  EXPECT_TRUE(Played("chime"));
  Until([this] { return WaitsAt(*B().yeast, -2.4f); }, "the yeast");
  // Checked again after the yeast has come in, to show that the filling has really stopped and
  // does not creep past 1.7.
  EXPECT_EQ(level.size, (Vec2{1.15f, 1.7f}));

  PourYeast();
  AddSugar();
  EXPECT_EQ(B().sugar->transform.Position().x, -10) << "the sugar left with its spoon";
  TakeFunnelAway();
  EXPECT_EQ(B().funnel->transform.Position().x, -10);
  CloseAndWarm();
  // The lid was moved to the experiment's root when it was opened; closing must make it a child of
  // the bottle again.
  EXPECT_EQ(Lid().Parent(), &Bottle());
  EXPECT_EQ(LayerOf(Lid()), "Drag_Layer") << "the lid keeps drawing on top once dragged";
  EXPECT_FALSE(Bottle().GetChild(1)->ActiveSelf());
  EXPECT_TRUE(Bottle().GetChild(2)->ActiveSelf());
  EXPECT_EQ(Alpha(*B().sun), 0);
  EXPECT_EQ(B().thermometer->transform.Position().x, 10);
  EXPECT_TRUE(Said("say_tap_the_bottle_to_shake"));

  for (int i = 0; i < 5; ++i) Shake();
  Until([this] { return AnimatorOn(Lid()); }, "the lid to open again");
  EXPECT_EQ(Alpha(*B().tapToShakeText), 0);
  OpenLid(*B().balloon);
  EXPECT_EQ(B().funnel->transform.Position().x, -10) << "the balloon comes instead of the funnel";
  EXPECT_EQ(BackButton()->interactable, replay) << "a replay can still be left";

  PutBalloonOn();
  EXPECT_FALSE(BackButton()->interactable);
  EXPECT_EQ(BackButtonAlpha(), 0);
  Wait(0.6f);
  Animator& inflation = *B().balloon->GetComponent<Animator>();
  EXPECT_EQ(inflation.CurrentStateName(), "balloonInflationAnimation");
  // The scale is taken once the inflation has begun, so that the comparison measures growth and
  // not the change from one animation to the other.
  const float limp = B().balloon->transform.LocalScale().x;
  Wait(2.5f);
  EXPECT_GT(B().balloon->transform.LocalScale().x, limp * 2) << "it grows";
  // About 3.1 s after the drop the balloon is still growing, so the finish must not have come yet.
  EXPECT_FALSE(Played("fanfare"));
  // The animation's end reaches the open experiment, not the template waiting in the room.
  Until([this] { return Played("fanfare"); }, "the finish", 4);
  EXPECT_TRUE(Cheered());
  Until([this] { return RoomBack(); }, "the room back", 6);
  EXPECT_EQ(store.GetInt("BalloonExperiment"), 1);
  // The task is ticked off by a first play only; a replay leaves the flag at 0.
  EXPECT_EQ(TaskFlag(2), replay ? 0 : 1);
}

// Runs the test with false and then with true, and gives the two runs readable names in place of
// numbers.
INSTANTIATE_TEST_SUITE_P(FirstPlayAndReplay, BalloonRun, ::testing::Bool(),
                         [](const auto& run) { return run.param ? "Replay" : "FirstPlay"; });

TEST_F(Balloon, ATouchOnTheRockingBottleIsIgnoredAndFiveWholeShakesAreNeeded) {
  Begin();
  OpenLid(*B().funnel);
  PutFunnelOn();
  PourWater();
  PourYeast();
  AddSugar();
  TakeFunnelAway();
  CloseAndWarm();
  Tap(Bottle().transform.Position());
  EXPECT_EQ(Loop(), "shake_loop");
  // A tap every frame while it rocks.
  for (int i = 0; i < 35; ++i) Tap(Bottle().transform.Position());
  Wait(0.2f);
  EXPECT_EQ(Loop(), "");
  EXPECT_NEAR(Turn(Bottle()), 0, 1e-3f);
  for (int i = 0; i < 3; ++i) Shake();
  EXPECT_EQ(Alpha(*B().tapToOpenText), 0) << "four shakes so far";
  EXPECT_FALSE(AnimatorOn(Lid()));
  Shake();
  // The fifth shake opens the way to the lid, with half a second more for the hint to fade in
  // fully.
  Wait(0.5f);
  EXPECT_EQ(Alpha(*B().tapToOpenText), 1);
  EXPECT_TRUE(AnimatorOn(Lid()));
}

TEST_F(Balloon, TheBalloonLetGoOfAwayFromTheNeckGoesBackAndWigglesAgain) {
  UpToTheBalloon();
  SceneObject& balloon = *B().balloon;
  const Vec3 home = balloon.transform.Position();
  // Four units left of the bottle's centre and three above it, well away from the neck, so the
  // drop finds no target.
  Carry(balloon, Centre(Bottle()) + Vec3{-4, 3, 0});
  EXPECT_EQ(balloon.transform.Position(), home);
  EXPECT_FALSE(B().bottleIndicator->ActiveSelf());
  EXPECT_TRUE(AnimatorOn(balloon));
  EXPECT_EQ(balloon.GetComponent<Animator>()->CurrentStateName(), "PencilAnimation");
  // The second try shows that the failed drop left the balloon usable and the step still open.
  PutBalloonOn();
  Wait(0.6f);
  EXPECT_EQ(balloon.GetComponent<Animator>()->CurrentStateName(), "balloonInflationAnimation");
}

TEST_F(Balloon, TheBackButtonOfAReplayLeavesWithoutTheFinish) {
  store.SetInt("BalloonExperiment", 1);
  Begin();
  OpenLid(*B().funnel);
  TapButton(*BackButton());
  EXPECT_TRUE(Played("click"));
  // The funnel is waiting to be taken at this point, so only the departure already under way can
  // keep the tap from working.
  Tap(Centre(*B().funnel));
  EXPECT_FALSE(Played("pop")) << "nothing is taken on the way out";
  Until([this] { return RoomBack(); }, "the room back", 6);
  EXPECT_FALSE(Played("fanfare"));
  EXPECT_FALSE(Cheered());
  // This is the value set at the start, so leaving early has not taken away the earlier success.
  EXPECT_EQ(store.GetInt("BalloonExperiment"), 1);
  EXPECT_EQ(TaskFlag(2), 0);
}

}  // namespace
}  // namespace cb::testing
