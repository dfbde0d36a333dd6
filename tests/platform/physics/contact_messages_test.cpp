// Trigger and collision messages of the physics world.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "physics_scene.h"

using namespace cb;
using cb::testing::PhysicsScene;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

class Contacts : public PhysicsScene {
 protected:
  /// A static trigger (a stain on the floor) and a kinematic trigger (the tool that wipes it),
  /// both recording what they hear.
  void StainAndTool(Vec2 toolAt) {
    stain = Box("stain", {0, 0});
    stain->isTrigger = true;
    Record(stain);
    tool = Box("tool", toolAt, {0.5f, 0.5f});
    tool->isTrigger = true;
    // Without a moving body on one side the two triggers would not report each other.
    Body(tool, BodyType::Kinematic);
    Record(tool);
  }
  // Null until StainAndTool runs. Each call points them at a new pair, and they must not be used
  // after those objects are freed.
  BoxCollider* stain = nullptr;
  BoxCollider* tool = nullptr;
};

TEST_F(Contacts, TriggerHearsEnterThenStayOnEveryStepThenExit) {
  StainAndTool({-2, 0});
  struct Step {
    float toolX;
    std::vector<std::string> heard;
  };
  // The stain reaches 0.5 and the tool 0.25 from its centre, so they touch while the centres are
  // less than 0.75 apart: at -0.6 and 0, but not at -2 or 2.
  const Step steps[] = {
      {-2, {}},
      {-0.6f, {"stain.TriggerEnter(tool)", "tool.TriggerEnter(stain)"}},
      {0, {"stain.TriggerStay(tool)", "tool.TriggerStay(stain)"}},
      {0, {"stain.TriggerStay(tool)", "tool.TriggerStay(stain)"}},
      {2, {"stain.TriggerExit(tool)", "tool.TriggerExit(stain)"}},
      {2, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << "tool at x = " << s.toolX);
    tool->GetTransform().SetPosition({s.toolX, 0, 0});
    Steps(1);
    // Taking the journal empties it, so each row sees only the messages of its own step.
    EXPECT_THAT(TakeJournal(), ElementsAreArray(s.heard));
  }
}

