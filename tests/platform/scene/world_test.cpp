/*
 * Ticks small worlds and checks which calls components get, in which order, and when objects,
 * references and scenes go away. Probes write their calls to a journal shared by all tests, so it
 * is cleared before a test that reads it. Destroy and LoadScene only queue their work, and a Tick
 * must follow before the result can be seen; LoadSceneNow acts at once. Time scale and the fixed
 * step are set through static calls on Time.
 */
#include "platform/scene/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/time/time.h"
#include "support/finger.h"
#include "support/probe.h"

using namespace cb;
using cb::testing::Journal;
using cb::testing::kFrame;
using cb::testing::LifecycleCalls;
using cb::testing::Probe;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  // The label is set after AddComponent. On an active object Awake and OnEnable have already been
  // recorded by then under the default label probe, which is why some lists below begin with
  // probe.Awake. Tests that need the label from the first call add the probe to an inactive
  // object.
  Probe* AddProbe(SceneObject* o, std::string label) {
    auto* p = o->AddComponent<Probe>();
    p->label = std::move(label);
    return p;
  }
  World world;
};

// One row of the lifecycle table: act drives a fresh world, and expected is compared with what
// LifecycleCalls returns, in order and in full. The update calls of each frame are left out of
// these lists.
struct LifecycleScenario {
  const char* name;
  std::function<void(World&)> act;
  std::vector<std::string> expected;
};

void PrintTo(const LifecycleScenario& c, std::ostream* out) { *out << c.name; }

