#pragma once
// A seat that the child carries to its faded placeholder: on contact the carried seat vanishes
// and the placeholder becomes the real seat, with a sparkle and a happy sound. The seat stays
// hidden where it vanished, which is how a later visit finds its place again.

#include <vector>

#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/behaviour.h"

namespace cb {

class SeatArrangmentHandler : public Behaviour {
 public:
  /// The placeholders still open.
  std::vector<Ref<SceneObject>> seats;
  AudioClipRef correctSound;
  Ref<ParticleEffect> correctPS;

  void OnCollisionEnter(const Collision& collision) override;
  /// For a seat saved hidden: the open placeholder nearest to where it vanished becomes the
  /// real seat again, quietly.
  void RetakeSavedPlace();

  CB_REFLECT(SeatArrangmentHandler) {
    r.Field("seats", &SeatArrangmentHandler::seats);
    r.Field("correctSound", &SeatArrangmentHandler::correctSound);
    r.Field("correctPS", &SeatArrangmentHandler::correctPS);
  }

 private:
  /// The placeholder becomes the real seat and is no longer open.
  void TakePlace(SceneObject& placeholder);
};

}  // namespace cb
