/*
 * Checks what overlap and ray queries answer as colliders are created, moved, edited, switched off
 * or placed absurdly far away. Most tests set up a few shapes and run a table of cases against
 * them; where the cases share one scene, each either restores it or builds on what the previous
 * one left. Results are compared by object name or pointer, and their order counts. Shapes that
 * cannot be built as given are checked through the log as well as through the queries.
 */
#include "platform/physics/physics_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "physics_scene.h"
#include "platform/base/log.h"
#include "platform/physics/layers.h"

using namespace cb;
using cb::testing::PhysicsScene;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// ---- overlap queries ----------------------------------------------------------------------------

class Queries : public PhysicsScene {
 protected:
  /// One of each shape kind, far apart: a 2 x 2 box at the origin, a ball of radius 1 at
  /// (5, 0), an L-shaped polygon at (10, 0) whose notch is the square (11..12, 1..2), and a
  /// floor line from (14, 0) to (16, 0).
  void BuildShapes() {
    Box("box", {0, 0}, {2, 2});
    Ball("ball", {5, 0}, 1);
    // Points are relative to the object, so the inner corner (1, 1) lies at (11, 1) in the world.
    Shape<PolygonCollider>("ell", {10, 0})->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    Shape<EdgeCollider>("floor", {15, 0})->points = {{-1, 0}, {1, 0}};
  }
};

TEST_F(Queries, OverlapCircleFindsWhatTheShapesCover) {
  BuildShapes();
  struct Case {
    Vec2 centre;
    float radius;
    std::vector<std::string> expected;
  };
  // The box ends at x = 1: the circle at 1.1 reaches back to 0.9, the one at 1.3 only to 1.1. For
  // the ball, (5.7, 0.7) is 0.99 from its centre and so inside, while (5.9, 0.9) is 1.27 away,
  // more than the two radii of 1 and 0.1 together. The last circle spans x = 0.5 to 4.5 and so
  // overlaps both the box and the ball, which starts at 4.
  const Case cases[] = {
      {{0, 0}, 0.1f, {"box"}},
      {{1.1f, 0}, 0.2f, {"box"}},        // reaches over the box's edge
      {{1.3f, 0}, 0.2f, {}},             // stops short of it
      {{5.7f, 0.7f}, 0.05f, {"ball"}},
      {{5.9f, 0.9f}, 0.1f, {}},          // inside the ball's box, outside the ball
      {{10.5f, 0.5f}, 0.1f, {"ell"}},
      {{11.5f, 1.5f}, 0.2f, {}},         // in the notch of the L
      {{15, 0.05f}, 0.1f, {"floor"}},
      {{15, 0.2f}, 0.1f, {}},
      {{2.5f, 0}, 2, {"box", "ball"}},   // several, in creation order
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "circle at (" << c.centre.x << ", " << c.centre.y
                                      << ") radius " << c.radius);
    // Compares the order too, not just the set of names.
    EXPECT_THAT(Names(physics.OverlapCircleAll(c.centre, c.radius)), ElementsAreArray(c.expected));
  }
}

TEST_F(Queries, OverlapPointFindsTheShapeContainingIt) {
  BuildShapes();
  struct Case {
    Vec2 point;
    const char* expected;  // null: nothing
  };
  const Case cases[] = {{{0.9f, -0.9f}, "box"}, {{5, 0.99f}, "ball"}, {{5.9f, 0.9f}, nullptr},
                        {{11.5f, 0.5f}, "ell"}, {{11.5f, 1.5f}, nullptr},
                        {{15, 0}, nullptr}};  // a line contains no point
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "point (" << c.point.x << ", " << c.point.y << ")");
    Collider* found = physics.OverlapPoint(c.point);
    if (c.expected) {
      // An ASSERT, because the next line dereferences the pointer.
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->Owner()->name, c.expected);
    } else {
      EXPECT_EQ(found, nullptr);
    }
  }
}