// Each scenario builds on a fresh world; labels are set before the first call arrives by
// creating probes on inactive objects first where the scenario needs them.
std::vector<LifecycleScenario> Scenarios() {
  return {
      {"AwakeThenEnableAtCreationStartBeforeFirstFrame",
       [](World& w) {
         auto* o = w.CreateObject("a");
         o->SetActive(false);
         o->AddComponent<Probe>()->label = "a";
         o->SetActive(true);
         w.Tick(kFrame);
       },
       {"a.Awake", "a.OnEnable", "a.Start"}},
      {"InactiveObjectGetsNoCallsUntilActivated",
       [](World& w) {
         auto* o = w.CreateObject("a");
         o->SetActive(false);
         o->AddComponent<Probe>()->label = "a";
         w.Tick(kFrame);
         o->SetActive(true);
         w.Tick(kFrame);
       },
       {"a.Awake", "a.OnEnable", "a.Start"}},
      {"DisabledComponentStillAwakesButNeverStarts",
       [](World& w) {
         auto* o = w.CreateObject("a");
         o->SetActive(false);
         auto* p = o->AddComponent<Probe>();
         p->label = "a";
         // Switched off before the object is activated, so Awake still comes, but neither OnEnable
         // nor Start does.
         p->SetEnabled(false);
         o->SetActive(true);
         w.Tick(kFrame);
       },
       {"a.Awake"}},
      {"DeactivatingParentDisablesChildrenAndReactivationDoesNotRestart",
       [](World& w) {
         auto* parent = w.CreateObject("p");
         parent->SetActive(false);
         // The child itself stays switched on. It gets no calls yet because its parent is
         // inactive.
         auto* child = w.CreateObject("c", &parent->transform);
         parent->AddComponent<Probe>()->label = "p";
         child->AddComponent<Probe>()->label = "c";
         parent->SetActive(true);
         w.Tick(kFrame);
         // Both changes take effect without a Tick in between, and the Tick that follows adds no
         // second Start.
         parent->SetActive(false);
         parent->SetActive(true);
         w.Tick(kFrame);
       },
       {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.Start", "c.Start", "p.OnDisable",
        "c.OnDisable", "p.OnEnable", "c.OnEnable"}},
      {"DestroyIsDeferredToTheEndOfTheFrameChildrenWithParent",
       [](World& w) {
         auto* parent = w.CreateObject("p");
         parent->SetActive(false);
         auto* child = w.CreateObject("c", &parent->transform);
         parent->AddComponent<Probe>()->label = "p";
         child->AddComponent<Probe>()->label = "c";
         parent->SetActive(true);
         // Destroy only queues the object. It still gets its Start in the coming frame, and then
         // all OnDisable calls come before the first OnDestroy, parent before child.
         w.Destroy(parent);
         Journal().push_back("after Destroy");
         w.Tick(kFrame);
       },
       {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "after Destroy", "p.Start", "c.Start",
        "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
      {"ComponentEnabledDuringUpdateStartsNextFrame",
       [](World& w) {
         auto* o = w.CreateObject("a");
         o->SetActive(false);
         auto* a = o->AddComponent<Probe>();
         a->label = "a";
         auto* b = o->AddComponent<Probe>();
         b->label = "b";
         b->SetEnabled(false);
         // The hook switches b on in the middle of the first frame, after that frame's Start
         // calls, so b.OnEnable comes at once and b.Start waits for the second Tick.
         a->onCall = [b](Probe&, const std::string& call) {
           if (call == "Update") b->SetEnabled(true);
         };
         o->SetActive(true);
         w.Tick(kFrame);
         a->onCall = nullptr;
         w.Tick(kFrame);
       },
       {"a.Awake", "a.OnEnable", "b.Awake", "a.Start", "b.OnEnable", "b.Start"}},
      {"DeactivatingInsideOnEnableStopsTheRestOfTheCascade",
       [](World& w) {
         auto* o = w.CreateObject("a");
         o->SetActive(false);
         auto* a = o->AddComponent<Probe>();
         a->label = "a";
         o->AddComponent<Probe>()->label = "b";
         // The object goes inactive while its components are still being woken, so b must not even
         // get its Awake.
         a->onCall = [o](Probe&, const std::string& call) {
           if (call == "OnEnable") o->SetActive(false);
         };
         o->SetActive(true);
         w.Tick(kFrame);
       },
       {"a.Awake", "a.OnEnable", "a.OnDisable"}},
  };
}

class Lifecycle : public ::testing::TestWithParam<LifecycleScenario> {};

TEST_P(Lifecycle, CallsArriveInOrder) {
  // The parameterised suite has no SetUp that clears the journal, so it is done here.
  Journal().clear();
  World world;
  GetParam().act(world);
  EXPECT_THAT(LifecycleCalls(), ElementsAreArray(GetParam().expected));
}

// The scenario's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(World, Lifecycle, ::testing::ValuesIn(Scenarios()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(WorldTest, OneFrameCallsStartFixedUpdateUpdateLateUpdateInOrder) {
  // With a physics step as long as the frame, one Tick runs exactly one FixedUpdate.
  Time::SetFixedDeltaTime(kFrame);
  auto* o = world.CreateObject("a");
  AddProbe(o, "a");
  world.Tick(kFrame);
  EXPECT_THAT(Journal(), ElementsAre("probe.Awake", "probe.OnEnable", "a.Start", "a.FixedUpdate",
                                     "a.Update", "a.LateUpdate"));
}

TEST_F(WorldTest, TimeScaleZeroStopsPhysicsStepsButNotFrames) {
  Time::SetFixedDeltaTime(0.02f);
  auto* p = AddProbe(world.CreateObject("a"), "a");
  int fixed = 0, frames = 0;
  p->onCall = [&](Probe&, const std::string& call) {
    fixed += call == "FixedUpdate";
    frames += call == "Update";
  };
  for (int i = 0; i < 10; ++i) world.Tick(0.02f);
  // Ten frames of 0.02 s at a step of 0.02 s make ten steps.
  EXPECT_EQ(fixed, 10);
  Time::SetTimeScale(0);
  for (int i = 0; i < 10; ++i) world.Tick(0.02f);
  EXPECT_EQ(fixed, 10);
  // Update was called in all twenty frames, also in the ten with the time scale at zero.
  EXPECT_EQ(frames, 20);
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.02f);
  p->onCall = nullptr;  // the counters go out of scope before the world does
}

