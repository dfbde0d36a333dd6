/*
 * Plays small JSON clips through an Animator inside a real World whose clock the tests advance by
 * hand, then checks pose, events, states and logged messages. SetUp points AnimationLibrary at a
 * temporary folder and fills it with four clips; a test that needs other clips or controllers adds
 * them with Write before an animator uses them. Make builds the balloon and starts its animator,
 * and Frames ticks the world so that AnimationSystem moves it. Results are read back from the
 * shared object, sprite, hat, probe and log members, which Make points at the newest balloon.
 */
#include "platform/animation/animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/animation/animation_library.h"
#include "platform/animation/animation_system.h"
#include "platform/base/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "support/probe.h"

using namespace cb;
using cb::testing::Probe;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// A power of two: keyed times fall exactly on frame boundaries.
constexpr float kFrame = 0.125f;

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so tests run at the same time in separate processes do not
    // overwrite or delete each other's clips.
    folder = fs::path(::testing::TempDir()) /
             ("chalkboard-animation-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder);
    AnimationLibrary::SetFolder(folder);
    world.AddSystem(&animation);
    // The arguments are powers of ten, so the counter's digits tell which events fired and how
    // often: 11 means the first two once each, 111 all three once. The last event, at 1 s, is also
    // the clip's end.
    Write("wave", R"({ "events": [ { "time": 0, "call": "Add", "argument": 1 },
                                   { "time": 0.5, "call": "Add", "argument": 10 },
                                   { "time": 1, "call": "Add", "argument": 100 } ] })");
    // Here the tens count the starts and wraps and the ones count the passes of 0.5 s, so 43 reads
    // as four starts and three halfway points.
    Write("spin", R"({ "loop": true, "length": 1,
                       "tracks": [ { "property": "position.x", "keys": [[0, 0], [1, 1]] } ],
                       "events": [ { "time": 0, "call": "Add", "argument": 10 },
                                   { "time": 0.5, "call": "Add", "argument": 1 } ] })");
    // One track of each kind: a plain number, a smoothed one, a sprite name that cannot be
    // blended, and a switch on a child found by its path. It does not loop, so its last keys stay
    // in force after 1 s.
    Write("grow", R"({ "tracks": [
        { "property": "scale", "keys": [[0, 1], [1, 2.5]] },
        { "property": "alpha", "curve": "smooth", "keys": [[0, 1], [1, 0.3]] },
        { "property": "sprite", "keys": [[0, "big"]] },
        { "path": "Hat", "property": "active", "keys": [[0, true], [0.5, false]] } ] })");
    // Animates only the rotation, which no other clip here touches, and calls no events. Whatever
    // else changes while it plays must come from the animator restoring the resting pose.
    Write("idle", R"({ "loop": true, "tracks": [
        { "property": "rotation.z", "keys": [[0, 0], [0.5, 10], [1, 0]] } ] })");
  }
  // The library lets go of the folder before the files are deleted. The world and its objects are
  // still alive here, since the members are destroyed only after TearDown.
  void TearDown() override {
    AnimationLibrary::SetFolder({});
    fs::remove_all(folder);
  }
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the next line can read it. Writing a name again replaces the file.
  void Write(const std::string& name, const std::string& json) {
    std::ofstream(folder / (name + ".json")) << json;
  }
  // The animation advances by the frame length times the time scale on each tick: with the default
  // frame and a scale of 1, eight frames make one second.
  void Frames(int n, float frame = kFrame) {
    for (int i = 0; i < n; ++i) world.Tick(frame, false);
  }
  /// An object with a sprite, a hat child, a probe for events and an animator playing `clips`
  /// or, when `controllerName` is given, that controller.
  Animator* Make(std::vector<std::string> clips, std::string controllerName = {}) {
    object = world.CreateObject("Balloon");
    // Kept inactive until the sprite, hat, probe and clips are in place, so the animator does not
    // start on a half-built object. The values set meanwhile are the resting pose that later tests
    // expect back.
    object->SetActive(false);
    // Away from the origin on purpose of telling a restored position from a zeroed one: Rebind has
    // to give back (1, 2, 0).
    object->transform.SetLocalPosition({1, 2, 0});
    sprite = object->AddComponent<SpriteRenderer>();
    sprite->sprite = SpriteRef{{"small"}};
    hat = world.CreateObject("Hat", &object->transform);
    probe = object->AddComponent<Probe>();
    auto* a = object->AddComponent<Animator>();
    // The vector was passed by value, so moving the names out empties only this function's copy.
    // The first clip becomes the state the animator starts in.
    for (auto& c : clips) a->clips.push_back(AnimationRef{{std::move(c)}});
    a->controller.name = std::move(controllerName);
    object->SetActive(true);
    return a;
  }

  fs::path folder;
  LogCapture log;
  AnimationSystem animation;  // outlives the world, which calls its systems
  World world;
  // These refer to the balloon of the latest Make and belong to the world. After world.Destroy
  // they must not be used until Make sets them again.
  SceneObject* object = nullptr;
  SceneObject* hat = nullptr;
  SpriteRenderer* sprite = nullptr;
  Probe* probe = nullptr;
};

