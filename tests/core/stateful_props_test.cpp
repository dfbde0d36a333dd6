// The four tappable props: switcher, state changer, object generator and wall switch.

#include <gtest/gtest.h>

#include "core/object_generator.h"
#include "core/progress_keys.h"
#include "core/state_changer_object.h"
#include "core/switch_script.h"
#include "core/switcher_object.h"
#include "platform/storage/key_value_store.h"
#include "props_fixture.h"

namespace cb::testing {
namespace {

// Each test gets its own key-value store, installed as the current one, so saved state is whatever
// that test writes. The tests fill in a prop's public fields first and then call SetActive(true)
// and run a Frame(), so the prop is fully configured before it is played with.
class StatefulProps : public PropsFixture {
 protected:
  void SetUp() override {
    PropsFixture::SetUp();
    KeyValueStore::SetCurrent(&store);
  }
  // The store is a member of this class and is destroyed soon after this method, before the
  // base-class members, so the current-store pointer is cleared first or it would dangle. The
  // pointer query is static state as well and would carry over into the next test.
  void TearDown() override {
    KeyValueStore::SetCurrent(nullptr);
    Input::SetPointerOverUiQuery(nullptr);
    PropsFixture::TearDown();
  }
  /// A full tap on the prop's collider, as a finger does it.
  void Tap(SceneObject* prop) {
    // The press takes the world position, while the release takes the screen point that OnScreen
    // converts it to.
    Down(prop->transform.Position());
    Up(OnScreen(prop->transform.Position()));
  }
  KeyValueStore store;
};

TEST_F(StatefulProps, SwitcherGivesTheMusicBackItsExactVolume) {
  SceneObject* music = world.CreateObject("BGMusic");
  // A volume that is neither silent nor full: a switcher that restored a fixed level instead of
  // the remembered one would fail the exact comparison at the end.
  music->AddComponent<AudioSource>()->volume = 0.37f;
  SceneObject* lamp = Make("LampLight", {5, 0, 0});
  SceneObject* sw = Box("Lamp", {0, 0, 0}, 1);
  auto* switcher = sw->AddComponent<SwitcherObject>();
  switcher->turnOffBGMusic = true;
  switcher->loopingSound.name = "pop";
  switcher->arrayOfToTurnOn.emplace_back(lamp);
  sw->SetActive(true);
  Frame();

  // The tap is split into press and release here because the camera hold exists just between the
  // two.
  Down(Vec3{0, 0, 0});
  EXPECT_TRUE(CameraController::stop) << "a pressed prop holds the camera";
  Up(OnScreen({0, 0, 0}));
  EXPECT_FALSE(CameraController::stop);
  EXPECT_TRUE(lamp->ActiveSelf());
  // touchCount works as a flag with inverted sense: false while the lamp is on, true once the
  // second tap has put it out.
  EXPECT_FALSE(switcher->touchCount);
  EXPECT_EQ(music->GetComponent<AudioSource>()->volume, 0.0f);
  EXPECT_TRUE(sw->GetComponent<AudioSource>()->loop) << "the switch made its own looping source";

  Tap(sw);
  EXPECT_FALSE(lamp->ActiveSelf());
  EXPECT_TRUE(switcher->touchCount);
  EXPECT_EQ(music->GetComponent<AudioSource>()->volume, 0.37f);
  // The audio source stays on the prop after switching off and its clip is emptied, so silence is
  // checked through the clip.
  EXPECT_FALSE(sw->GetComponent<AudioSource>()->clip.IsSet());
}

TEST_F(StatefulProps, OneShotParticleSwitcherNeverStaysOn) {
  SceneObject* music = world.CreateObject("BGMusic");
  music->AddComponent<AudioSource>()->volume = 0.5f;
  SceneObject* sw = Box("Fountain", {0, 0, 0}, 1);
  auto* switcher = sw->AddComponent<SwitcherObject>();
  switcher->turnOffBGMusic = true;
  switcher->isParticleSystemBased = true;
  switcher->isParticleLoopBased = false;
  switcher->loopingSound.name = "pop";
  auto* effect = Make("Splash", {0, 0, 0})->AddComponent<ParticleEffect>();
  effect->duration = 0.5f;
  effect->Owner()->SetActive(true);
  switcher->arrayOfParticleSystems.emplace_back(effect);
  sw->SetActive(true);
  Frame();

  Tap(sw);
  // The second tap comes while the music is already at 0. If it recorded the volume again, 0 would
  // replace 0.5 and the music could not come back at the end.
  Tap(sw);
  EXPECT_TRUE(switcher->touchCount) << "every tap replays the effect";
  EXPECT_TRUE(effect->IsPlaying());
  EXPECT_TRUE(sw->GetComponent<AudioSource>()->clip.IsSet());
  EXPECT_EQ(music->GetComponent<AudioSource>()->volume, 0.0f);
  // The effect lasts 0.5 seconds, so 0.6 seconds after the last tap it has run out. No further tap
  // is needed to end the sound.
  Wait(0.6f);
  EXPECT_FALSE(sw->GetComponent<AudioSource>()->clip.IsSet()) << "the sound ends with the effect";
  EXPECT_EQ(music->GetComponent<AudioSource>()->volume, 0.5f) << "and the music comes back";
}

TEST_F(StatefulProps, TapsOverTheInterfaceAreIgnoredButReplaysPass) {
  SceneObject* sw = Box("Lamp", {0, 0, 0}, 1);
  auto* switcher = sw->AddComponent<SwitcherObject>();
  sw->SetActive(true);
  SceneObject* sc = Box("Globe", {3, 0, 0}, 1);
  auto* changer = sc->AddComponent<StateChangerObject>();
  changer->isSpriteBased = true;
  changer->arrayOfSpritesToChangeWith = {{{"shape:circle"}}, {{"shape:rect"}}};
  sc->SetActive(true);
  Frame();
  Input::SetPointerOverUiQuery([](Vec2) { return true; });

  struct Case {
    bool fingerDown;
    bool expectTaken;
  };
  // The interface query answers true in both cases, so the finger alone decides: with one down the
  // call is dropped, with none it is taken, as a replay needs.
  for (Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.fingerDown ? "finger over a control" : "no finger (a replay)");
    Input::Reset();
    // Set again after Reset so that the query is in place for each case, whatever Reset clears.
    Input::SetPointerOverUiQuery([](Vec2) { return true; });
    if (c.fingerDown) Input::PointerDown({10, 10});
    bool before = switcher->touchCount;
    int steps = changer->touchCount;
    // The handlers are called directly because Tap would put a finger down and spoil the case
    // without one. The checks look for a change rather than a value, since one prop flips a flag
    // and the other counts.
    switcher->OnMouseDown();
    changer->OnMouseDown();
    EXPECT_EQ(switcher->touchCount != before, c.expectTaken);
    EXPECT_EQ(changer->touchCount != steps, c.expectTaken);
  }
}

TEST_F(StatefulProps, StateChangerWrapsThroughItsLooks) {
  SceneObject* sc = Box("Globe", {0, 0, 0}, 1);
  auto* changer = sc->AddComponent<StateChangerObject>();
  changer->isSpriteBased = true;
  changer->arrayOfSpritesToChangeWith = {{{"emoji:🌍"}}, {{"emoji:🌎"}}, {{"emoji:🌏"}}};
  sc->SetActive(true);
  Frame();
  // The count is the one-based number of the look on show. The first tap shows the first look, not
  // the second, and the fourth goes from 3 back to 1, not to 0.
  const char* shown[] = {"emoji:🌍", "emoji:🌎", "emoji:🌏", "emoji:🌍", "emoji:🌎"};
  int counts[] = {1, 2, 3, 1, 2};
  for (int i = 0; i < 5; ++i) {
    Tap(sc);
    EXPECT_EQ(sc->GetComponent<SpriteRenderer>()->sprite.name, shown[i]) << "tap " << i;
    EXPECT_EQ(changer->touchCount, counts[i]) << "tap " << i;
  }
}

class Generators : public StatefulProps {
 protected:
  /// A generator with three prepared cups as children, and its instantiation point.
  ObjectGenerator* Generator(bool infinite) {
    SceneObject* g = Box("CupDispenser", {-3, 0, 0}, 1);
    // The point differs from the dispenser in both x and y, so an object that arrived there cannot
    // be mistaken for one that stayed inside.
    SceneObject* point = Make("CupPoint", {0, 1, 0});
    point->SetActive(true);
    auto* generator = g->AddComponent<ObjectGenerator>();
    generator->instantiationPoint = point;
    generator->isGenerateInfinite = infinite;
    // With this set the cups start hidden and locked against dragging. Handing one out has to undo
    // both and also detach it from the dispenser.
    generator->isObjectToHideAutoAtStart = true;
    for (int i = 0; i < 3; ++i)
      generator->arrayOfObjectsHolding.emplace_back(
          Item("Cup" + std::to_string(i), {0, 0, 0}, 0.5f, g)->Owner());
    g->SetActive(true);
    Frame();
    return generator;
  }
  // Looks by name and includes inactive objects, because a cup is hidden before it is handed out
  // and is no longer a child of the dispenser afterwards.
  SceneObject* Cup(int i) const { return world.FindIncludingInactive("Cup" + std::to_string(i)); }
};

TEST_F(Generators, InfiniteGeneratorCyclesAndPullsTheFirstBack) {
  ObjectGenerator* generator = Generator(true);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Cup(i)->ActiveSelf());
    EXPECT_FALSE(Cup(i)->GetComponent<Interactable>()->isAllowToDrag);
  }
  for (int i = 0; i < 3; ++i) {
    Tap(generator->Owner());
    EXPECT_TRUE(Cup(i)->ActiveSelf());
    EXPECT_TRUE(Cup(i)->GetComponent<Interactable>()->isAllowToDrag);
    EXPECT_EQ(Cup(i)->Parent(), nullptr);
  }
  // Gives the hand-outs time to settle before cup 0 is carried off to x = 6, so that its return to
  // x = 0 can come from the next tap alone.
  Wait(0.6f);
  Cup(0)->transform.SetPosition({6, 2, 0});
  Tap(generator->Owner());
  // The index points one past the cup just given: the fourth tap gives cup 0 again and leaves 1.
  EXPECT_EQ(generator->currentIndexToActive, 1);
  Wait(0.6f);
  EXPECT_NEAR(Cup(0)->transform.Position().x, 0, 1e-3f) << "cup 0 is handed out again";
}

