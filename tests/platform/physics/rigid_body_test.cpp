#include "platform/physics/rigid_body.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "physics_scene.h"

using namespace cb;
using cb::testing::PhysicsScene;

namespace {

class RigidBodies : public PhysicsScene {
 protected:
  /// A floor whose upper face is at y = 0.
  BoxCollider* Floor() { return Box("floor", {0, -0.5f}, {20, 1}); }
  static Vec3 At(Component* c) { return c->GetTransform().Position(); }
};

TEST_F(RigidBodies, DynamicBodyFallsAndComesToRestOnACollider) {
  Floor();
  BoxCollider* seed = Box("seed", {0, 3}, {0.5f, 0.5f});
  RigidBody* body = Body(seed, BodyType::Dynamic);
  Steps(1);
  EXPECT_LT(At(seed).y, 3) << "the simulated position is written to the transform each step";
  Steps(150);
  EXPECT_NEAR(At(seed).y, 0.25f, 0.01f);
  EXPECT_NEAR(body->Velocity().y, 0, 0.01f);
  EXPECT_EQ(physics.OverlapPoint({0, 0.2f}), seed) << "queries see where it landed";
}

TEST_F(RigidBodies, OnlyDynamicBodiesFallAndNothingMovedByCodeIsPushed) {
  Floor();
  struct Case {
    const char* name;
    std::optional<BodyType> type;  // none: a collider without a body
    bool falls;
  };
  const Case cases[] = {{"dynamic", BodyType::Dynamic, true},
                        {"kinematic", BodyType::Kinematic, false},
                        {"static", BodyType::Static, false},
                        {"no body", std::nullopt, false}};
  float x = -8;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Something to stand in the air, and a heavy ball rolling into it from the left.
    BoxCollider* post = Box(c.name, {x, 2});
    if (c.type) Body(post, *c.type);
    CircleCollider* ball = Ball(std::string(c.name) + " ball", {x - 2, 2}, 0.4f);
    RigidBody* rolling = Body(ball, BodyType::Dynamic);
    rolling->gravityScale = 0;
    rolling->SetVelocity({5, 0});
    Steps(30);
    EXPECT_EQ(At(post).y < 1, c.falls);
    if (!c.falls) {
      EXPECT_FLOAT_EQ(At(post).x, x) << "pushed";
      EXPECT_LT(At(ball).x, x - 0.85f) << "the ball went through";
    }
    world.FreeObject(*post->Owner());
    world.FreeObject(*ball->Owner());
    x += 5;
  }
}

TEST_F(RigidBodies, VelocitiesSetEveryFrameDriveTheBody) {
  // The sun of the menus: a kinematic body turned by its angular velocity, set every frame.
  CircleCollider* sun = Ball("sun", {0, 4});
  RigidBody* spin = Body(sun, BodyType::Kinematic);
  // A cloud that floats right.
  BoxCollider* cloud = Box("cloud", {-5, 4});
  RigidBody* drift = Body(cloud, BodyType::Dynamic);
  drift->gravityScale = 0;
  for (int frame = 0; frame < 50; ++frame) {
    spin->SetAngularVelocity(90);
    drift->SetVelocity({2, 0});
    Steps(1);
  }
  EXPECT_NEAR(sun->GetTransform().EulerAngles().z, 90, 0.1f);
  EXPECT_NEAR(spin->AngularVelocity(), 90, 1e-3f);
  EXPECT_NEAR(At(cloud).x, -3, 1e-3f);
  EXPECT_NEAR(At(cloud).y, 4, 1e-5f);
}

TEST_F(RigidBodies, VelocitySetWhileOffIsKeptForWhenTheBodyIsOn) {
  CircleCollider* wheel = Ball("wheel", {0, 0});
  wheel->Owner()->SetActive(false);
  RigidBody* body = Body(wheel, BodyType::Kinematic);
  body->SetAngularVelocity(-180);
  wheel->Owner()->SetActive(true);
  Steps(25);
  EXPECT_NEAR(wheel->GetTransform().EulerAngles().z, 270, 0.1f);
}

TEST_F(RigidBodies, FieldsChangedAtRunTimeApplyAtTheNextStep) {
  Floor();
  // The seeds in the bag: kinematic until the bag tips.
  BoxCollider* seed = Box("seed", {0, 3}, {0.2f, 0.2f});
  RigidBody* body = Body(seed, BodyType::Kinematic);
  Steps(10);
  EXPECT_FLOAT_EQ(At(seed).y, 3);
  body->bodyType = BodyType::Dynamic;
  body->gravityScale = 2;
  const int steps = 20;
  Steps(steps);
  // Twice the gravity; each step adds to the speed first, then moves.
  const float dt = Time::FixedDeltaTime();
  EXPECT_NEAR(At(seed).y, 3 - 2 * 9.81f * dt * dt * steps * (steps + 1) / 2, 1e-3f);
}

TEST_F(RigidBodies, SettingTheTransformMovesTheBodyAndKeepsItsVelocity) {
  BoxCollider* box = Box("box", {0, 0});
  RigidBody* body = Body(box, BodyType::Dynamic);
  body->gravityScale = 0;
  body->SetVelocity({1, 0});
  Steps(10);
  box->GetTransform().SetPosition({10, 10, 0});
  EXPECT_EQ(physics.OverlapPoint({10, 10}), box) << "queries before the next step see it there";
  Steps(10);
  EXPECT_NEAR(At(box).x, 10.2f, 1e-3f);
  EXPECT_NEAR(At(box).y, 10, 1e-3f);
}

TEST_F(RigidBodies, CollidersOnChildrenMoveWithTheBodyAbove) {
  Floor();
  SceneObject* bag = world.CreateObject("bag");
  bag->transform.SetPosition({0, 5, 0});
  Body(bag->AddComponent<BoxCollider>(), BodyType::Dynamic);
  BoxCollider* handle = Box("handle", {0, 6}, {0.2f, 1}, &bag->transform);
  EXPECT_EQ(handle->AttachedRigidBody(), bag->GetComponent<RigidBody>());
  Steps(150);
  // The bag (1 x 1) rests on the floor; its handle rides one unit above its centre.
  EXPECT_NEAR(bag->transform.Position().y, 0.5f, 0.02f);
  EXPECT_EQ(physics.OverlapPoint({0, 1.9f}), handle);
  // Without the body the handle is static again, where it was left.
  bag->GetComponent<RigidBody>()->SetEnabled(false);
  EXPECT_EQ(handle->AttachedRigidBody(), nullptr);
  EXPECT_EQ(physics.OverlapPoint({0, 1.9f}), handle);
}

TEST_F(RigidBodies, ChildMovedRelativeToItsBodyIsRebuiltThere) {
  SceneObject* cart = world.CreateObject("cart");
  Body(cart->AddComponent<CircleCollider>(), BodyType::Kinematic);
  BoxCollider* load = Box("load", {3, 0}, {1, 1}, &cart->transform);
  load->GetTransform().SetLocalPosition({0, 3, 0});
  EXPECT_EQ(physics.OverlapPoint({0, 3}), load);
  EXPECT_EQ(physics.OverlapPoint({3, 0}), nullptr);
}

}  // namespace