TEST_F(WorldTest, DestroyedObjectReferencesReadEmptyAfterTheFrame) {
  auto* o = world.CreateObject("a");
  auto* p = AddProbe(o, "a");
  Ref<SceneObject> ref = o;
  Ref<Probe> component = p;
  world.Destroy(o);
  // Until the frame ends the handle still leads to the object, which can already be asked whether
  // it is destroyed.
  EXPECT_TRUE(ref);
  EXPECT_TRUE(ref->IsDestroyed());
  world.Tick(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(component);
  EXPECT_EQ(world.Find("a"), nullptr);
}

TEST_F(WorldTest, DestroyingAComponentKeepsTheObject) {
  auto* o = world.CreateObject("a");
  Ref<Probe> p = AddProbe(o, "a");
  world.Destroy(p.Get());
  world.Tick(kFrame);
  // The handle to the component reads empty, while the object is still found by its name.
  EXPECT_FALSE(p);
  EXPECT_EQ(world.Find("a"), o);
  EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
}

TEST_F(WorldTest, DelayedCallsRunByNameOnScaledTimeAndCanBeCancelled) {
  auto* p = AddProbe(world.CreateObject("a"), "a");
  p->Invoke("Count", 0.1f);
  p->Invoke("Count", 0.5f);
  for (int i = 0; i < 7; ++i) world.Tick(kFrame);  // 0.117 s
  EXPECT_EQ(p->counter, 1);
  // The call due at 0.1 s has run and the one due at 0.5 s is still waiting.
  EXPECT_TRUE(p->IsInvoking("Count"));
  p->CancelInvoke("Count");
  // One more second passes, well beyond 0.5 s, so a call that was not cancelled would raise the
  // counter.
  for (int i = 0; i < 60; ++i) world.Tick(kFrame);
  EXPECT_EQ(p->counter, 1);

  p->Invoke("Count", 0.1f);
  Time::SetTimeScale(0);
  // A second of frames at time scale zero brings the delayed call no nearer. Once the scale is
  // back at 1 it takes seven frames again, as before.
  for (int i = 0; i < 60; ++i) world.Tick(kFrame);
  EXPECT_EQ(p->counter, 1);
  Time::SetTimeScale(1);
  for (int i = 0; i < 7; ++i) world.Tick(kFrame);
  EXPECT_EQ(p->counter, 2);
}

TEST_F(WorldTest, FindSeesActiveObjectsOnlyAndTagsCompareExactly) {
  auto* a = world.CreateObject("Book");
  a->tag = "Broom";
  auto* b = world.CreateObject("Book");
  b->SetActive(false);
  EXPECT_EQ(world.Find("Book"), a);
  a->SetActive(false);
  EXPECT_EQ(world.Find("Book"), nullptr);
  // Both books are inactive by now, and the one created first is returned.
  EXPECT_EQ(world.FindIncludingInactive("Book"), a);
  EXPECT_EQ(world.FindWithTag("broom"), nullptr);
}

TEST_F(WorldTest, SceneChangeHappensAtTheEndOfTheFrameAndKeepsSurvivors) {
  std::vector<std::string> built;
  world.sceneBuilder = [&](World& w, const std::string& name) {
    built.push_back(name);
    w.CreateObject("from " + name);
    return true;
  };
  // LoadSceneNow builds Menu right here, whereas the LoadScene below leaves Menu active until the
  // Tick.
  ASSERT_TRUE(world.LoadSceneNow("Menu"));
  auto* music = world.CreateObject("BGMusic");
  // Without this the music would be freed along with Menu. The last check compares pointers, so a
  // new object with the same name would not do.
  world.DontDestroyOnLoad(music);
  world.LoadScene("Classroom");
  EXPECT_EQ(world.ActiveSceneName(), "Menu");
  EXPECT_NE(world.Find("from Menu"), nullptr);
  world.Tick(kFrame);
  EXPECT_EQ(world.ActiveSceneName(), "Classroom");
  EXPECT_EQ(world.Find("from Menu"), nullptr);
  EXPECT_NE(world.Find("from Classroom"), nullptr);
  EXPECT_EQ(world.Find("BGMusic"), music);
}

class WorldSceneTest : public WorldTest {
 protected:
  /// Scenes hold one object with a probe labelled like the scene; "Broken" builds half of
  /// itself and then fails.
  void SetUp() override {
    WorldTest::SetUp();
    // AddProbe labels the probe only after adding it, yet the tests expect Awake under the scene's
    // name. This relies on the world holding the calls back until the builder has returned.
    world.sceneBuilder = [this](World& w, const std::string& name) {
      Probe* probe = AddProbe(w.CreateObject("from " + name), name);
      // The name is captured by value because the hook outlives the builder's argument.
      probe->onCall = [this, &w, name](Probe&, const std::string& call) {
        if (call == "Awake") foundInAwake[name] = w.Find("from Menu") != nullptr;
      };
      // False tells the world that the build failed, although the object above has already been
      // created.
      return name != "Broken";
    };
  }
  // Whether an object of Menu could be found while the named scene's probe got its Awake. The map
  // is destroyed before the base class's world, which is fine as long as the hook touches it in
  // Awake and not in the calls made while the world is torn down.
  std::map<std::string, bool> foundInAwake;
};

TEST_F(WorldSceneTest, ASceneThatCantBeBuiltLeavesTheCurrentSceneRunning) {
  ASSERT_TRUE(world.LoadSceneNow("Menu"));
  Journal().clear();
  world.LoadScene("Broken");
  world.Tick(kFrame);
  EXPECT_EQ(world.ActiveSceneName(), "Menu");
  EXPECT_NE(world.Find("from Menu"), nullptr);
  EXPECT_EQ(world.FindIncludingInactive("from Broken"), nullptr) << "what was half built is freed";
  // The common beginning stands for both OnDisable and OnDestroy, and Menu must get neither.
  EXPECT_THAT(LifecycleCalls(),
              ::testing::Not(::testing::Contains(::testing::HasSubstr("Menu.OnD"))));
  // Loading at once fails in the same way, reports it by its result and leaves Menu as the only
  // root.
  EXPECT_FALSE(world.LoadSceneNow("Broken"));
  EXPECT_EQ(world.Roots().size(), 1u);
}

TEST_F(WorldSceneTest, ARequestedSceneThatCantBeBuiltGivesWayToTheFallbackScene) {
  // In the test above no fallback was set and the current scene stayed. With one set, the failed
  // request leads to Menu, and LoadingScene is left.
  world.fallbackScene = "Menu";
  ASSERT_TRUE(world.LoadSceneNow("LoadingScene"));
  world.LoadScene("Broken");
  world.Tick(kFrame);
  EXPECT_EQ(world.ActiveSceneName(), "Menu");
  EXPECT_NE(world.Find("from Menu"), nullptr);
  EXPECT_EQ(world.Find("from LoadingScene"), nullptr);
}

TEST_F(WorldSceneTest, TheSceneLeftIsGoneBeforeTheNewSceneHearsOfAnything) {
  ASSERT_TRUE(world.LoadSceneNow("Menu"));
  world.Tick(kFrame);
  Journal().clear();
  world.LoadScene("Classroom");
  world.Tick(kFrame);
  EXPECT_THAT(LifecycleCalls(), ElementsAre("Menu.OnDisable", "Menu.OnDestroy", "Classroom.Awake",
                                            "Classroom.OnEnable"));
  // The entry was really written, since the list above shows that Classroom.Awake came. Reading a
  // missing key would give false as well.
  EXPECT_FALSE(foundInAwake["Classroom"]);
}

}  // namespace