TEST_F(Contacts, APairIsReportedOnlyWhenOneSideMovesWithABody) {
  struct Side {
    std::optional<BodyType> body;  // none: a collider without a body
    bool trigger;
  };
  struct Case {
    const char* name;
    Side first, second;
    bool reported;
  };
  // A pair counts once either side has a kinematic or dynamic body. A static body is no better
  // than none, and being a trigger does not replace a body.
  const Case cases[] = {
      {"kinematic trigger over a static collider", {BodyType::Kinematic, true}, {std::nullopt, false}, true},
      {"kinematic collider over a static trigger", {BodyType::Kinematic, false}, {std::nullopt, true}, true},
      {"two kinematic triggers", {BodyType::Kinematic, true}, {BodyType::Kinematic, true}, true},
      {"floating dynamic collider in a trigger", {BodyType::Dynamic, false}, {std::nullopt, true}, true},
      {"static trigger over a static collider", {std::nullopt, true}, {std::nullopt, false}, false},
      {"static body's trigger over a static collider", {BodyType::Static, true}, {std::nullopt, false}, false},
      {"kinematic collider over a static collider", {BodyType::Kinematic, false}, {std::nullopt, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxCollider* a = Box("a", {0, 0});
    // Two 1 x 1 boxes 0.3 apart overlap by 0.7, so only body and trigger decide the result.
    BoxCollider* b = Box("b", {0.3f, 0});
    for (auto [collider, side] : {std::pair{a, c.first}, std::pair{b, c.second}}) {
      collider->isTrigger = side.trigger;
      // Without gravity the dynamic box stays in place instead of falling out of the overlap.
      if (side.body) Body(collider, *side.body)->gravityScale = 0;
      Record(collider);
    }
    Steps(2);
    EXPECT_EQ(!TakeJournal().empty(), c.reported);
    world.FreeObject(*a->Owner());
    world.FreeObject(*b->Owner());
    // Freeing a touching object can write exit lines, which would otherwise count for the next
    // case.
    TakeJournal();
  }
}

TEST_F(Contacts, CollidersOfOneBodyNeverTouchEachOther) {
  SceneObject* cart = world.CreateObject("cart");
  Body(cart->AddComponent<BoxCollider>(), BodyType::Kinematic);
  // The seat has no body of its own and belongs to the one on its parent cart; the shapes overlap,
  // yet nothing may be reported.
  BoxCollider* seat = Box("seat", {0.2f, 0}, {1, 1}, &cart->transform);
  seat->isTrigger = true;
  Record(seat);
  Steps(2);
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(Contacts, SwitchingASideOffWhileTouchingReportsTheExit) {
  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> heard;
  };
  const float kShortFrame = 0.001f;  // too short for a physics step: only the frame's end runs
  // The stain hears the exit in each case but the tool only if its recorder is still active, so
  // switching off or destroying the whole object leaves one line. Steps() runs physics alone; the
  // cases with Destroy need Tick, because objects are freed at the end of a frame.
  const Case cases[] = {
      {"tool collider disabled: both hear it at the next step",
       [&] {
         tool->SetEnabled(false);
         EXPECT_THAT(journal, IsEmpty());
         Steps(1);
       },
       {"stain.TriggerExit(tool)", "tool.TriggerExit(stain)"}},
      {"stain disabled", [&] { stain->SetEnabled(false); Steps(1); },
       {"stain.TriggerExit(tool)", "tool.TriggerExit(stain)"}},
      {"tool deactivated: its own behaviours are off too",
       [&] { tool->Owner()->SetActive(false); Steps(1); }, {"stain.TriggerExit(tool)"}},
      {"tool destroyed: heard as it is freed",
       [&] { world.Destroy(tool->Owner()); world.Tick(kShortFrame); }, {"stain.TriggerExit(tool)"}},
      {"tool's collider destroyed", [&] { world.Destroy(tool); world.Tick(kShortFrame); },
       {"stain.TriggerExit(tool)", "tool.TriggerExit(stain)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StainAndTool({0, 0});
    Steps(1);
    // The pair has to be touching first, or there would be no exit to report.
    ASSERT_THAT(TakeJournal(), ElementsAre("stain.TriggerEnter(tool)", "tool.TriggerEnter(stain)"));
    c.act();
    EXPECT_THAT(TakeJournal(), ElementsAreArray(c.heard));
    Steps(1);
    EXPECT_THAT(TakeJournal(), IsEmpty()) << "an exit is reported once";
    // The search includes inactive objects because one case deactivates the tool; a destroyed tool
    // gives null and is skipped.
    for (const char* name : {"stain", "tool"})
      if (SceneObject* o = world.FindIncludingInactive(name)) world.FreeObject(*o);
    TakeJournal();
  }
}

TEST_F(Contacts, WithinAStepExitsComeFirstThenEntersThenStays) {
  BoxCollider* left = Box("left", {-1, 0});
  BoxCollider* right = Box("right", {1, 0});
  BoxCollider* middle = Box("middle", {0, 0});
  for (BoxCollider* b : {left, right, middle}) {
    b->isTrigger = true;
    Record(b);
  }
  // Half the brush is 0.25, so at -0.7 it covers -0.95 to -0.45 and touches left and middle; at
  // 0.7 it touches middle and right. One jump thus yields an exit, an enter and a stay. The brush
  // has no recorder, so only the other side is heard.
  BoxCollider* brush = Box("brush", {-0.7f, 0}, {0.5f, 0.5f});
  Body(brush, BodyType::Kinematic);
  Steps(1);
  // Drops the enter messages of the starting position.
  TakeJournal();
  brush->GetTransform().SetPosition({0.7f, 0, 0});
  Steps(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("left.TriggerExit(brush)", "right.TriggerEnter(brush)",
                                         "middle.TriggerStay(brush)"));
}

TEST_F(Contacts, DynamicBodyLandingHearsOneCollisionEnterWhereItTouches) {
  // Centre -0.5 and height 1 put the top of the floor at y = 0, where the ball falling at x = 1
  // has to touch it.
  BoxCollider* floor = Box("floor", {0, -0.5f}, {20, 1});
  auto* floorEars = Record(floor);
  CircleCollider* ball = Ball("ball", {1, 2}, 0.5f);
  Body(ball, BodyType::Dynamic);
  auto* ballEars = Record(ball);
  Steps(100);  // falls for about 0.6 s, then rests
  // 100 steps are 2 s; a ball that left the floor and landed again would add a second pair of
  // enters.
  EXPECT_THAT(journal, ElementsAre("floor.CollisionEnter(ball)", "ball.CollisionEnter(floor)"));
  for (const auto* ears : {floorEars, ballEars}) {
    EXPECT_NEAR(ears->lastPoint.x, 1, 0.01f);
    EXPECT_NEAR(ears->lastPoint.y, 0, 0.01f);
  }
}

TEST_F(Contacts, EveryEnabledComponentOfTheObjectHearsIt) {
  StainAndTool({0, 0});
  // StainAndTool has already added one recorder, so the stain now has three, of which two are
  // enabled and write a line each.
  Record(stain);
  Record(stain)->SetEnabled(false);
  Steps(1);
  EXPECT_THAT(journal, ElementsAre("stain.TriggerEnter(tool)", "stain.TriggerEnter(tool)",
                                   "tool.TriggerEnter(stain)"));
}

TEST_F(Contacts, MessagesArriveDuringTheFramesPhysicsSteps) {
  StainAndTool({0, 0});
  // Exactly one fixed step long, so physics runs once within this frame.
  world.Tick(0.02f);
  EXPECT_THAT(journal, ElementsAre("stain.TriggerEnter(tool)", "tool.TriggerEnter(stain)"));
}

}  // namespace
