/*
 * Exercises colliders through a shared physics scene, comparing point queries and world bounds
 * with shapes worked out by hand. Fields are written through reflection, by cloning or by plain
 * assignment, and the queries that follow must see the new shape without any step in between.
 * Reference loading is checked by the problems gathered in the load context.
 */
#include "platform/physics/collider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "physics_scene.h"
#include "platform/content/load_context.h"
#include "platform/render/sprite_renderer.h"

using namespace cb;
using cb::testing::PhysicsScene;
using ::testing::HasSubstr;

namespace {

using Colliders = PhysicsScene;

TEST_F(Colliders, ShapeFieldsReadFromSceneFilesOrCopiedByClonesCountAtOnce) {
  BoxCollider* box = Box("box", {0, 0});
  const TypeInfo& type = box->GetType();
  LoadContext context;
  auto read = [&](const char* field, const nlohmann::json& value) {
    type.FindField(field)->Read(type.self(box), value, context);
  };
  read("size", {4, 1});
  read("offset", {0, 1});
  read("isTrigger", true);
  EXPECT_TRUE(context.Problems().empty());
  // Needs both new values: size 4x1 and offset (0, 1) span x -2 to 2 and y 0.5 to 1.5.
  EXPECT_EQ(physics.OverlapPoint({1.9f, 1.4f}), box);
  EXPECT_TRUE(box->isTrigger);
  read("size", "wide");
  ASSERT_EQ(context.Problems().size(), 1u);
  EXPECT_EQ(box->size->x, 4) << "a value of the wrong type changes nothing";
  SceneObject* copy = world.Instantiate(*box->Owner(), {10, 0, 0}, Quat{});
  EXPECT_EQ(physics.OverlapPoint({11.9f, 1.4f}), copy->GetComponent<BoxCollider>());
  BoxCollider* other = Box("other", {20, 0});
  other->size = box->size;
  // Only the size was assigned, so this box stays centred on y 0 and reaches up to 0.5.
  EXPECT_EQ(physics.OverlapPoint({21.9f, 0.4f}), other);
}

TEST_F(Colliders, WorldBoundsFollowTurnAndScaleAndAreNoHitBoxWhileOff) {
  SceneObject* parent = world.CreateObject("parent");
  parent->transform.SetLocalScale({2, 2, 1});
  BoxCollider* box = Box("box", {4, 0}, {2, 1}, &parent->transform);
  box->GetTransform().SetEulerAngles({0, 0, 90});
  // The parent's scale makes the 2x1 box 4x2, and the quarter turn swaps that to 2x4 around (4,
  // 0).
  const Bounds b = box->WorldBounds();
  EXPECT_NEAR(b.min.x, 3, 1e-4f);
  EXPECT_NEAR(b.max.x, 5, 1e-4f);
  EXPECT_NEAR(b.min.y, -2, 1e-4f);
  EXPECT_NEAR(b.max.y, 2, 1e-4f);
  CircleCollider* ball = Ball("ball", {5.5f, 2.5f}, 0.75f);
  EXPECT_TRUE(box->BoundsContain({4.9f, 1.9f}));
  EXPECT_TRUE(box->BoundsIntersect(*ball));
  // Switching off keeps the bounds readable but fails both hit tests, whichever collider asks.
  box->SetEnabled(false);
  EXPECT_NEAR(box->WorldBounds().max.y, 2, 1e-4f);
  EXPECT_FALSE(box->BoundsContain({4.9f, 1.9f}));
  EXPECT_FALSE(box->BoundsIntersect(*ball));
  EXPECT_FALSE(ball->BoundsIntersect(*box));
}

TEST_F(Colliders, PolygonWithoutPointsFitsTheSpriteDrawnByItsObject) {
  SetSpriteSizeQuery([](const SpriteRef&) { return Vec2{3, 2}; });
  struct Case {
    const char* name;
    std::function<void(SceneObject&)> dress;
    Vec2 expectedSize;
  };
  // Expected sizes include the object's 0.5 scale: the 3x2 sprite gives 1.5x1, the sliced one uses
  // its own 4x1 instead, and no sprite falls back to a unit square.
  const Case cases[] = {
      {"sprite", [](SceneObject& o) { o.AddComponent<SpriteRenderer>()->sprite.name = "photo"; }, {1.5f, 1}},
      {"sliced sprite",
       [](SceneObject& o) {
         auto* s = o.AddComponent<SpriteRenderer>();
         s->sprite.name = "panel";
         s->drawMode = DrawMode::Sliced;
         s->size = {4, 1};
       },
       {2, 0.5f}},
      {"no sprite", [](SceneObject&) {}, {0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* o = world.CreateObject(c.name);
    o->transform.SetLocalScale({0.5f, 0.5f, 1});
    c.dress(*o);
    auto* poly = o->AddComponent<PolygonCollider>();
    const Vec3 size = poly->WorldBounds().Size();
    EXPECT_NEAR(size.x, c.expectedSize.x, 1e-5f);
    EXPECT_NEAR(size.y, c.expectedSize.y, 1e-5f);
    EXPECT_EQ(physics.OverlapPoint({c.expectedSize.x / 2 - 0.01f, 0}), poly);
    // Every case probes near the origin, so a leftover polygon could answer the next case's query.
    world.FreeObject(*o);
  }
  SetSpriteSizeQuery(nullptr);
}

TEST_F(Colliders, AReferenceToAColliderNamesWhatIsMissing) {
  struct Holder {
    Ref<Collider> area;
  } holder;
  LoadContext context;
  FieldTraits<Ref<Collider>>::Read(holder.area, "shelf", context);
  SceneObject* shelf = world.CreateObject("shelf");
  // The resolver finds an object for any name, so the one problem left is the missing component.
  context.ResolveReferences([&](const std::string&) { return shelf; });
  ASSERT_EQ(context.Problems().size(), 1u);
  EXPECT_THAT(context.Problems()[0].message, HasSubstr("the object has no Collider"));
}

}  // namespace
