// Blinking eyes, drifting clouds and their remover, scissors and seats.

#include <gtest/gtest.h>

#include "core/animation_script.h"
#include "core/cloud_animation.h"
#include "core/destroy_clouds_script.h"
#include "core/eye_script.h"
#include "core/scissor_script.h"
#include "core/seat_arrangment_handler.h"
#include "platform/animation/animator.h"
#include "platform/base/random.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/rigid_body.h"
#include "props_fixture.h"

namespace cb::testing {
namespace {

using AmbientProps = PropsFixture;

// The lid's renderer stands for the closed eye: while it is drawn the eye is shut, while it is
// disabled the eye is open. The test samples that flag once a frame and turns the flips into two
// lists of spell lengths, counted in frames.
TEST_F(AmbientProps, EyesCloseForAQuarterSecondAfterRandomOpenPeriods) {
  // A fixed seed gives the same delays on each run. The last check needs that, since two random
  // open spells could otherwise round to the same number of frames.
  Random::Seed(7);
  SceneObject* lid = Make("EyeLid", {0, 0, 0});
  lid->AddComponent<SpriteMeshRenderer>();
  auto* eye = lid->AddComponent<EyeScript>();
  eye->minDelay = 1;
  eye->maxDelay = 3;
  lid->SetActive(true);
  auto* renderer = lid->GetComponent<SpriteMeshRenderer>();
  Frame();
  EXPECT_FALSE(renderer->Enabled()) << "the eye starts open";
  // Frame by frame for 12 s: every closed spell lasts 0.25 s; the open spells differ.
  std::vector<int> open, closed;
  bool shown = renderer->Enabled();
  int run = 0;
  for (int frame = 0; frame < 720; ++frame) {
    Frame();
    ++run;
    // While the flag is unchanged the spell goes on. At a flip, `shown` still holds the old state,
    // so a lid that was visible files its run under `closed`. The spell still running when the
    // loop ends is never filed, so a cut-off length can't spoil the ranges below.
    if (renderer->Enabled() == shown) continue;
    (shown ? closed : open).push_back(run);
    shown = renderer->Enabled();
    run = 0;
  }
  // The longest cycle is 3 s open plus 0.25 s closed, and three of them take 9.75 s of the 12 s
  // watched. The first spell is an open one, so three closed spells also mean at least three open
  // ones, which makes `open[0]` and `open[1]` valid below.
  ASSERT_GE(closed.size(), 3u);
  for (int frames : closed) EXPECT_NEAR(frames, 15, 1) << "0.25 s at 60 frames a second";
  for (int frames : open) {
    // The delays of 1 to 3 s are 60 to 180 frames; one frame of slack on either side absorbs the
    // rounding to whole frames.
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 181);
  }
  EXPECT_NE(open[0], open[1]);
}

// The template stands 16 units to the left of the remover, a trip of 2 s at speed 8. New clouds
// are also 2 s apart, so after 2.1 s the first is gone and its successor has been made.
TEST_F(AmbientProps, CloudsDriftToTheRemoverWhichDropsTheOldest) {
  SceneObject* cloud = Make("CloudTemplate", {-8, 0, 0});
  cloud->tag = "cloud";
  cloud->AddComponent<CircleCollider>()->isTrigger = true;
  cloud->AddComponent<RigidBody>()->bodyType = BodyType::Kinematic;
  SceneObject* end = Make("CloudEnd", {8, 3, 0});
  end->AddComponent<BoxCollider>()->isTrigger = true;
  end->AddComponent<DestroyCloudsScript>();
  end->SetActive(true);
  auto* sky = camera->Owner()->AddComponent<CloudAnimation>();
  sky->cloudsToInstantiate.emplace_back(cloud);
  // Equal bounds take the chance out of the test: the delay is exactly 2 s, and each cloud flies
  // at height 3, level with the remover.
  sky->minDelay = sky->maxDelay = 2;
  sky->minY = sky->maxY = 3;
  sky->speed = 8;
  sky->scaleOfCloud = {0.5f, 0.5f, 1};
  sky->box = end;
  Frame();
  ASSERT_EQ(sky->clouds.size(), 1u);
  // A `Ref` can be asked after the cloud is destroyed and then gives null. A raw pointer would
  // dangle and could not be checked.
  Ref<SceneObject> first = sky->clouds[0];
  ExpectNear(first->transform.LocalScale(), {0.5f, 0.5f, 1});
  EXPECT_TRUE(first->ActiveSelf());
  Wait(2.1f);
  // The count is 1 before and after, so it can't show by itself that the clouds changed places.
  // The two checks that follow tell the old cloud from the new one.
  EXPECT_EQ(sky->clouds.size(), 1u) << "the first has arrived and gone, a second is on its way";
  EXPECT_EQ(first.Get(), nullptr) << "destroyed";
  EXPECT_NE(sky->clouds[0].Get(), nullptr);
}

// A bush at x 4 and a pair of scissors at the origin. The blade is a child with its own trigger
// and script, so moving the scissors carries the blade into and out of the bush.
class Scissors : public PropsFixture {
 protected:
  void SetUp() override {
    PropsFixture::SetUp();
    SceneObject* tree = Make("Bush", {4, 0, 0});
    tree->tag = "tree";
    tree->AddComponent<BoxCollider>()->isTrigger = true;
    tree->SetActive(true);
    scissors = Make("Scissors", {0, 0, 0});
    animator = scissors->AddComponent<Animator>();
    // The animator starts disabled, so finding it enabled later shows that the blade's contact
    // switched it on.
    animator->SetEnabled(false);
    scissors->AddComponent<RigidBody>()->bodyType = BodyType::Kinematic;
    SceneObject* blade = Make("Blade", {0.3f, 0, 0}, scissors);
    blade->AddComponent<BoxCollider>()->isTrigger = true;
    blade->SetActive(true);
    script = blade->AddComponent<ScissorScript>();
    script->scissorSound.name = "snip";
    leaves = Make("Leaves", {4, 0, 0})->AddComponent<ParticleEffect>();
    // A looping effect does not run out by itself, so when it is found not playing at the end of
    // the test, something has stopped it.
    leaves->looping = true;
    leaves->Owner()->SetActive(true);
    script->leafPS = leaves;
    // The root is switched on last, once the sound and the leaves are assigned, so the script's
    // first frame already sees them.
    scissors->SetActive(true);
    Frame();
  }
  SceneObject* scissors = nullptr;
  Animator* animator = nullptr;
  ScissorScript* script = nullptr;
  ParticleEffect* leaves = nullptr;
};

TEST_F(Scissors, CuttingStopsTheMomentTheBladeLeavesTheTree) {
  // The blade sits 0.3 to the right of the scissors, so this puts it at x 3.8, inside the bush's
  // trigger around x 4.
  scissors->transform.SetPosition({3.5f, 0, 0});
  Frames(3);
  EXPECT_TRUE(animator->Enabled());
  EXPECT_TRUE(leaves->IsPlaying());
  EXPECT_EQ(SoundManager::instance->loopSource->clip.name, "snip");
  scissors->transform.SetPosition({-3, 0, 0});
  Frames(2);
  EXPECT_FALSE(animator->Enabled());
  // The loop source must lose its clip, not merely fall silent, because the check asks whether a
  // clip is set.
  EXPECT_FALSE(SoundManager::instance->loopSource->clip.IsSet());
  // The animation and the sound are checked two frames after leaving, the leaves only after 2.1 s,
  // which gives those already in the air time to finish.
  Wait(2.1f);
  EXPECT_FALSE(leaves->IsPlaying()) << "no new leaves after the blade left";
}

// The placeholder's alpha decides: at 0.4 it is still free and takes the seat, at 1 it counts as
// filled and refuses it. Each check compares with `c.taken`, so the same lines prove both that a
// taken seat changes everything and that a refused one changes nothing.
TEST_F(AmbientProps, ASeatOnlyTakesAFadedPlaceholder) {
  struct Case {
    float alpha;
    bool taken;
  };
  for (Case c : {Case{1.0f, false}, Case{0.4f, true}}) {
    SCOPED_TRACE(c.taken ? "faded placeholder" : "opaque placeholder");
    SceneObject* place = Box("SeatPlace", {5, 0, 0}, 1);
    place->tag = "seat";
    place->GetComponent<SpriteRenderer>()->color.a = c.alpha;
    SceneObject* stopper = world.CreateObject("Stopper", &place->transform);
    // The stopper starts disabled and is enabled when the seat is taken, so its collider tells a
    // filled place from a free one.
    stopper->AddComponent<BoxCollider>()->SetEnabled(false);
    place->SetActive(true);
    SceneObject* seat = Box("Seat", {0, 0, 0}, 1);
    seat->AddComponent<RigidBody>()->bodyType = BodyType::Kinematic;
    seat->AddComponent<Interactable>();
    auto* handler = seat->AddComponent<SeatArrangmentHandler>();
    handler->seats.emplace_back(place);
    seat->SetActive(true);
    Frame();
    // The seat is made the selected item and moved directly, with no pointer events, to 0.4 units
    // from the placeholder's centre, where the two overlap.
    ItemMover::selectedItem = seat;
    seat->transform.SetPosition({4.6f, 0, 0});
    Frames(2);
    EXPECT_EQ(ItemMover::selectedItem.Get() == nullptr, c.taken);
    EXPECT_EQ(seat->ActiveSelf(), !c.taken);
    EXPECT_EQ(place->GetComponent<SpriteRenderer>()->color.a, c.taken ? 1.0f : c.alpha);
    EXPECT_EQ(stopper->GetComponent<BoxCollider>()->Enabled(), c.taken);
    EXPECT_EQ(handler->seats.empty(), c.taken);
    // `selectedItem` is static and still points at the seat in the refused case. It is cleared
    // before the seat is destroyed, so the next case starts with nothing selected.
    ItemMover::selectedItem = nullptr;
    world.Destroy(seat);
    world.Destroy(place);
    Frame();
  }
}

}  // namespace
}  // namespace cb::testing