TEST_F(Queries, CollidersThatAreOffAreNotFoundUntilTheyAreOnAgain) {
  SceneObject* holder = world.CreateObject("holder");
  // The box hangs under `holder` so that it can also be switched off from above.
  BoxCollider* box = Box("box", {0, 0}, {1, 1}, &holder->transform);
  box->isTrigger = true;  // triggers are found like solid colliders
  struct Case {
    const char* name;
    std::function<void()> off, on;
  };
  const Case cases[] = {
      {"collider disabled", [&] { box->SetEnabled(false); }, [&] { box->SetEnabled(true); }},
      {"object inactive", [&] { box->Owner()->SetActive(false); },
       [&] { box->Owner()->SetActive(true); }},
      {"parent inactive", [&] { holder->SetActive(false); }, [&] { holder->SetActive(true); }},
  };
  // Counts the hits of the three kinds of query at the box, so one comparison covers them all. The
  // ray starts at y = 5 and runs down through it.
  auto found = [&] {
    return std::vector<std::size_t>{physics.OverlapCircleAll({0, 0}, 0.1f).size(),
                                    physics.OverlapPointAll({0, 0}).size(),
                                    physics.RaycastAll({0, 5}, {0, -1}).size()};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.off();
    EXPECT_THAT(found(), ElementsAre(0u, 0u, 0u));
    // Each case must switch the box on again, or the next one would start with it already missing.
    c.on();
    EXPECT_THAT(found(), ElementsAre(1u, 1u, 1u));
  }
}

// The child starts at (2, 0) under a parent at the origin. Moving the parent up 5 puts it at (2,
// 5); the quarter turn swings its offset to (0, 2), so it is at (0, 7); doubling the scale makes
// the offset 4 and the box 2 x 2, centred on (0, 9) and reaching up to 10. Under the shelf at (10,
// 0) it keeps its local position (2, 0) but loses the parent's turn and scale, which gives (12,
// 0), and the last case moves it to (13, 0).
TEST_F(Queries, ColliderFollowsItsTransformBeforeTheNextQuery) {
  SceneObject* parent = world.CreateObject("parent");
  SceneObject* shelf = world.CreateObject("shelf");
  shelf->transform.SetPosition({10, 0, 0});
  BoxCollider* child = Box("child", {2, 0}, {1, 1}, &parent->transform);
  struct Case {
    const char* name;
    std::function<void()> act;
    Vec2 nowInside, nowOutside;
  };
  // Each case starts from where the previous one left the child.
  const Case cases[] = {
      {"parent moved", [&] { parent->transform.SetPosition({0, 5, 0}); }, {2, 5}, {2, 0}},
      {"parent turned", [&] { parent->transform.SetEulerAngles({0, 0, 90}); }, {0, 7}, {2, 5}},
      {"parent scaled", [&] { parent->transform.SetLocalScale({2, 2, 1}); }, {0, 9.9f}, {0, 7}},
      {"moved under another parent", [&] { child->GetTransform().SetParent(&shelf->transform, false); },
       {12, 0}, {0, 9}},
      {"child moved", [&] { child->GetTransform().SetLocalPosition({3, 0, 0}); }, {13, 0}, {12, 0}},
  };
  // The child is found at its start first, so the cases test changes to a collider that has
  // already answered a query.
  ASSERT_EQ(physics.OverlapPoint({2, 0}), child);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    EXPECT_EQ(physics.OverlapPoint(c.nowInside), child);
    EXPECT_EQ(physics.OverlapPoint(c.nowOutside), nullptr);
  }
}

