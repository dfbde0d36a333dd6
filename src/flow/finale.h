#pragma once
// The celebration of the whole school played through, on the selection screen: confetti rains
// over everything, the cheering characters jump up from below the screen one after another
// and hop while a fanfare plays and the voice cheers, then they go back down. The selection
// screen plays it once, when the child comes back from finishing the last location, and gives
// the sticker sheet when it ends.
//
//   finale->Play([this] { stickerSheet->Present(); });

#include <functional>
#include <vector>

#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/behaviour.h"

namespace cb {

class Finale : public Behaviour {
 public:
  /// Thrown from above the screen's top corners, falling over everything: they live in a
  /// canvas above the level panel.
  std::vector<Ref<ParticleEffect>> confetti;
  /// Each stands in the scene where it cheers, inactive until the finale, and hops (its own
  /// animation) while it is shown.
  std::vector<Ref<SceneObject>> cheeringCharacters;
  AudioClipRef fanfare;
  /// Said once the characters are up.
  AudioClipRef cheer;
  /// World units below its place that a character rises from and sinks back to.
  float riseHeight = 4.5f;
  /// Seconds between one character's rise and the next one's.
  float riseStagger = 0.15f;
  /// Seconds the characters cheer once they are all up.
  float cheerSeconds = 3.5f;

  /// Seconds a character takes to rise or to sink.
  static constexpr float kMoveSeconds = 0.6f;

  /// Starts the celebration; `done` is called when the characters are back down.
  void Play(std::function<void()> done);

  CB_REFLECT(Finale) {
    r.Field("confetti", &Finale::confetti).Required();
    r.Field("cheeringCharacters", &Finale::cheeringCharacters).Required();
    r.Field("fanfare", &Finale::fanfare);
    r.Field("cheer", &Finale::cheer);
    r.Field("riseHeight", &Finale::riseHeight);
    r.Field("riseStagger", &Finale::riseStagger);
    r.Field("cheerSeconds", &Finale::cheerSeconds);
  }

 private:
  Routine Celebrate(std::function<void()> done);
  /// Every character from below its place up to it, one after another.
  float RiseAll();
  /// Every character back below its place; each is hidden there and put back in its place.
  void SinkAll();
};

}  // namespace cb
