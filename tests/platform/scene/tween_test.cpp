/*
 * Starts tweens on a book and ticks the world frame by frame, comparing the transform and the
 * completion callbacks with what the elapsed time calls for. The tests cover pausing, killing,
 * time scale, chained links, destroyed objects and finishing everything at once. Callbacks write
 * to locals of the test, so a count or list shows both whether and in which order they ran.
 */
#include "platform/scene/tween.h"

#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "support/finger.h"

using namespace cb;
using cb::testing::kFrame;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  // Rounds to the nearest whole frame, because a quotient a hair under 15 would otherwise be cut
  // to 14 and a tween of 0.25 s would still be running.
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(std::lround(s / kFrame)); i < n; ++i) world.Tick(kFrame);
  }
  // The world must be declared before the book and the transform reference, since members are
  // initialised in this order.
  World world;
  SceneObject* book = world.CreateObject("Book");
  Transform& t = book->transform;
};

TEST_F(TweenTest, ReachesItsEndOnTimeAndCompletesExactlyOnce) {
  int completed = 0;
  Tweens::Move(t, {4, 2, 0}, 0.25f).OnComplete([&] { ++completed; });
  Seconds(0.2f);
  EXPECT_LT(t.Position().x, 4);
  EXPECT_GT(t.Position().x, 0);
  EXPECT_EQ(completed, 0);
  // Twelve frames have run and these three make fifteen, exactly the tween's length.
  Seconds(0.05f);
  EXPECT_EQ(t.Position(), Vec3(4, 2, 0));
  EXPECT_EQ(completed, 1);
  Seconds(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(world.Tweens().Count(), 0u);
}

TEST_F(TweenTest, RotateTakesTheShortestWayAndRotateByTurnsFully) {
  t.SetEulerAngles({0, 0, 350});
  Tweens::Rotate(t, {0, 0, 10}, 0.5f).SetEase(Ease::Linear);
  Seconds(0.25f);
  EXPECT_NEAR(t.EulerAngles().z, 0, 0.5f) << "350 to 10 passes through 0, not 180";
  Seconds(0.25f);
  EXPECT_NEAR(t.EulerAngles().z, 10, 1e-3);

  Tweens::RotateBy(t, {0, 0, 360}, 0.5f).SetEase(Ease::Linear);
  Seconds(0.25f);
  // Half of a full turn from 10 degrees is 190. A shortest way turn would not move at all, as the
  // start and the end look the same.
  EXPECT_NEAR(t.EulerAngles().z, 190, 0.5f);
  Seconds(0.25f);
  EXPECT_NEAR(t.EulerAngles().z, 10, 1e-2);
}

TEST_F(TweenTest, APausedTweenNeverCompletesAndAKilledOneStopsWhereItIs) {
  int completed = 0;
  Tweens::Scale(t, 0.0f, 0.5f).OnComplete([&] { ++completed; });
  Seconds(0.1f);
  world.Tweens().Pause(book);
  Vec3 held = t.LocalScale();
  // Far longer than the whole tween, so a pause that let time through would show.
  Seconds(2);
  EXPECT_EQ(t.LocalScale(), held);
  EXPECT_EQ(completed, 0);
  world.Tweens().Play(book);
  // The 0.1 s before the pause and these 0.4 s add up to the tween's 0.5 s.
  Seconds(0.4f);
  EXPECT_EQ(completed, 1);

  Tweens::Move(t, {5, 0, 0}, 0.5f).OnComplete([&] { ++completed; });
  Seconds(0.1f);
  world.Tweens().Kill(book);
  Vec3 at = t.Position();
  Seconds(1);
  EXPECT_EQ(t.Position(), at);
  // Still the one completion of the scale tween: a killed tween does not report that it completed.
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, TimeScaleZeroHoldsScaledTweensButNotUnscaledOnes) {
  auto* other = world.CreateObject("Popup");
  Time::SetTimeScale(0);
  Tweens::MoveX(t, 1, 0.2f);
  Tweens::Scale(other->transform, 2.0f, 0.2f).SetUnscaled();
  // Both tweens last 0.2 s, so the unscaled one has time to finish while the other has not left
  // its start.
  Seconds(0.5f);
  EXPECT_EQ(t.Position().x, 0);
  EXPECT_EQ(other->transform.LocalScale(), Vec3(2, 2, 2));
}

TEST_F(TweenTest, ChainsHandTheLeftoverTimeToTheNextLink) {
  std::vector<std::string> order;
  Tweens::MoveX(t, 1, 0.1f)
      .OnComplete([&] { order.push_back("first"); })
      .Then([&] { return Tweens::MoveY(t, 1, 0.1f).SetEase(Ease::Linear); })
      .OnComplete([&] { order.push_back("second"); });
  // Three frames of 0.07 s: the first link ends inside the second frame and the second link
  // gets the rest of it, so the chain ends inside the third frame, not a frame later.
  world.Tick(0.07f);
  world.Tick(0.07f);
  EXPECT_EQ(order, std::vector<std::string>{"first"});
  // 0.14 s have passed and the first link took 0.1 s, so 0.04 s of the second link's 0.1 s are
  // done. The linear ease makes that 0.4 of the way.
  EXPECT_NEAR(t.Position().y, 0.4f, 1e-4);
  world.Tick(0.07f);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(t.Position(), Vec3(1, 1, 0));
}

TEST_F(TweenTest, EndsSilentlyWithItsObject) {
  int completed = 0;
  Tweens::Move(t, {1, 1, 0}, 0.5f).OnComplete([&] { ++completed; });
  world.Destroy(book);
  Seconds(1);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(world.Tweens().Count(), 0u);
}

TEST_F(TweenTest, FinishAllBringsEveryChainToItsEndButLeavesPausedOnes) {
  SceneObject* ball = world.CreateObject("Ball");
  SceneObject* kite = world.CreateObject("Kite");
  std::vector<std::string> done;
  // A chain whose next link moves another object, and a completion that starts a fresh tween.
  Tweens::MoveX(t, 3, 0.5f)
      .Then([&] { return Tweens::MoveY(ball->transform, 2, 0.5f); })
      .OnComplete([&] {
        done.push_back("chain");
        // FinishAll must also end this tween, although it does not exist until the chain
        // completes.
        Tweens::Wait(*book, 1).OnComplete([&] { done.push_back("rest"); });
      });
  Tweens::MoveX(kite->transform, 5, 0.5f);
  world.Tweens().Pause(kite);
  world.Tick(kFrame);
  world.Tweens().FinishAll();
  EXPECT_EQ(done, (std::vector<std::string>{"chain", "rest"}));
  EXPECT_EQ(t.Position().x, 3);
  EXPECT_EQ(ball->transform.Position().y, 2);
  EXPECT_LT(kite->transform.Position().x, 5);
  // The one left is the kite's paused tween.
  EXPECT_EQ(world.Tweens().Count(), 1u);
}

}  // namespace
