// The laboratory's burner and exhaust fan in the real laboratory: how each starts on a first
// visit and on a later one, every tap toggling and storing at once, and panning held while a
// finger rests on them.

#include <gtest/gtest.h>

#include <string>

#include "experiments/burner_script.h"
#include "experiments/exhaust_script.h"
#include "locations/laboratory_fixture.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"

namespace cb::testing {
namespace {

class BurnerAndExhaust : public Laboratory {
 protected:
  /// Flame, crackle, bubbling and bubbles all follow the burner.
  void ExpectBurnerShows(bool burning) const {
    EXPECT_EQ(Get<BurnerScript>("Burner")->IsBurning(), burning);
    EXPECT_EQ(Get<AudioSource>("Fire")->IsPlaying(), burning);
    EXPECT_EQ(Get<Animator>("Fire")->Enabled(), burning);
    EXPECT_EQ(Get<SpriteRenderer>("Fire")->Enabled(), burning);
    EXPECT_EQ(Get<AudioSource>("Liquid")->IsPlaying(), burning);
    EXPECT_EQ(Get<ParticleEffect>("Bubbles")->IsPlaying(), burning);
  }
  float FanSpeed() const { return Get<RigidBody>("Fan")->AngularVelocity(); }
  bool FanHums() const { return Get<AudioSource>("Exhaust")->IsPlaying(); }
};

// What the scene-saved flag and a prop's own flag give when the laboratory opens.
struct StartCase {
  const char* what;
  int sceneSaved;
  int stored;
  bool on;
  int storedAfter;
};

TEST_F(BurnerAndExhaust, TheBurnerComesBackLitOnlyAfterAnOrderlyExit) {
  const StartCase cases[] = {
      // A flag left at 1 by a visit that was never saved would light the burner on the visit
      // after the next orderly exit, though it was out when the child left: it is cleared.
      {"first visit, flag left from an unsaved visit", 0, 1, false, 0},
      {"first visit", 0, 0, false, 0},
      {"later visit, left burning", 1, 1, true, 1},
      {"later visit, left out", 1, 0, false, 0},
      {"damaged scene-saved flag", 2, 1, false, 1},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.what);
    store.SetInt(kLaboratory, c.sceneSaved);
    store.SetInt("IsBurnerOn", c.stored);
    Open(kLaboratory);
    ExpectBurnerShows(c.on);
    EXPECT_EQ(Read("IsBurnerOn"), c.storedAfter);
  }
}

TEST_F(BurnerAndExhaust, TheFanComesBackTurningAndHummingOnlyAfterAnOrderlyExit) {
  const StartCase cases[] = {
      {"first visit, flag left from an unsaved visit", 0, 1, false, 0},
      {"later visit, left running", 1, 1, true, 1},
      {"later visit, left off", 1, 0, false, 0},
      {"damaged scene-saved flag", 2, 1, false, 1},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.what);
    store.SetInt(kLaboratory, c.sceneSaved);
    store.SetInt("Exhaust", c.stored);
    Open(kLaboratory);
    EXPECT_EQ(Get<ExhaustScript>("Exhaust")->IsRunning(), c.on);
    EXPECT_EQ(Read("Exhaust"), c.storedAfter);
    // The scene's first frame has had its physics step.
    EXPECT_FLOAT_EQ(FanSpeed(), c.on ? Get<ExhaustScript>("Exhaust")->fanRotationSpeed : 0);
    EXPECT_EQ(FanHums(), c.on);
    const float angle = Object("Fan")->transform.EulerAngles().z;
    Wait(0.5f);
    EXPECT_EQ(Object("Fan")->transform.EulerAngles().z != angle, c.on) << "the blade turns";
  }
}

TEST_F(BurnerAndExhaust, ATapOnEveryFrameTogglesAndStoresEachTime) {
  OpenAfterSaving();
  Wait(kLabChecklistLanded);
  for (const char* prop : {"Burner", "Exhaust"}) {
    SCOPED_TRACE(prop);
    const std::string key = prop == std::string("Burner") ? "IsBurnerOn" : "Exhaust";
    const Vec2 at = PointAt(prop);
    for (int tap = 1; tap <= 7; ++tap) {
      Input::PointerDown(at);
      Input::PointerUp(at);
      Frame();
      ASSERT_EQ(Read(key), tap % 2) << "tap " << tap;
    }
    if (key == "IsBurnerOn") {
      ExpectBurnerShows(true);
    } else {
      EXPECT_TRUE(Get<ExhaustScript>("Exhaust")->IsRunning());
      EXPECT_TRUE(FanHums());
      Wait(0.1f);
      EXPECT_FLOAT_EQ(FanSpeed(), Get<ExhaustScript>("Exhaust")->fanRotationSpeed);
    }
    TapInRoom(prop);
    EXPECT_EQ(Read(key), 0);
    if (key == "IsBurnerOn") {
      EXPECT_FALSE(Get<AudioSource>("Fire")->IsPlaying()) << "out at once";
      Wait(1.2f);  // the last bubbles rise and burst
      ExpectBurnerShows(false);
    } else {
      EXPECT_FALSE(FanHums());
      Wait(0.1f);
      EXPECT_FLOAT_EQ(FanSpeed(), 0);
    }
  }
}

TEST_F(BurnerAndExhaust, AFingerRestingOnEitherHoldsPanningUntilItLifts) {
  OpenAfterSaving();
  Wait(kLabChecklistLanded);
  for (const char* prop : {"Burner", "Exhaust"}) {
    SCOPED_TRACE(prop);
    const Vec2 at = PointAt(prop);
    const float cameraX = Camera::Main()->Owner()->transform.Position().x;
    Input::PointerDown(at);
    Frame();
    for (int frame = 0; frame < 30; ++frame) {
      Input::PointerMove(at + Vec2{-8.0f * static_cast<float>(frame), 0});
      Frame();
      ASSERT_TRUE(CameraController::stop) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(Camera::Main()->Owner()->transform.Position().x, cameraX);
    Input::PointerUp(at);
    Frame();
    EXPECT_FALSE(CameraController::stop);
    // The drag controller settles a lifted finger a moment later.
    Wait(0.1f);
  }
}

}  // namespace
}  // namespace cb::testing
