/*
 * Places objects under parents and compares local and world values after moves, turns, scaling and
 * changes of parent, with numbers small enough to work out by hand. It also covers the order of
 * siblings, lookup by path, and the way from Euler angles to a quaternion and back.
 */
#include "platform/scene/transform.h"

#include <gtest/gtest.h>

#include "platform/base/random.h"
#include "platform/scene/world.h"

using namespace cb;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Transform, ChildFollowsParentPositionRotationAndScale) {
  World world;
  SceneObject* shelf = world.CreateObject("Shelf");
  SceneObject* book = world.CreateObject("Book", &shelf->transform);
  book->transform.SetLocalPosition({1, 0, 0});
  shelf->transform.SetPosition({2, 3, 0});
  ExpectNear(book->transform.Position(), {3, 3, 0});
  shelf->transform.SetEulerAngles({0, 0, 90});
  shelf->transform.SetLocalScale({2, 2, 1});
  // Local (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and moved by the
  // shelf's (2, 3, 0), which gives (2, 5, 0).
  ExpectNear(book->transform.Position(), {2, 5, 0});
  EXPECT_NEAR(book->transform.EulerAngles().z, 90, 1e-3);
  ExpectNear(book->transform.LossyScale(), {2, 2, 1});
  book->transform.SetPosition({0, 0, 0});
  ExpectNear(book->transform.Position(), {0, 0, 0});
  // The same steps backwards: (0, 0, 0) less the shelf's position is (-2, -3, 0), turned back by
  // 90 degrees (-3, 2, 0), and halved (-1.5, 1, 0).
  ExpectNear(book->transform.LocalPosition(), {-1.5f, 1, 0});
}

TEST(Transform, SetParentKeepsOrReplacesTheWorldPlacement) {
  World world;
  SceneObject* hand = world.CreateObject("Hand");
  hand->transform.SetPosition({5, 1, 0});
  hand->transform.SetLocalScale({0.5f, 0.5f, 1});
  SceneObject* apple = world.CreateObject("Apple");
  apple->transform.SetPosition({6, 1, 0});

  apple->transform.SetParent(&hand->transform, true);
  ExpectNear(apple->transform.Position(), {6, 1, 0});
  ExpectNear(apple->transform.LossyScale(), {1, 1, 1});
  // The apple is 1 unit from the hand, and at the hand's scale of 0.5 that is 2 local units.
  ExpectNear(apple->transform.LocalPosition(), {2, 0, 0});
  EXPECT_EQ(apple->transform.SiblingIndex(), 0);
  EXPECT_EQ(world.Roots().size(), 1u);

  // With false the local numbers stay as they are, so (2, 0, 0) is now read as a world position.
  apple->transform.SetParent(nullptr, false);
  ExpectNear(apple->transform.Position(), {2, 0, 0});
  EXPECT_EQ(apple->transform.SiblingIndex(), 1);

  apple->transform.SetParent(&hand->transform);
  hand->transform.SetParent(&apple->transform);  // a cycle: refused
  EXPECT_EQ(hand->Parent(), nullptr);
}

TEST(Transform, SiblingOrderAndFindByPath) {
  World world;
  SceneObject* list = world.CreateObject("Checklist");
  for (const char* n : {"Task1", "Task2", "Task3"}) world.CreateObject(n, &list->transform);
  world.CreateObject("Tick", &list->GetChild(1)->transform);
  // The order becomes Task3, Task1, Task2. Tick moves along with its parent Task2, not with index
  // 1.
  list->GetChild(2)->transform.SetAsFirstSibling();
  EXPECT_EQ(list->GetChild(0)->name, "Task3");
  EXPECT_EQ(list->GetChild(2)->name, "Task2");
  EXPECT_EQ(list->FindChild("Task1/Tick"), nullptr);
  EXPECT_NE(list->FindChild("Task2/Tick"), nullptr);
  EXPECT_EQ(list->GetChild(7), nullptr);
}

TEST(Transform, EulerAnglesSurviveTheRoundTripOnAllThreeAxes) {
  Random::Seed(7);
  for (int i = 0; i < 200; ++i) {
    // The first angle stays short of 90 degrees either way, where the other two axes would line up
    // and the angles would no longer be unique.
    Vec3 e{Random::Range(-89.0f, 89.0f), Random::Range(0.0f, 359.0f), Random::Range(0.0f, 359.0f)};
    Quat q = Quat::Euler(e);
    Quat back = Quat::Euler(q.EulerAngles());
    // Same rotation: rotating a probe vector gives the same result.
    for (Vec3 v : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) ExpectNear(q * v, back * v, 1e-3f);
  }
  // A door turning about y keeps y.
  EXPECT_NEAR(Quat::Euler({0, 120, 0}).EulerAngles().y, 120, 1e-3);
  EXPECT_NEAR(Quat::Euler({0, 0, -30}).EulerAngles().z, 330, 1e-3);
}

}  // namespace