TEST_F(Generators, NothingIsHandedOutWhileSomethingIsDragged) {
  ObjectGenerator* generator = Generator(true);
  // Any object will do as the dragged one, since the generator just has to find the selection
  // occupied. The press still holds the camera, although no cup comes out.
  ItemMover::selectedItem = floor;
  generator->OnMouseDown();
  EXPECT_TRUE(CameraController::stop);
  EXPECT_EQ(generator->currentIndexToActive, 0);
  EXPECT_FALSE(Cup(0)->ActiveSelf());
  // The selection is static, so it is released here or the next test would start with a drag in
  // progress.
  ItemMover::selectedItem = nullptr;
}

TEST_F(Generators, FiniteGeneratorKeepsHandingOutItsSecondChild) {
  ObjectGenerator* generator = Generator(false);
  // Three calls empty the array and leave the index at 3, where it stays because this generator
  // does not wrap.
  for (int i = 0; i < 3; ++i) generator->OnMouseDown();
  // What stays inside the dispenser once its cups are gone: a lid and two spare cups.
  SceneObject* g = generator->Owner();
  for (const char* spare : {"Lid", "Spare1", "Spare2"}) {
    SceneObject* o = Make(spare, {0, 0, 0}, g);
    // Locked on purpose, so that the later check proves the generator itself made the spare
    // draggable.
    o->AddComponent<Interactable>()->isAllowToDrag = false;
  }
  // With the cups gone, the children are Lid, Spare1 and Spare2 at places 0, 1 and 2. The call
  // takes place 1, Spare1, and leaves two children behind.
  generator->OnMouseDown();
  EXPECT_EQ(generator->currentIndexToActive, 3) << "a generator that ran out hands out no new cup";
  SceneObject* spare = world.FindIncludingInactive("Spare1");
  EXPECT_TRUE(spare->ActiveSelf());
  EXPECT_TRUE(spare->GetComponent<Interactable>()->isAllowToDrag);
  EXPECT_NEAR(spare->transform.Position().y, 1, 1e-3f);
  EXPECT_EQ(spare->Parent(), nullptr);
  EXPECT_EQ(g->ChildCount(), 2) << "the lid and the other spare stay";
}

