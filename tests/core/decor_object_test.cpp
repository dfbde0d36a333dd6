// Decor in the real classroom answers a tap with a bounce and a sound, and only a tap.

#include "core/decor_object.h"

#include <gtest/gtest.h>

#include "core/sound_manager.h"
#include "locations/classroom_fixture.h"
#include "platform/audio/audio_source.h"

namespace cb::testing {
namespace {

class Decor : public Classroom {
 protected:
  // A running total of one-shot sounds. The tests compare it with a count taken just before the
  // touch, so earlier sounds don't matter.
  int Heard() const { return SoundManager::instance->effectSource->OneShotCount(); }
};

TEST_F(Decor, EveryPieceAnswersATapWithABounceAndASound) {
  OpenAgain();
  Wait(kChecklistLanded);
  for (const char* decor : {"Window", "AlphabetPoster", "NumberPoster", "RainbowPoster", "Plant",
                            "ChairLeft", "ChairRight", "TeacherChair"}) {
    SCOPED_TRACE(decor);
    const float resting = ScaleOf(decor);
    const int heard = Heard();
    TapInRoom(decor);
    EXPECT_EQ(Heard(), heard + 1);
    // At 0.08 s the piece is still in mid-bounce and more than 2% larger. Another 0.3 s later it
    // must be back at exactly its resting scale, or repeated taps would make it grow.
    Wait(0.08f);
    EXPECT_GT(ScaleOf(decor), resting * 1.02f) << "it bounces";
    Wait(0.3f);
    EXPECT_FLOAT_EQ(ScaleOf(decor), resting) << "and settles back";
  }
}

TEST_F(Decor, ASwipeThatStartsOnAPosterPansTheRoomWithoutABounce) {
  OpenAgain();
  Wait(kChecklistLanded);
  const Camera& mainCamera = *Camera::Main();
  Transform& view = mainCamera.Owner()->transform;
  // The camera is put at its right limit first, because a swipe to the right moves it left and
  // needs room to do so. The poster's screen point is taken after this move, as it depends on the
  // camera.
  view.SetPosition({CameraController::instance->MaximumCameraX(), 0, -10});
  const Vec2 poster = mainCamera.WorldToScreenPoint(Object("AlphabetPoster")->transform.Position());
  const float resting = ScaleOf("AlphabetPoster");
  const float cameraX = view.Position().x;
  const int heard = Heard();
  Input::PointerDown(poster);
  Frame();
  // Ten moves of 30 pixels carry the finger 300 pixels away from the poster, so the touch counts
  // as a swipe and not as a tap.
  for (int i = 1; i <= 10; ++i) {
    Input::PointerMove(poster + Vec2{30.0f * i, 0});
    Frame();
  }
  Input::PointerUp(poster + Vec2{300, 0});
  Frame();
  Wait(0.1f);
  // The pan is checked together with the silence; without it, a touch that never reached the room
  // would pass as well.
  EXPECT_LT(view.Position().x, cameraX) << "the room followed the finger";
  EXPECT_EQ(Heard(), heard);
  EXPECT_FLOAT_EQ(ScaleOf("AlphabetPoster"), resting);
}

}  // namespace
}  // namespace cb::testing