TEST_F(AnimatorTest, EachEventFiresOnceAtItsTimeWhateverTheFrameLength) {
  struct Case {
    const char* clip;
    float frame, timeScale;
    int frames, expected;
  };
  // Worked through: 0.75 s steps reach 0.75 and then pass the end, giving 11 and then 111. Twelve
  // steps of 0.25 s cover 3 s of spin, with starts at 0, 1, 2 and 3 s and halves at 0.5, 1.5 and
  // 2.5 s, so 43. Steps of 2.5 s wrap more than once, yet each adds only 10 + 1, so three give 33.
  const Case cases[] = {
      {"wave", kFrame, 1, 40, 111}, {"wave", 0.25f, 3, 8, 111},  // 0.75 s steps
      {"wave", 0.25f, 10, 3, 111},  // one step is longer than the whole clip
      {"spin", 0.25f, 1, 12, 43},   // the event at 0 fires at the start and at every wrap
      {"spin", 0.25f, 10, 3, 33},   // a step longer than the loop passes each event once
  };
  for (const Case& c : cases) {
    // A new balloon for each case brings a new probe, so counts do not add up across cases.
    Make({c.clip});
    Time::SetTimeScale(c.timeScale);
    Frames(c.frames, c.frame);
    EXPECT_EQ(probe->counter, c.expected) << c.clip << " at " << c.frame * c.timeScale << " s";
    world.Destroy(object);
    Frames(1);
  }
}

// The clock stands at 0.125, 0.375, 0.5, 0.875 and 1 s after the successive groups of frames. An
// event whose time is met exactly must fire in that frame, neither one earlier nor one later.
TEST_F(AnimatorTest, AnEventFiresInTheFrameThatReachesItsTime) {
  Make({"wave"});
  Frames(1);
  EXPECT_EQ(probe->counter, 1) << "the event at 0 fires on the first step";
  Frames(2);
  EXPECT_EQ(probe->counter, 1);
  Frames(1);  // 0.5 s
  EXPECT_EQ(probe->counter, 11);
  Frames(3);
  EXPECT_EQ(probe->counter, 11);
  Frames(1);  // 1 s, the end
  EXPECT_EQ(probe->counter, 111);
}

TEST_F(AnimatorTest, AOnceClipEndsOnItsLastKeysExactly) {
  for (float frame : {0.3f, 2.5f}) {
    Animator* a = Make({"grow"});
    // The tick stays at 0.25 s and the scale stretches it. Four steps of 0.3 s overshoot the end
    // by 0.2 s on the last one, while a step of 2.5 s skips the whole clip at once.
    Time::SetTimeScale(frame / 0.25f);
    Frames(4, 0.25f);
    // Compared exactly, because the end must set the last key's own value and not one blended
    // close to it. The state time likewise stops at the clip's length.
    EXPECT_EQ(object->transform.LocalScale(), Vec3(2.5f, 2.5f, 2.5f)) << frame;
    EXPECT_EQ(sprite->color.a, 0.3f) << frame;
    EXPECT_EQ(sprite->sprite.name, "big");
    EXPECT_FALSE(hat->ActiveSelf());
    EXPECT_TRUE(a->StateEnded());
    EXPECT_EQ(a->StateTime(), 1.0);
    world.Destroy(object);
    Frames(1);
  }
}

// Ten frames are 1.25 s, which is 0.25 s into the second round, and x runs from 0 to 1 over each
// round.
TEST_F(AnimatorTest, ALoopStartsOverAndAnAxisItDoesNotAnimateStaysPut) {
  Make({"spin"});
  object->transform.SetLocalPosition({0, 2, 0});
  Frames(10);  // 1.25 s
  EXPECT_FLOAT_EQ(object->transform.LocalPosition().x, 0.25f);
  EXPECT_EQ(object->transform.LocalPosition().y, 2) << "only x is keyed";
}

