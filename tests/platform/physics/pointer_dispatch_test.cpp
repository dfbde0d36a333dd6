/*
 * Feeds pointer events at screen positions and checks which objects hear PointerDown and
 * PointerUp, and in what order. Each simulated frame opens an input frame, feeds its events and
 * then ticks the world, after which the journal shows what was delivered. Test points are given in
 * world units and turned into screen positions by the camera, so every press also relies on the
 * way back through it. A press chooses its object by what is drawn on top, and the release follows
 * that choice, not the pointer.
 */
#include "platform/physics/pointer_dispatch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "support/finger.h"

using namespace cb;
using cb::testing::kFrame;
using cb::testing::PhysicsScene;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class Pointer : public PhysicsScene {
 protected:
  Pointer() {
    // Input is static and shared between tests, so it is reset here and again in the destructor; a
    // pointer left down would leak into the next test.
    Input::Reset();
    Screen::SetSize(1280, 720);
    SceneObject* eye = world.CreateObject("camera");
    eye->tag = "MainCamera";
    camera = eye->AddComponent<Camera>();
  }
  ~Pointer() override { Input::Reset(); }

  /// A 1 x 1 collider at `at` that records what it hears.
  BoxCollider* Target(const std::string& name, Vec2 at = {0, 0}) {
    BoxCollider* b = Box(name, at);
    Record(b);
    return b;
  }
  static SpriteRenderer* Draw(SceneObject& o, const std::string& layer, int order) {
    auto* r = o.AddComponent<SpriteRenderer>();
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  }
  Vec2 ToScreen(Vec2 point) const { return camera->WorldToScreenPoint(point); }
  // The order matters: events are fed after the input frame begins and before the tick that is to
  // see them.
  void Frame(const std::function<void()>& feed) {
    Input::BeginFrame();
    feed();
    world.Tick(kFrame);
  }
  void Press(Vec2 at) {
    Frame([&] { Input::PointerDown(ToScreen(at)); });
  }
  void Release(Vec2 at) {
    Frame([&] { Input::PointerUp(ToScreen(at)); });
  }

  Camera* camera = nullptr;
  PointerDispatch pointer{world, physics};
};

TEST_F(Pointer, PressGoesToTheObjectDrawnOnTop) {
  // The defaults describe an object with an enabled renderer of its own, so each case names only
  // what differs.
  struct Look {
    bool draws = true;
    const char* layer = "Default_Layer";
    int order = 0;
    bool onChild = false;
    bool rendererOff = false;
  };
  struct Case {
    const char* name;
    Look a, b;  // "a" is created first, each with its renderer
    const char* pressed;
  };
  // The layer decides first, then the order; equal renderers go to the later object. Anything with
  // an enabled renderer beats one without, even at order -50, and if neither draws the earlier
  // object wins.
  const Case cases[] = {
      {"same layer and order: the later one draws on top", {}, {}, "b"},
      {"higher order", {.order = 5}, {.order = 4}, "a"},
      {"higher layer beats higher order", {.layer = "Character_Layer"}, {.order = 100}, "a"},
      {"a renderer on a child counts", {.order = 5, .onChild = true}, {.order = 4}, "a"},
      {"one that draws nothing lies below", {.order = -50}, {.draws = false}, "a"},
      {"neither draws: the first created", {.draws = false}, {.draws = false}, "a"},
      {"a disabled renderer draws nothing", {}, {.order = 9, .rendererOff = true}, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto [name, look] : {std::pair{"a", c.a}, std::pair{"b", c.b}}) {
      SceneObject* o = Target(name)->Owner();
      // Such an object keeps its collider and recorder and merely lacks a renderer.
      if (!look.draws) continue;
      SceneObject* drawer = look.onChild ? world.CreateObject("picture", &o->transform) : o;
      Draw(*drawer, look.layer, look.order)->SetEnabled(!look.rendererOff);
    }
    Press({0.2f, 0.2f});
    Release({0.2f, 0.2f});
    const std::string p = c.pressed;
    EXPECT_THAT(TakeJournal(), ElementsAre(p + ".PointerDown", p + ".PointerUp"));
    // Both must go, since the next case creates and finds objects by the same names.
    for (const char* name : {"a", "b"}) world.FreeObject(*world.Find(name));
  }
}

TEST_F(Pointer, ReleaseGoesToThePressedObjectWhereverThePointerIs) {
  Target("button");
  Press({0, 0});
  EXPECT_EQ(pointer.Pressed(), world.Find("button"));
  Frame([&] { Input::PointerMove(ToScreen({3, 3})); });
  Release({3, 3});
  EXPECT_THAT(TakeJournal(), ElementsAre("button.PointerDown", "button.PointerUp"));
  EXPECT_EQ(pointer.Pressed(), nullptr);
  // A press on nothing releases nothing, even over the button.
  Press({3, 3});
  // TakeJournal emptied the journal above, so any line in it now would come from this press and
  // release.
  Release({0, 0});
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(Pointer, ATapWithinOneFrameIsPressedThenReleased) {
  Target("button");
  // Both events reach the input before the single tick, so neither may hide the other.
  Frame([&] {
    Input::PointerDown(ToScreen({0, 0}));
    Input::PointerUp(ToScreen({0, 0}));
  });
  EXPECT_THAT(journal, ElementsAre("button.PointerDown", "button.PointerUp"));
}

TEST_F(Pointer, APressThatBeginsOverTheUserInterfaceReachesNoCollider) {
  Target("button");
  Input::SetPointerOverUiQuery([](Vec2) { return true; });
  Press({0, 0});
  // Lifted before the release, so the button stays silent because the press was blocked, not
  // because the release was.
  Input::SetPointerOverUiQuery(nullptr);
  Release({0, 0});
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(Pointer, SwitchedOffCollidersAndComponentsAreLeftOut) {
  Target("under");
  BoxCollider* over = Target("over");
  Draw(*over->Owner(), "Default_Layer", 10);
  // If it counted, this box would win by its order of 10; with its collider off, the press must
  // fall through to "under".
  over->SetEnabled(false);
  Record(world.Find("under")->GetComponent<BoxCollider>())->SetEnabled(false);
  Press({0, 0});
  EXPECT_THAT(journal, ElementsAre("under.PointerDown")) << "once: its second recorder is off";
}

TEST_F(Pointer, APressedObjectDestroyedBeforeTheReleaseHearsNothingMore) {
  Target("balloon");
  Press({0, 0});
  world.Destroy(world.Find("balloon"));
  // A frame without input passes between the destruction and the release, while the pointer is
  // still down.
  Frame([] {});
  Release({0, 0});
  EXPECT_THAT(journal, ElementsAre("balloon.PointerDown"));
  EXPECT_EQ(pointer.Pressed(), nullptr);
}

TEST_F(Pointer, WithoutACameraNothingIsPressed) {
  Target("button");
  // Worked out while the camera still exists; Press cannot be used below because it converts
  // through the camera too.
  const Vec2 centre = ToScreen({0, 0});
  world.FreeObject(*camera->Owner());
  Frame([&] { Input::PointerDown(centre); });
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(Pointer, ScreenPositionsGoThroughTheCamera) {
  // With the camera at x = 20, "far" lies as far from the view's centre as "near" does from the
  // origin. Ignoring the camera's position would press "near" instead.
  camera->GetTransform().SetPosition({20, 0, -10});
  Target("far", {21, -1});
  Target("near", {1, -1});
  Press({21, -1});
  EXPECT_THAT(journal, ElementsAre("far.PointerDown"));
}

}  // namespace