namespace cb::testing {
namespace {

// The lowest and highest settings differ by 3 for each part, while the layering inside the car
// stays the same: seat at the back, rider above it, car body in front.
TEST_F(AmbientProps, TheRelayMovesACarBehindOrInFrontOfTheTrack) {
  SceneObject* car = Make("Car", {0, 0, 0});
  car->AddComponent<SpriteRenderer>();
  world.CreateObject("Wheel", &car->transform)->AddComponent<SpriteRenderer>();
  SceneObject* seat = world.CreateObject("Seat", &car->transform);
  seat->AddComponent<SpriteRenderer>();
  world.CreateObject("Rider", &seat->transform)->AddComponent<SpriteRenderer>();
  auto* relay = car->AddComponent<AnimationScript>();
  car->SetActive(true);
  // The orders are read anew on each call, as car, seat, rider, so one lambda serves both checks.
  auto orders = [&] {
    return std::vector<int>{car->GetComponent<SpriteRenderer>()->sortingOrder,
                            seat->GetComponent<SpriteRenderer>()->sortingOrder,
                            seat->GetChild(0)->GetComponent<SpriteRenderer>()->sortingOrder};
  };
  relay->ChangeSortingOrderToLowest();
  EXPECT_EQ(orders(), (std::vector<int>{8, 6, 7}));
  relay->ChangeSortingOrderToHighest();
  EXPECT_EQ(orders(), (std::vector<int>{11, 9, 10}));
}

// The seat vanished at (4.7, 0.2), about 0.36 units from the near place and 9.7 from the far one.
// Retaking must fill the near place as a live drop would: opaque, its stopper enabled, and gone
// from the list.
TEST_F(AmbientProps, ASeatSavedHiddenRetakesThePlaceNearestToWhereItVanished) {
  auto placeholder = [&](const char* name, float x) {
    SceneObject* place = Box(name, {x, 0, 0}, 1);
    place->tag = "seat";
    place->GetComponent<SpriteRenderer>()->color.a = 0.4f;
    world.CreateObject("Stopper", &place->transform)->AddComponent<BoxCollider>()->SetEnabled(false);
    place->SetActive(true);
    return place;
  };
  SceneObject* near = placeholder("NearPlace", 5);
  SceneObject* far = placeholder("FarPlace", -5);
  SceneObject* seat = Box("Seat", {4.7f, 0.2f, 0}, 1);
  auto* handler = seat->AddComponent<SeatArrangmentHandler>();
  // The far place is listed first, so a handler that simply took the first entry would fail the
  // test.
  handler->seats.emplace_back(far);
  handler->seats.emplace_back(near);
  // As the loader leaves it: hidden, never started.
  handler->RetakeSavedPlace();
  EXPECT_EQ(near->GetComponent<SpriteRenderer>()->color.a, 1.0f);
  EXPECT_TRUE(near->GetChild(0)->GetComponent<BoxCollider>()->Enabled());
  EXPECT_EQ(far->GetComponent<SpriteRenderer>()->color.a, 0.4f);
  EXPECT_FALSE(far->GetChild(0)->GetComponent<BoxCollider>()->Enabled());
  ASSERT_EQ(handler->seats.size(), 1u);
  EXPECT_EQ(handler->seats[0].Get(), far);
}

}  // namespace
}  // namespace cb::testing