TEST_F(AnimatorTest, RebindPutsTheRestingPoseBack) {
  Write("look", R"({ "states": ["idle", "grow"] })");
  Animator* a = Make({}, "look");
  EXPECT_EQ(a->DefaultStateName(), "idle");
  Frames(2);
  EXPECT_NE(object->transform.LocalEulerAngles().z, 0);
  a->Play("grow");
  // At 0.5 s the hat's second key is just reached, while scale and alpha are still partway.
  // Together with the rotation left by idle, the reset has to cover properties of both states, not
  // just the current one.
  Frames(4);
  ASSERT_FALSE(hat->ActiveSelf());

  a->SetEnabled(false);  // the usual way: switched off, then reset
  a->Rebind();
  EXPECT_EQ(object->transform.LocalScale(), Vec3::One());
  EXPECT_EQ(object->transform.LocalRotation(), Quat());
  EXPECT_EQ(object->transform.LocalPosition(), Vec3(1, 2, 0));
  EXPECT_EQ(sprite->color, Color::White());
  EXPECT_EQ(sprite->sprite.name, "small");
  EXPECT_TRUE(hat->ActiveSelf());
  EXPECT_EQ(a->CurrentStateName(), "idle");
  EXPECT_EQ(a->StateTime(), 0);
}

// After eight frames grow has ended with the balloon at 2.5, the hat off and the big sprite. Idle
// has no track for any of these, so without the restore they would stay that way.
TEST_F(AnimatorTest, EnteringAStatePutsBackWhatOnlyOtherStatesAnimate) {
  Write("look", R"({ "states": ["idle", "grow"] })");
  Animator* a = Make({}, "look");
  a->Play("grow");
  Frames(8);
  a->Play("idle");
  Frames(1);
  EXPECT_EQ(object->transform.LocalScale(), Vec3::One());
  EXPECT_TRUE(hat->ActiveSelf());
  EXPECT_EQ(sprite->sprite.name, "small");
}

// Three frames bring x to 0.375. The twenty disabled frames last 2.5 s, and the next enabled one
// gives 0.5, so the missed time is not caught up.
TEST_F(AnimatorTest, ADisabledAnimatorHoldsStillAndGoesOnWhereItWas) {
  Animator* a = Make({"spin", "grow"});
  Frames(3);
  const Vec3 held = object->transform.LocalPosition();
  const int events = probe->counter;
  a->SetEnabled(false);
  Frames(20);
  EXPECT_EQ(object->transform.LocalPosition(), held);
  EXPECT_EQ(probe->counter, events);
  a->SetEnabled(true);
  Frames(1);
  EXPECT_FLOAT_EQ(object->transform.LocalPosition().x, 0.5f);

  a->SetEnabled(false);
  a->Play("grow");
  Frames(5);
  EXPECT_EQ(object->transform.LocalScale(), Vec3::One()) << "a new state waits for the switch";
}

// Game code may ask for the same state every frame. Four calls with a frame after each must add up
// to 0.5 s; a restart on each call would leave 0.125.
TEST_F(AnimatorTest, PlayingTheCurrentStateAgainLetsItRun) {
  Animator* a = Make({"idle", "spin"});
  a->Play("spin");
  for (int i = 0; i < 4; ++i) {
    a->Play("spin");
    Frames(1);
  }
  EXPECT_EQ(a->StateTime(), 0.5);
  // An unknown name leaves the current state playing, and asking for it twice logs a single line.
  a->Play("nothing");
  a->Play("nothing");
  EXPECT_EQ(a->CurrentStateName(), "spin");
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("Animator on Balloon: no state 'nothing' to play"));
}

// Unlike disabling the animator, which keeps state and time, deactivating the object drops both:
// the first frame after reactivation is the first of idle.
TEST_F(AnimatorTest, DeactivatingTheObjectSendsItBackToTheRestingState) {
  Animator* a = Make({"idle", "spin"});
  a->Play("spin");
  Frames(2);
  object->SetActive(false);
  EXPECT_EQ(a->CurrentStateName(), "idle");
  object->SetActive(true);
  Frames(1);
  EXPECT_EQ(a->StateTime(), kFrame);
}

