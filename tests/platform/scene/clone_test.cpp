/*
 * Builds small object trees in a fresh World, copies them with Instantiate and looks at what each
 * copy holds. The probes' fields show how references are carried over, the shared journal shows
 * when calls reach the copy, and Ref handles show what has been freed once a frame ends.
 */
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "support/probe.h"

using namespace cb;
using cb::testing::Journal;
using cb::testing::Probe;

namespace {

TEST(Clone, ReferencesInsideTheCopyPointAtTheCopiesAndOutsideOnesStay) {
  World world;
  SceneObject* outside = world.CreateObject("Camera");
  SceneObject* puzzle = world.CreateObject("PuzzleObject");
  puzzle->SetActive(false);
  SceneObject* piece = world.CreateObject("Piece", &puzzle->transform);
  piece->transform.SetLocalPosition({1, 2, 0});
  auto* controller = puzzle->AddComponent<Probe>();
  controller->target = piece;
  controller->partner = piece->AddComponent<Probe>();
  controller->points = {{1, 1, 0}, {2, 2, 0}};
  controller->counter = 4;
  piece->GetComponent<Probe>()->target = outside;
  piece->GetComponent<Probe>()->partner = controller;

  // The root is placed at (5, 0, 0) while the piece keeps its local (1, 2, 0), so the copied piece
  // must stand at (6, 2, 0).
  SceneObject* copy = world.Instantiate(*puzzle, {5, 0, 0}, Quat{});
  EXPECT_EQ(copy->name, "PuzzleObject(Clone)");
  EXPECT_FALSE(copy->ActiveSelf());
  SceneObject* copiedPiece = copy->FindChild("Piece");
  ASSERT_NE(copiedPiece, nullptr);
  EXPECT_EQ(copiedPiece->transform.Position(), Vec3(6, 2, 0));
  auto* copiedController = copy->GetComponent<Probe>();
  EXPECT_NE(copiedController, controller);
  EXPECT_EQ(copiedController->target.Get(), copiedPiece);
  EXPECT_EQ(copiedController->partner.Get(), copiedPiece->GetComponent<Probe>());
  EXPECT_EQ(copiedController->counter, 4);
  EXPECT_EQ(copiedController->points.size(), 2u);
  EXPECT_EQ(copiedPiece->GetComponent<Probe>()->target.Get(), outside);
  EXPECT_EQ(copiedPiece->GetComponent<Probe>()->partner.Get(), copiedController);
  // The original is untouched.
  EXPECT_EQ(controller->target.Get(), piece);
}

TEST(Clone, TheCopyGetsItsCallsOnlyOnceEveryFieldIsCopied) {
  Journal().clear();
  World world;
  SceneObject* original = world.CreateObject("Volcano");
  // The label is set while the object is inactive, so the original's own Awake is already recorded
  // as volcano.
  original->SetActive(false);
  original->AddComponent<Probe>()->label = "volcano";
  original->SetActive(true);
  world.Instantiate(*original);
  // One Awake comes from the original and one from the copy. A copy woken before its label was
  // copied would show up under the default label, as probe.Awake.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "volcano.Awake"), 2);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "probe.Awake"), 0);
}

TEST(Clone, ADestroyedSubtreeCopyIsFreedWholeAtTheEndOfTheFrame) {
  World world;
  SceneObject* original = world.CreateObject("Panel");
  for (int i = 0; i < 10; ++i) world.CreateObject("Child", &original->transform);
  // Handles are kept here because plain pointers would dangle once Tick frees the copy.
  Ref<SceneObject> copy = world.Instantiate(*original);
  Ref<SceneObject> child = copy->GetChild(3);
  world.Destroy(copy.Get());
  world.Tick(0.02f);
  EXPECT_FALSE(copy);
  EXPECT_FALSE(child);
  EXPECT_EQ(original->ChildCount(), 10);
  EXPECT_EQ(world.Roots().size(), 1u);
}

}  // namespace