namespace {

// Counts the objects that a world reports as destroyed.
class CountingSystem : public cb::EngineSystem {
 public:
  int destroyed = 0;
  void ObjectDestroyed(cb::SceneObject&) override { ++destroyed; }
};

TEST(WorldSystems, ASystemGoneBeforeItsWorldIsNeverCalled) {
  // Declared outside the block so that it outlives the world and can be read after the objects are
  // freed.
  CountingSystem survivor;
  {
    cb::World world;
    world.AddSystem(&survivor);
    world.CreateObject("Desk");
    {
      CountingSystem shortLived;
      // The system ends at the next brace while the world lives on, so the world must have
      // forgotten it by then.
      world.AddSystem(&shortLived);
    }
    world.CreateObject("Chair");
  }  // frees both objects; the short-lived system must not be called
  EXPECT_EQ(survivor.destroyed, 2);
}

}  // namespace

namespace {

TEST(WorldSceneChange, AnObjectDestroyedFromOnDestroyDuringASceneChangeIsNoDanger) {
  cb::testing::Journal().clear();
  cb::World world;
  // Builds nothing and reports success, so that after the change the world has no roots of its own
  // making.
  world.sceneBuilder = [](cb::World&, const std::string&) { return true; };
  cb::SceneObject* lamp = world.CreateObject("Lamp");
  cb::SceneObject* cord = world.CreateObject("Cord");
  auto* probe = lamp->AddComponent<cb::testing::Probe>();
  // Lamp and cord both belong to the scene being left. Lamp's OnDestroy puts the cord in the queue
  // of things to destroy while the cord is going away anyway.
  probe->onCall = [&world, cord](cb::testing::Probe&, const std::string& call) {
    if (call == "OnDestroy") world.Destroy(cord);
  };
  world.LoadScene("Next");
  world.Tick(0.02f);  // frees both; the cord was queued while the scene went
  world.Tick(0.02f);  // the queue must not reach the freed cord
  EXPECT_TRUE(world.Roots().empty());
}

}  // namespace