TEST_F(AnimatorTest, TriggersAndBoolsMoveBetweenStates) {
  Write("hop", R"({ "tracks": [ { "property": "position.y", "keys": [[0, 0], [0.5, 1]] } ] })");
  // A state given as a bare string plays the clip of that name, while the object form lets happy
  // play spin. "*" leaves from any state, and a bool transition without a value waits for true.
  Write("moods", R"({
      "states": ["idle", "hop", { "name": "happy", "clip": "spin" }],
      "transitions": [
        { "from": "idle", "to": "hop", "trigger": "jump" },
        { "from": "hop", "to": "idle", "end": true },
        { "from": "*", "to": "happy", "bool": "glad" },
        { "from": "happy", "to": "idle", "bool": "glad", "value": false } ] })");
  Animator* a = Make({}, "moods");
  auto state = [&] { return a->CurrentStateName(); };
  Frames(1);
  a->SetTrigger("jump");
  Frames(1);
  EXPECT_EQ(state(), "hop");
  EXPECT_EQ(a->StateTime(), kFrame) << "the step that took the transition plays the new state";
  Frames(3);
  EXPECT_EQ(state(), "idle") << "hop ended after 0.5 s";
  EXPECT_EQ(a->StateTime(), 0) << "nothing left over on an exact end";
  Frames(1);
  EXPECT_EQ(state(), "idle") << "the trigger was used up";
  a->SetBool("glad", true);
  EXPECT_TRUE(a->GetBool("glad"));
  Frames(1);
  EXPECT_EQ(state(), "happy");
  a->SetTrigger("jump");  // kept until a transition can use it
  Frames(5);
  EXPECT_EQ(state(), "happy");
  // With glad off and jump still pending, this step goes only as far as idle; the waiting trigger
  // is taken one frame later.
  a->SetBool("glad", false);
  Frames(1);
  EXPECT_EQ(state(), "idle");
  Frames(1);
  EXPECT_EQ(state(), "hop");

  // Parameters are known from the transitions, each with one kind: dance appears in none, and jump
  // is a trigger, so it cannot be set as a bool.
  a->SetTrigger("dance");
  a->SetBool("jump", true);
  EXPECT_TRUE(log.Contains("Animator on Balloon: no trigger parameter 'dance'"));
  EXPECT_TRUE(log.Contains("Animator on Balloon: no bool parameter 'jump'"));
}

TEST_F(AnimatorTest, TimePastAOnceClipsEndCarriesIntoTheNextState) {
  Write("chain", R"({ "states": ["wave", "spin"],
                      "transitions": [ { "from": "wave", "to": "spin", "end": true } ] })");
  Animator* a = Make({}, "chain");
  Time::SetTimeScale(5);
  // A single tick has to finish one state and start the next. Time lost at the switch would leave
  // spin at 0 instead of 0.25 s.
  Frames(1, 0.25f);  // 1.25 s: the whole wave, then 0.25 s of spin
  EXPECT_EQ(a->CurrentStateName(), "spin");
  EXPECT_EQ(a->StateTime(), 0.25);
  EXPECT_EQ(probe->counter, 111 + 10) << "every wave event, and spin's event at its start";
}

// Both balloons play the same clip, so a path resolved to the original's child would leave the
// copy's own hat switched on.
TEST_F(AnimatorTest, AClonePlaysOnItsOwnChildren) {
  Make({"grow"});
  SceneObject* copy = world.Instantiate(*object);
  Frames(8);
  EXPECT_FALSE(copy->GetChild(0)->ActiveSelf()) << "not the original's hat";
  EXPECT_EQ(copy->transform.LocalScale().x, 2.5f);
}

TEST_F(AnimatorTest, WhatAClipCannotReachIsReportedOnce) {
  Write("reach", R"({ "loop": true, "length": 0.25, "tracks": [
      { "path": "Wing", "property": "position.x", "keys": [[0, 5]] },
      { "path": "Hat", "property": "color", "keys": [[0, "#ff0000"]] },
      { "property": "position.x", "keys": [[0, 7]] } ],
      "events": [ { "time": 0, "call": "Fly" } ] })");
  // Three frames last 0.375 s and the loop is 0.25 s, so Fly is called at the start and at the
  // wrap but logged once. The exact list below also fixes the order and rules out further
  // messages.
  Make({"reach"});
  Frames(3);  // the event comes round twice
  EXPECT_EQ(object->transform.LocalPosition().x, 7) << "what it can reach still plays";
  EXPECT_THAT(log.Lines(),
              ::testing::ElementsAre(
                  "Animator on Balloon: clip 'reach' animates 'Wing', which is not there",
                  "Animator on Balloon: clip 'reach' animates 'Hat', whose colour has no renderer",
                  "Animator on Balloon: clip 'reach' calls 'Fly', which nothing here has"));
}

