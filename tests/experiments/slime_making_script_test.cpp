// Slime, opened from a laboratory bench the way the room's entry opens it, on the real
// SlimExperiment prefab, and played with the pointer frame by frame.

#include "experiments/slime_making_script.h"

#include <cmath>

#include "experiments/laboratory_bench.h"
#include "platform/animation/animator.h"

namespace cb::testing {
namespace {

// Checks the slime experiment by its visible results: the heights and colours of the bowl's
// contents, the sounds heard and the flags stored. The fixture's helpers form a chain that has to
// run in order: Begin brings the water in, each PourInto leaves the next tool waiting, and the
// spoon can stir once the food colouring is poured. Waits are mostly for a state with a time
// limit, so a stuck step fails instead of hanging. The tests cover a full first play, a missed
// drop, interrupted stirring, taps during a pour and a replay left early.
class Slime : public LaboratoryBench<SlimeMakingScript> {
 protected:
  Slime() : LaboratoryBench("SlimExperiment") {}

  SceneObject& Bowl() const { return *Script().mixingBowl; }
  SceneObject& Spoon() const { return *Script().spoon; }
  // The vertical scale of the bowl's first child is the liquid's level and that of the second
  // child is the slime's, each running between 0 and 1.
  float Liquid() const { return Bowl().GetChild(0)->transform.LocalScale().y; }
  float Goo() const { return Bowl().GetChild(1)->transform.LocalScale().y; }
  /// The tool has come in and waits for the child.
  static bool WaitsOnScreen(const SceneObject& tool) {
    // Position alone isn't enough: the tool must stand within 0.001 of x = -2.4 and also have its
    // animator switched on. Tools not yet in use, or already poured, stand at x = -10.
    return std::abs(tool.transform.Position().x + 2.4f) < 1e-3f &&
           tool.GetComponent<Animator>()->Enabled();
  }
  /// The start, then the water bowl in.
  void Begin() {
    Open();
    // An assertion that fails in a helper returns from the helper only, so the calling test still
    // runs on.
    ASSERT_TRUE(WaitUntil([this] { return WaitsOnScreen(*Script().waterBowl); }, 2));
  }
  /// Carries `tool` into the bowl and waits until `next` waits on screen.
  void PourInto(SceneObject& tool, SceneObject& next) {
    Drag(tool, Bowl().transform.Position());
    // The wait covers both the pour and the next tool's arrival; on return the next tool can be
    // dragged at once.
    ASSERT_TRUE(WaitUntil([&next] { return WaitsOnScreen(next); }, 8)) << next.name;
  }
  void PourEverything() {
    PourInto(*Script().waterBowl, *Script().glue);
    PourInto(*Script().glue, *Script().starch);
    PourInto(*Script().starch, *Script().foodColoring);
    Drag(*Script().foodColoring, Bowl().transform.Position());
    // The spoon is recognised by its animator alone, without the x = -2.4 check used for the
    // ingredients.
    ASSERT_TRUE(WaitUntil([this] { return Spoon().GetComponent<Animator>()->Enabled(); }, 8));
  }
  /// The spoon carried into the bowl, settled there.
  void SpoonIntoBowl() {
    Drag(Spoon(), Bowl().transform.Position());
    Wait(1.1f);
  }
  /// A point on a small circle in the middle of the bowl.
  Vec3 Round(int i) const {
    const Vec3 c = Bowl().transform.Position();
    // Each move turns 0.7 radians, so neighbouring points lie roughly 0.14 to 0.21 units apart and
    // every move really shifts the spoon.
    const float angle = static_cast<float>(i) * 0.7f;
    return {c.x + 0.3f * std::cos(angle), c.y + 0.2f * std::sin(angle), 0};
  }
  /// `moves` move events of a finger going round the bowl, starting at move `from`.
  void StirMoves(int moves, int from = 0) {
    for (int i = from; i < from + moves; ++i) Move(Round(i));
  }
};

TEST_F(Slime, FourIngredientsThenTwentyStirringMovesMakeSlimeAndTheFirstFinishTicksTheTask) {
  Begin();
  EXPECT_TRUE(Said("say_lets_make_slime"));
  EXPECT_FALSE(BackButton()->interactable) << "a first play can only be finished";
  EXPECT_EQ(Script().glue->transform.Position().x, -10) << "the others wait off the pop-up";

  SceneObject& water = *Script().waterBowl;
  // Pressed and released in place, without a move, to see the pick-up's effects on their own; the
  // water can still be dragged afterwards.
  Down(water.transform.Position());
  EXPECT_TRUE(Played("pop"));
  EXPECT_TRUE(Script().bowlIndicator->ActiveSelf());
  EXPECT_EQ(LayerOf(water), "Drag_Layer");
  Up(water.transform.Position());
  PourInto(water, *Script().glue);
  EXPECT_EQ(Liquid(), 1);
  EXPECT_EQ(water.GetChild(0)->transform.LocalScale().y, 0) << "the water is in the bowl";
  EXPECT_EQ(water.transform.Position().x, -10) << "gone once poured";
  EXPECT_FALSE(Script().bowlIndicator->ActiveSelf());
  PourInto(*Script().glue, *Script().starch);
  PourInto(*Script().starch, *Script().foodColoring);
  EXPECT_EQ(Script().starch->GetChild(0)->transform.LocalScale().y, 0);
  Drag(*Script().foodColoring, Bowl().transform.Position());
  // Long enough for the bottle to be in the middle of its pour, when the dripping child picture
  // replaces its own sprite.
  Wait(1.1f);
  EXPECT_EQ(Loop(), "drip_loop");
  EXPECT_EQ(Script().foodColoring->GetComponent<SpriteRenderer>()->color.a, 0);
  EXPECT_EQ(Script().foodColoring->GetChild(0)->GetComponent<SpriteRenderer>()->color.a, 1)
      << "the dripping picture while it pours";
  ASSERT_TRUE(WaitUntil([this] { return Spoon().GetComponent<Animator>()->Enabled(); }, 8));
  EXPECT_EQ(Loop(), "");
  EXPECT_EQ(Script().foodColoring->GetComponent<SpriteRenderer>()->color.a, 1);
  const Color liquid = Bowl().GetChild(0)->GetComponent<SpriteRenderer>()->color;
  EXPECT_NEAR(liquid.r, Script().foodColoringTint.r, 1e-4f) << "the drops coloured the liquid";
  EXPECT_NEAR(liquid.b, Script().foodColoringTint.b, 1e-4f);

  SpoonIntoBowl();
  Down(Spoon().transform.Position());
  EXPECT_TRUE(Script().mixingIndicator->ActiveSelf());
  EXPECT_EQ(LayerOf(Spoon()), "Default_Layer") << "stirring keeps it among the bowl's layers";
  // Eighteen moves make nine stirs of 0.1 each: the slime rises to 0.9 while the liquid sinks to
  // 0.1.
  StirMoves(18);
  EXPECT_NEAR(Goo(), 0.9f, 1e-4f) << "every second move stirs";
  EXPECT_NEAR(Liquid(), 0.1f, 1e-4f);
  // Starts at 18 so the finger goes on round the circle from point 17 instead of jumping back to
  // its beginning.
  StirMoves(2, 18);
  EXPECT_EQ(Goo(), 1) << "the tenth stir makes the slime";
  EXPECT_EQ(Liquid(), 0);
  EXPECT_FALSE(Script().mixingIndicator->ActiveSelf());
  EXPECT_EQ(BackButtonAlpha(), 0);
  EXPECT_FALSE(BackButton()->interactable);
  Up(Spoon().transform.Position());

  Wait(1.05f);
  EXPECT_TRUE(Script().finalPopUp->ActiveSelf());
  EXPECT_FALSE(Bowl().GetChild(1)->ActiveSelf());
  EXPECT_FALSE(Played("fanfare")) << "not before the slime has pulsed";
  Wait(1.55f);
  EXPECT_TRUE(Played("fanfare"));
  EXPECT_TRUE(Cheered());
  EXPECT_TRUE(Script().endPS->IsPlaying());
  EXPECT_TRUE(Said("say_you_made_slime"));
  EXPECT_EQ(Script().arrow->transform.LocalScale().x, 0) << "the arrow a second later";
  Wait(1.6f);
  EXPECT_EQ(Script().arrow->transform.LocalScale().x, 1);

  // Sounds heard pile up over the whole test, so the earlier fanfare and cheer must be cleared
  // before checking that leaving adds none.
  Forget();
  Tap(*Script().arrow);
  ASSERT_TRUE(WaitUntil([this] { return RoomBack(); }, 6));
  EXPECT_TRUE(Played("click"));
  EXPECT_FALSE(Played("fanfare")) << "leaving plays only the click";
  EXPECT_FALSE(Cheered());
  EXPECT_EQ(store.GetInt("SlimExperiment"), 1);
  EXPECT_EQ(TaskFlag(1), 1);
  // The finish ticks the slime's task and leaves the balloon's, next in the bench's list, alone.
  EXPECT_EQ(TaskFlag(2), 0);
  EXPECT_EQ(camera->Owner()->transform.Position().y, 0);
}

TEST_F(Slime, AnIngredientDroppedAwayFromTheBowlJumpsBackAndPoursNothing) {
  Begin();
  SceneObject& water = *Script().waterBowl;
  const Vec3 home = water.transform.Position();
  Drag(water, {home.x, home.y + 3, 0});
  EXPECT_EQ(water.transform.Position(), home);
  EXPECT_EQ(LayerOf(water), "Default_Layer");
  EXPECT_FALSE(Script().bowlIndicator->ActiveSelf());
  EXPECT_TRUE(water.GetComponent<Animator>()->Enabled());
  // Time for a pour to show itself, had the missed drop started one.
  Wait(3);
  EXPECT_EQ(Liquid(), 0);
  // The arrow is still at its hidden size here; the wait after the tap is long enough for the room
  // to have come back if it had answered.
  Tap(*Script().arrow);
  Wait(4);
  ASSERT_NE(Clone(), nullptr) << "the arrow leaves only once it has grown in";
  EXPECT_EQ(store.GetInt("SlimExperiment"), 0);
  Drag(water, Bowl().transform.Position());
  EXPECT_NE(water.transform.Position(), home) << "taken up again at once";
}

TEST_F(Slime, AStillSpoonOrOnePressedAgainstTheEdgeDoesNotStirAndAReleaseKeepsTheStirring) {
  Begin();
  PourEverything();
  SpoonIntoBowl();
  const Vec3 inBowl = Spoon().transform.Position();
  Down(inBowl);
  // Four moves make two stirs, hence 0.2.
  StirMoves(4);
  EXPECT_NEAR(Goo(), 0.2f, 1e-4f);
  Wait(1);
  EXPECT_NEAR(Goo(), 0.2f, 1e-4f) << "a finger held still";

  // Far to the right of the bowl the spoon stays at the edge of its rectangle.
  const Vec3 c = Bowl().transform.Position();
  Move(Vec3{c.x + 6, c.y, 0});
  // Read after the move to the edge, since that move may itself have stirred; only the moves after
  // it must add nothing.
  const float atEdge = Goo();
  const Vec3 edge = Spoon().transform.LocalPosition();
  EXPECT_NEAR(edge.x, Script().sMaxX, 1e-4f);
  // Four moves would make two stirs if they counted, so a change could not hide behind the
  // every-second-move rule.
  for (float x : {7.0f, 8.0f, 9.0f, 10.0f}) Move(Vec3{c.x + x, c.y, 0});
  EXPECT_EQ(Goo(), atEdge);
  EXPECT_EQ(Spoon().transform.LocalPosition(), edge);

  Up(Vec3{c.x + 10, c.y, 0});
  EXPECT_EQ(Spoon().transform.Position(), inBowl) << "back where this drag began";
  EXPECT_FALSE(Script().mixingIndicator->ActiveSelf());
  EXPECT_EQ(Goo(), atEdge);
  const float liquid = Liquid();
  Down(inBowl);
  // Two moves make one stir, 0.1 more slime and 0.1 less liquid, measured from the levels at the
  // release.
  StirMoves(2);
  EXPECT_NEAR(Goo(), atEdge + 0.1f, 1e-4f) << "the next drag goes on from there";
  EXPECT_NEAR(Liquid(), liquid - 0.1f, 1e-4f);
}

TEST_F(Slime, TouchesWhileAStepAnimatesAreIgnored) {
  Begin();
  SceneObject& water = *Script().waterBowl;
  Drag(water, Bowl().transform.Position());
  // A tap every frame on the pouring water and on the glue as it comes in.
  for (int i = 0; i < 240; ++i) {
    // Even rounds press on the glue and odd ones on the water, while the release is over the water
    // each time.
    Input::PointerDown(
        OnScreen(i % 2 ? water.transform.Position() : Script().glue->transform.Position()));
    Frame();
    Input::PointerUp(OnScreen(water.transform.Position()));
    Frame();
  }
  EXPECT_TRUE(WaitsOnScreen(*Script().glue));
  // The level is exactly 1 and the water is put away, so the taps neither repeated nor broke off
  // the pour.
  EXPECT_EQ(Liquid(), 1);
  EXPECT_EQ(water.transform.Position().x, -10);
  PourInto(*Script().glue, *Script().starch);
}

TEST_F(Slime, AReplayCanBeLeftWithTheBackButtonUntilTheSlimeIsDoneWithoutACheer) {
  // Stored before the experiment opens, which makes this a replay with a back button that works
  // from the start.
  store.SetInt("SlimExperiment", 1);
  Begin();
  EXPECT_TRUE(BackButton()->interactable);
  EXPECT_EQ(BackButtonAlpha(), 1);
  PourInto(*Script().waterBowl, *Script().glue);
  TapButton(*BackButton());
  EXPECT_TRUE(Played("click"));
  EXPECT_FALSE(BackButton()->interactable);
  // Tried while the experiment is closing: the glue has to stay at its waiting place.
  Drag(*Script().glue, Bowl().transform.Position());
  EXPECT_EQ(Script().glue->transform.Position().x, -2.4f) << "nothing is taken on the way out";
  ASSERT_TRUE(WaitUntil([this] { return RoomBack(); }, 6));
  EXPECT_FALSE(Played("fanfare"));
  EXPECT_FALSE(Cheered());
  EXPECT_EQ(store.GetInt("SlimExperiment"), 1);
  // The experiment's flag was already stored, yet leaving early doesn't tick the room's task.
  EXPECT_EQ(TaskFlag(1), 0);
  EXPECT_TRUE(location->indicators[0]->ActiveSelf()) << "the room's hints come back";
}

}  // namespace
}  // namespace cb::testing