TEST_F(StatefulProps, WallSwitchKnobMovesRightAndRemembersItsPlace) {
  SceneObject* plate = Make("SwitchPlate", {2, 1, 0});
  plate->AddComponent<SpriteRenderer>();
  // The knob's place is relative to the plate: (0, 0, 0.5) under a plate at (2, 1, 0) is (2, 1,
  // 0.5) in the world. Switched on, it sits at (2.3, 1, 0), so z changes too and has to be
  // restored when it goes off.
  SceneObject* knob = Box("LightKnob", {0, 0, 0.5f}, 0.3f, 1, plate);
  auto* wall = knob->AddComponent<SwitchScript>();
  wall->switchSprite = {{{"emoji:🌑"}}, {{"emoji:💡"}}};
  plate->SetActive(true);
  knob->SetActive(true);
  Frame();
  const std::string key = ProgressKeys::PropState("LightKnob");
  // The fallback of -1 tells a stored 0 from a key that was not written at all.
  EXPECT_EQ(store.GetInt(key, -1), 0) << "a scene without saved state starts off";
  EXPECT_EQ(plate->GetComponent<SpriteRenderer>()->sprite.name, "emoji:🌑");

  wall->OnMouseDown();
  ExpectNear(knob->transform.Position(), {2.3f, 1, 0});
  EXPECT_EQ(store.GetInt(key), 1);
  EXPECT_EQ(plate->GetComponent<SpriteRenderer>()->sprite.name, "emoji:💡");
  wall->OnMouseDown();
  ExpectNear(knob->transform.Position(), {2, 1, 0.5f});
  EXPECT_EQ(store.GetInt(key), 0);
}

TEST_F(StatefulProps, WallSwitchShowsItsSavedPositionOnceTheSceneWasSaved) {
  // Both entries are written before the knob exists: the scene's flag says that saved state
  // counts, and the prop's own value says which state it is.
  store.SetInt(ProgressKeys::SceneSaved(world.ActiveSceneName()), 1);
  store.SetInt(ProgressKeys::PropState("LightKnob"), 1);
  SceneObject* plate = Make("SwitchPlate", {2, 1, 0});
  plate->AddComponent<SpriteRenderer>();
  SceneObject* knob = Box("LightKnob", {0, 0, 0}, 0.3f, 1, plate);
  knob->AddComponent<SwitchScript>()->switchSprite = {{{"emoji:🌑"}}, {{"emoji:💡"}}};
  plate->SetActive(true);
  knob->SetActive(true);
  Frame();
  // No press was made, so the knob's place and the plate's sprite come from the stored 1 alone.
  ExpectNear(knob->transform.Position(), {2.3f, 1, 0});
  EXPECT_EQ(plate->GetComponent<SpriteRenderer>()->sprite.name, "emoji:💡");
}

}  // namespace
}  // namespace cb::testing
