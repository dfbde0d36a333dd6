// The pool skimmer in the real playground: trash caught in the net, the net emptied into the
// can trip by trip, and the skimmer leaving once the pool is clear.

#include "sandbox/skimmer_collider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "locations/playground_fixture.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"

namespace cb::testing {
namespace {

constexpr int kPoolTrash = 5;

class Skimmer : public Playground {
 protected:
  void SetUp() override {
    Playground::SetUp();
    OpenInFreePlay();
    skimmer = Object("Skimmer");
    net = Object("PoolSkimmer");
    ASSERT_EQ(net->GetComponent<SkimmerCollider>()->totalGarbage, kPoolTrash);
  }
  std::string Trash(int i) const { return "PoolTrash" + std::to_string(i); }
  /// The child carries the skimmer so that its net is at `at`, as a drag would.
  void CarryNetTo(Vec3 at) {
    ItemMover::selectedItem = skimmer;
    const Vec3 offset = skimmer->transform.Position() - net->transform.Position();
    skimmer->transform.SetPosition(at + offset);
    Wait(0.1f);
  }
  /// Over the water and down onto `at`: the net sweeps up nothing on the way.
  void LowerNetOnto(Vec3 at) {
    CarryNetTo({net->transform.Position().x, 1, 0});
    CarryNetTo({at.x, 1, 0});
    CarryNetTo(at);
  }
  void CatchTrash(int i) { LowerNetOnto(Object(Trash(i))->transform.Position()); }
  void CarryToCan() { LowerNetOnto(Object("TrashCan")->transform.Position()); }
  int InNet() const { return skimmer->GetChild(0)->ChildCount(); }
  int Emptied() const { return net->GetComponent<SkimmerCollider>()->GarbageCount(); }
  bool Draggable() const { return skimmer->GetComponent<Interactable>()->isAllowToDrag; }

  SceneObject* skimmer = nullptr;
  SceneObject* net = nullptr;
};

TEST_F(Skimmer, CaughtTrashRidesInTheNetAndIsCaughtOnce) {
  CatchTrash(0);
  SceneObject* piece = Object(Trash(0));
  EXPECT_EQ(piece->Parent(), skimmer->GetChild(0));
  EXPECT_FALSE(piece->GetComponent<Collider>()->Enabled());
  EXPECT_FLOAT_EQ(piece->transform.LocalScale().x, 0.5f);
  for (auto* renderer : piece->GetComponentsInChildren<SpriteRenderer>(true))
    EXPECT_EQ(renderer->sortingLayerName, "Drag_Layer");
  // Back and forth over the water where it floated: nothing more is caught.
  CarryNetTo({-12.5f, 0, 0});
  CatchTrash(0);
  EXPECT_EQ(InNet(), 1);
}

TEST_F(Skimmer, AnEmptyNetAtTheCanDoesNothing) {
  const Vec3 before = skimmer->transform.Position();
  CarryToCan();
  Wait(3);
  EXPECT_EQ(Emptied(), 0);
  EXPECT_TRUE(Draggable());
  EXPECT_TRUE(ItemMover::selectedItem) << "the drag goes on";
  EXPECT_NE(skimmer->transform.Position().y, before.y - 10);
}

TEST_F(Skimmer, TrashEmptiedOnAnEarlierVisitCountsTowardsTheClearPool) {
  // The room comes back with two pieces already in the can.
  Object(Trash(3))->SetActive(false);
  Object(Trash(4))->SetActive(false);
  for (int i = 0; i < 3; ++i) CatchTrash(i);
  CarryToCan();
  ItemMover::selectedItem = nullptr;
  Wait(3);
  EXPECT_EQ(Read("PoolSkimmer"), 1);
  EXPECT_EQ(Emptied(), kPoolTrash);
}

struct Trips {
  const char* name;
  std::vector<int> piecesPerTrip;
};

void PrintTo(const Trips& c, std::ostream* out) { *out << c.name; }

class SkimmerTrips : public Skimmer, public ::testing::WithParamInterface<Trips> {};

TEST_P(SkimmerTrips, EveryEmptyingAddsItsPiecesAndTheLastCompletesTheChore) {
  int piece = 0, emptied = 0;
  const auto& trips = GetParam().piecesPerTrip;
  for (std::size_t trip = 0; trip < trips.size(); ++trip) {
    for (int n = 0; n < trips[trip]; ++n) CatchTrash(piece++);
    ASSERT_EQ(InNet(), trips[trip]);
    CarryToCan();
    EXPECT_FALSE(ItemMover::selectedItem) << "the can takes the skimmer from the child";
    EXPECT_FALSE(Draggable());
    // Away from the can and back while it empties: the net is emptied once.
    CarryNetTo({-3, 1, 0});
    CarryToCan();
    ItemMover::selectedItem = nullptr;
    Wait(3);
    emptied += trips[trip];
    EXPECT_EQ(Emptied(), emptied);
    EXPECT_EQ(InNet(), 0);
    const bool last = trip + 1 == trips.size();
    EXPECT_EQ(Read("PoolSkimmer"), last ? 1 : 0) << "after trip " << trip;
    EXPECT_TRUE(Draggable()) << "ready for the next trip, or after it has left";
  }
  for (int i = 0; i < kPoolTrash; ++i) EXPECT_FALSE(Active(Trash(i))) << Trash(i);
  EXPECT_LT(skimmer->transform.Position().y, -10) << "the skimmer has left downwards";
}

INSTANTIATE_TEST_SUITE_P(Playground, SkimmerTrips,
                         ::testing::Values(Trips{"AllAtOnce", {5}}, Trips{"TwoThenThree", {2, 3}},
                                           Trips{"OneByOne", {1, 1, 1, 1, 1}},
                                           Trips{"FourThenOne", {4, 1}}),
                         [](const auto& trips) { return std::string(trips.param.name); });

}  // namespace
}  // namespace cb::testing