TEST_F(AnimatorTest, BrokenFilesAreReportedWithTheirPlace) {
  struct Case {
    const char* name;
    const char* json;
    const char* problem;
  };
  // Each name becomes the file's name and each problem is a fragment of the expected message. In
  // "self" the file exists but is a controller, so its state finds no clip of that name; in
  // "mixed" the first use of go settles its kind and the second transition is reported.
  const Case cases[] = {
      {"cut", "{ \"tracks\": [", "invalid JSON"},
      {"list", "[1, 2]", "holds no JSON object"},
      {"typo", R"({ "loops": true })", "unknown key 'loops'"},
      {"prop", R"({ "tracks": [ { "property": "spin", "keys": [[0, 1]] } ] })",
       "tracks[0]: the property \"spin\" is none of position, position.x"},
      {"back", R"({ "tracks": [ { "property": "alpha", "keys": [[1, 1], [0.5, 0]] } ] })",
       "tracks[0].keys[1]: key times start at 0 or later and never go back"},
      {"where", R"({ "tracks": [ { "property": "position", "keys": [[0, "up"]] } ] })",
       "tracks[0].keys[0]: a position key is [x, y] or [x, y, z], not \"up\""},
      {"forms", R"({ "tracks": [ { "property": "rotation", "keys": [[0, 5], [1, [0, 0, 5]]] } ] })",
       "tracks[0].keys[1]: every key of a track has the same form as its first"},
      {"mute", R"({ "events": [ { "time": 1 } ] })", "events[0]: an event needs the name"},
      {"short", R"({ "length": 0.5, "events": [ { "time": 1, "call": "A" } ] })",
       "\"length\" is in seconds and not before the last key or event"},
      {"lost", R"({ "states": ["idle", "jump"] })",
       "states[1]: state 'jump': no usable animation clip 'jump'"},
      {"self", R"({ "states": ["self"] })", "state 'self': no usable animation clip 'self'"},
      {"nowhere", R"({ "states": ["idle"],
                       "transitions": [ { "from": "idle", "to": "away", "end": true } ] })",
       "transitions[0]: \"to\" \"away\" is not a state"},
      {"both", R"({ "states": ["idle"], "transitions": [
                    { "from": "*", "to": "idle", "trigger": "a", "end": true } ] })",
       "exactly one of \"trigger\", \"bool\", \"end\""},
      {"mixed", R"({ "states": ["idle", "spin"], "transitions": [
                       { "from": "idle", "to": "spin", "trigger": "go" },
                       { "from": "spin", "to": "idle", "bool": "go" } ] })",
       "transitions[1]: 'go' is used both as a trigger and as a bool"},
  };
  for (const Case& c : cases) Write(c.name, c.json);
  const std::vector<std::string> problems = AnimationLibrary::CheckAll();
  for (const Case& c : cases) {
    const std::string file = (folder / (std::string(c.name) + ".json")).string();
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [&](const std::string& p) {
                              // Searching backwards from position 0 can match only at the start,
                              // which makes this a test for the file prefix.
                              return p.rfind(file + ": ", 0) == 0 &&
                                     p.find(c.problem) != std::string::npos;
                            }))
        << c.name << " should report: " << c.problem;
    EXPECT_FALSE(AnimationExists(c.name)) << c.name;
  }
  // Equal sizes mean one problem for each broken file and none for the four good clips from SetUp,
  // which are checked as well.
  EXPECT_EQ(problems.size(), std::size(cases)) << ::testing::PrintToString(problems);
  // Has to come before the lookups of "absent" below, which do log.
  EXPECT_TRUE(log.Lines().empty()) << "checking reports, it does not log";

  for (const char* good : {"wave", "spin", "grow", "idle"}) EXPECT_TRUE(AnimationExists(good));
  EXPECT_FALSE(AnimationExists("absent"));
  EXPECT_EQ(AnimationLibrary::Clip("absent"), nullptr);
  EXPECT_EQ(AnimationLibrary::Clip("absent"), nullptr);
  EXPECT_THAT(log.Lines(), ::testing::ElementsAre(HasSubstr("Animation 'absent' not found")));
}

}  // namespace

namespace {

// Builds its own panel because Make attaches a SpriteRenderer, and here the alpha track must find
// the Image instead. Four frames are half of the one-second fade, so alpha is 0.5, and eight bring
// it to 0.
TEST_F(AnimatorTest, AColourTrackFadesAUserInterfaceImage) {
  Write("fade", R"({ "tracks": [ { "property": "alpha", "keys": [[0, 1], [1, 0]] } ] })");
  SceneObject* panel = world.CreateObject("Panel");
  panel->SetActive(false);
  auto* image = panel->AddComponent<Image>();
  panel->AddComponent<Animator>()->clips.push_back(AnimationRef{{"fade"}});
  panel->SetActive(true);
  Frames(4);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-4);
  Frames(4);
  EXPECT_NEAR(image->color.a, 0.0f, 1e-4);
  EXPECT_FALSE(log.Contains("has no renderer"));
}

}  // namespace