TEST_F(Queries, EditedShapeFieldsCountAtTheNextQuery) {
  BoxCollider* box = Box("box", {0, 0});
  CircleCollider* ball = Ball("ball", {10, 0});
  auto* poly = Shape<PolygonCollider>("poly", {20, 0});
  poly->points = {{0, 0}, {1, 0}, {0, 1}};
  auto* edge = Shape<EdgeCollider>("edge", {30, 0});
  struct Case {
    const char* name;
    std::function<void()> edit;
    Vec2 nowInside;
  };
  // Each probe lies just inside the edited shape and outside the old one: a box 3 wide reaches x =
  // 1.5, past the probe at 1.4. The offset case needs the size set by the case before it: 3 high
  // and centred on y = 5, the box ends at 6.5 and covers 6.4, where a unit box would end at 5.5.
  const Case cases[] = {
      {"box size", [&] { box->size = {3, 3}; }, {1.4f, 0}},
      {"box offset", [&] { box->offset = {0, 5}; }, {0, 6.4f}},
      {"circle radius", [&] { ball->radius = 2; }, {11.9f, 0}},
      {"polygon points", [&] { poly->points = {{0, 0}, {4, 0}, {0, 4}}; }, {22, 1}},
      {"edge points", [&] { edge->points = {{0, -1}, {0, 1}}; }, {30, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing may be there before the edit, which shows that the later hit comes from it.
    EXPECT_THAT(physics.OverlapCircleAll(c.nowInside, 0.05f), IsEmpty());
    c.edit();
    EXPECT_THAT(physics.OverlapCircleAll(c.nowInside, 0.05f), ::testing::SizeIs(1));
  }
}

TEST_F(Queries, LayerMaskKeepsToTheNamedLayers) {
  BoxCollider* toy = Box("toy", {0, 0});
  toy->Owner()->layer = Layers::kInteractableObject;
  // Both boxes cover the same place, so only their layers can tell them apart.
  BoxCollider* wall = Box("wall", {0, 0});
  const unsigned interactable = Layers::GetMask("InteractableObject");
  EXPECT_THAT(Names(physics.OverlapCircleAll({0, 0}, 0.1f, interactable)), ElementsAre("toy"));
  EXPECT_THAT(Names(physics.OverlapCircleAll({0, 0}, 0.1f, Layers::GetMask("Default"))),
              ElementsAre("wall"));
  // Without a mask both layers are searched.
  EXPECT_THAT(Names(physics.OverlapCircleAll({0, 0}, 0.1f)), ElementsAre("toy", "wall"));
  EXPECT_EQ(physics.OverlapPoint({0, 0}, Layers::GetMask("Default")), wall);
  EXPECT_THAT(physics.RaycastAll({0, 5}, {0, -1}, interactable), ::testing::SizeIs(1));
  // The collider itself is left alone; changing the layer on its object must be enough.
  wall->Owner()->layer = Layers::kInteractableObject;  // read at each query
  EXPECT_THAT(Names(physics.OverlapCircleAll({0, 0}, 0.1f, interactable)),
              ElementsAre("toy", "wall"));
}

TEST_F(Queries, OverlapResultsComeInCreationOrderWhereverTheCollidersAre) {
  // Created first but away from the others, then moved in among them: it must still come first, so
  // neither the place nor the time of the last move may decide the order. The clone counts as
  // created when it is instantiated, which puts it last.
  BoxCollider* c = Box("c", {5, 5});
  Box("a", {0, 0});
  Box("b", {0.2f, 0});
  c->GetTransform().SetPosition({0.1f, 0, 0});
  SceneObject* clone = world.Instantiate(*c->Owner());
  // Given a name of its own so that the expected lists can tell it from "c".
  clone->name = "c2";
  EXPECT_THAT(Names(physics.OverlapCircleAll({0.1f, 0}, 0.1f)), ElementsAre("c", "a", "b", "c2"));
  EXPECT_THAT(Names(physics.OverlapPointAll({0.1f, 0})), ElementsAre("c", "a", "b", "c2"));
}

TEST_F(Queries, ZeroScaleLeavesNoShapeUntilTheObjectGrowsAgain) {
  BoxCollider* box = Box("box", {0, 0});
  auto* poly = Shape<PolygonCollider>("poly", {0, 0});
  poly->points = {{-1, -1}, {1, -1}, {0, 1}};
  CircleCollider* ball = Ball("ball", {0, 0});
  for (Component* c : std::vector<Component*>{box, poly, ball})
    c->GetTransform().SetLocalScale({0, 0, 1});
  // A circle of radius 1 would cover all three shapes at any normal size, so an empty answer means
  // that none is left.
  EXPECT_THAT(physics.OverlapCircleAll({0, 0}, 1), IsEmpty());
  for (Component* c : std::vector<Component*>{box, poly, ball})
    c->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  // The same colliders come back, still in creation order, once the scale is no longer zero.
  EXPECT_THAT(Names(physics.OverlapCircleAll({0, 0}, 0.1f)), ElementsAre("box", "poly", "ball"));
}

// ---- rays ---------------------------------------------------------------------------------------

TEST_F(Queries, RayHitsEveryColliderOnItNearestFirst) {
  // Created out of distance order; unit boxes whose upper faces are at y = 0.5, 3.5 and 6.5.
  Box("bottom", {0, 0});
  Box("top", {0, 6});
  Box("middle", {0, 3})->isTrigger = true;
  Box("aside", {5, 3});
  struct Case {
    const char* name;
    Vec2 origin, direction;
    std::vector<std::string> order;
    std::vector<float> distances;
  };
  // Distances are in world units, whatever the length of the direction: from y = 10 the top box's
  // upper face at 6.5 is 3.5 away for both (0, -1) and (0, -7). The slanting ray meets the bottom
  // box at its corner (-0.5, -0.5), which is 2.5 times the square root of 2, or 3.5355, from (-3,
  // -3). A ray that starts inside a box reports it at distance 0, then goes on to the next. A zero
  // direction hits nothing.
  const Case cases[] = {
      {"down", {0, 10}, {0, -1}, {"top", "middle", "bottom"}, {3.5f, 6.5f, 9.5f}},
      {"down, direction of any length", {0, 10}, {0, -7}, {"top", "middle", "bottom"}, {3.5f, 6.5f, 9.5f}},
      {"up", {0, -5}, {0, 1}, {"bottom", "middle", "top"}, {4.5f, 7.5f, 10.5f}},
      {"sideways", {-10, 3}, {1, 0}, {"middle", "aside"}, {9.5f, 14.5f}},
      {"slanting", {-3, -3}, {1, 1}, {"bottom"}, {3.5355339f}},
      {"from inside", {0, 3}, {0, -1}, {"middle", "bottom"}, {0, 2.5f}},
      {"from far away", {0, 1000}, {0, -1}, {"top", "middle", "bottom"}, {993.5f, 996.5f, 999.5f}},
      {"away from everything", {0, 10}, {0, 1}, {}, {}},
      {"no direction", {0, 10}, {0, 0}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<RaycastHit> hits = physics.RaycastAll(c.origin, c.direction);
    std::vector<std::string> order;
    for (const RaycastHit& h : hits) order.push_back(h.collider->Owner()->name);
    EXPECT_THAT(order, ElementsAreArray(c.order));
    // An ASSERT, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(hits.size(), c.distances.size());
    // For the case with no direction the length is zero, but its hit list is empty and `along` is
    // never read.
    const Vec2 along = c.direction / c.direction.Length();
    for (std::size_t i = 0; i < hits.size(); ++i) {
      EXPECT_NEAR(hits[i].distance, c.distances[i], 1e-3f);
      const Vec2 expected = c.origin + along * c.distances[i];
      EXPECT_NEAR(hits[i].point.x, expected.x, 1e-3f);
      EXPECT_NEAR(hits[i].point.y, expected.y, 1e-3f);
    }
  }
}

TEST_F(Queries, RayReachesCollidersThatMovedFarAway) {
  // A body that falls out of the scene.
  RigidBody* body = Body(Ball("stone", {0, 0}), BodyType::Dynamic);
  // 100 steps are 2 seconds, in which a free fall covers nearly 20 units, enough to pass the -15
  // required below.
  Steps(100);
  ASSERT_LT(body->GetTransform().Position().y, -15);
  EXPECT_EQ(physics.RaycastAll({0, 0}, {0, -1}).size(), 1u);
  // A static collider carried away (the first move and every later one).
  BoxCollider* box = Box("box", {10, 0});
  // Two moves, because the first move of a static collider and a later one are worth checking
  // separately.
  for (float y : {-100.0f, -500.0f}) {
    box->GetTransform().SetPosition({10, y, 0});
    const auto hits = physics.RaycastAll({10, 10}, {0, -1});
    ASSERT_EQ(hits.size(), 1u);
    // The upper face is at y + 0.5 and the ray starts at 10, so the distance is 9.5 - y: 109.5 for
    // the first move, 509.5 for the second.
    EXPECT_NEAR(hits[0].distance, 9.5f - y, 1e-2f);
  }
}

TEST_F(Queries, RayReportsOneHitPerColliderWithTheSurfaceNormal) {
  // A U open at the top: a ray down through both arms enters the polygon twice.
  Shape<PolygonCollider>("cup", {0, 0})->points = {{0, 0}, {3, 0}, {3, 2}, {2, 2},
                                                   {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  // At y = 1.5 the ray crosses the left arm from x = 0 to 1 and the right arm from 2 to 3. Only
  // the first entry is reported: distance 1 from x = -1, with the normal pointing back along -x.
  std::vector<RaycastHit> hits = physics.RaycastAll({-1, 1.5f}, {1, 0});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 1, 1e-4f);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);
  EXPECT_NEAR(hits[0].normal.y, 0, 1e-4f);
}

TEST_F(Queries, ShapesBeyondThePhysicsReachGetNoShapeAndAreNamed) {
  constexpr float kReach = PhysicsWorld::kReach;
  LogCapture log;
  // This box ends half a unit short of the reach and must work and stay out of the log. The others
  // break the limit in different ways: by position, by width or radius although their centres are
  // near the origin, and by a huge coordinate.
  Box("inside", {kReach - 1, 0});
  Box("beyond", {kReach + 10, 0});
  Box("too wide", {0, 20}, {3 * kReach, 1});
  Ball("too big", {0, 40}, 2 * kReach);
  Box("at 2e19", {2e19f, 0});
  EXPECT_THAT(Names(physics.OverlapPointAll({kReach - 1, 0})), ElementsAre("inside"));
  EXPECT_THAT(physics.OverlapPointAll({kReach + 10, 0}), IsEmpty());
  EXPECT_THAT(physics.OverlapPointAll({0, 20}), IsEmpty());
  EXPECT_THAT(physics.OverlapPointAll({0, 40}), IsEmpty());
  for (const char* name : {"beyond", "too wide", "too big", "at 2e19"})
    EXPECT_TRUE(log.Contains(std::string("on '") + name +
                             "': the shape reaches beyond 10000 units from the origin"))
        << name;
  // The quotes match how the messages name an object.
  EXPECT_FALSE(log.Contains("'inside'"));
}

TEST_F(Queries, RaysStayWithinThePhysicsReachWhateverLiesFartherOff) {
  // A unit box at the origin; each case puts something far off or casts from far off, and the
  // box is still found where it is.
  struct Case {
    const char* name;
    std::function<void()> farOff;
    Vec2 origin, direction;
    float distance;
  };
  const Case cases[] = {
      {"a static collider carried to 2e19 once it has a body of its own",
       [this] {
         Transform& far = Box("far", {0, -10})->GetTransform();
         // Two moves with a query after each, so that the collider is brought to the first place
         // before it is sent far off. The answers themselves do not matter here.
         for (Vec3 to : {Vec3{0, -20, 0}, Vec3{2e19f, 0, 0}}) {
           far.SetPosition(to);
           physics.OverlapPointAll(to.xy());
         }
       },
       {0, 5}, {0, -1}, 4.5f},
      {"a moving body carried to -2e19",
       [this] {
         RigidBody* body = Body(Box("far", {0, -10}), BodyType::Dynamic);
         // One step simulates the body in its normal place; the step after the move makes the
         // simulation meet the far position.
         Steps(1);
         body->GetTransform().SetPosition({-2e19f, 3e19f, 0});
         Steps(1);
       },
       {5, 0}, {-1, 0}, 4.5f},
      {"from 1e30 straight down", {}, {0, 1e30f}, {0, -1}, 1e30f},
      {"from the far end of the floats", {}, {-3e38f, 0}, {1, 0}, 3e38f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* box = Box("box", {0, 0})->Owner();
    // The cases that only cast from far off have an empty function, which must not be called.
    if (c.farOff) c.farOff();
    const std::vector<RaycastHit> hits = physics.RaycastAll(c.origin, c.direction);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].collider->Owner(), box);
    // Compares to within float precision. At 1e30 the half unit from the box's centre to its face
    // is lost in rounding, so the expected distance is simply 1e30.
    EXPECT_FLOAT_EQ(hits[0].distance, c.distance);
    // A slanting ray from far off may meet the box or not, but it is answered.
    physics.RaycastAll({3e38f, 3e38f}, {-1, -1});
    // The roots are gathered in a separate list first, since freeing them changes the world's
    // roots. Emptying the world leaves the next case with just its own box and far object.
    const std::vector<Transform*> roots = world.Roots();
    for (Transform* root : roots) world.FreeObject(root->Owner());
  }
}

TEST_F(Queries, BadOutlinesAreNamedInTheLog) {
  struct Case {
    const char* name;
    std::function<void(SceneObject&)> shape;
    const char* logged;
    Vec2 probe;
    bool found;
  };
  // The bow tie's edges cross at (1, 1), and the probe (1, 1.8) lies in the gap above, outside
  // both triangles. It is still expected to be found, so the shape made from a crossing outline
  // has to cover that gap, as the hull of its points does. The other two are logged and leave
  // nothing to find.
  const Case cases[] = {
      {"bow tie",
       [](SceneObject& o) { o.AddComponent<PolygonCollider>()->points = {{0, 0}, {2, 2}, {2, 0}, {0, 2}}; },
       "PolygonCollider on 'bow tie': the outline crosses itself", {1, 1.8f}, true},
      {"flat",
       [](SceneObject& o) { o.AddComponent<PolygonCollider>()->points = {{0, 0}, {1, 1}, {2, 2}}; },
       "PolygonCollider on 'flat': the outline encloses no area", {1, 1}, false},
      {"dot", [](SceneObject& o) { o.AddComponent<EdgeCollider>()->points = {{0, 0}}; },
       "EdgeCollider on 'dot': an edge needs at least two points", {0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so a message from an earlier one cannot satisfy the check.
    LogCapture log;
    SceneObject* o = world.CreateObject(c.name);
    c.shape(*o);
    // The query comes before the log is read, so the shape has been asked for by then.
    EXPECT_EQ(!physics.OverlapCircleAll(c.probe, 0.05f).empty(), c.found);
    EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines()[0]);
    // Must go before the next case: the bow tie's shape also covers (1, 1), where "flat" expects
    // nothing.
    world.FreeObject(*o);
  }
}

}  // namespace
