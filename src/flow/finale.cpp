/*
 * Play starts one coroutine that steps through the celebration. RiseAll and SinkAll only start
 * tweens, so the coroutine itself waits until they have run.
 */
#include "flow/finale.h"

#include "core/sound_manager.h"
#include "platform/scene/tween.h"

namespace cb {

void Finale::Play(std::function<void()> done) {
  StartRoutine(Celebrate(std::move(done)));
}

Routine Finale::Celebrate(std::function<void()> done) {
  for (const Ref<ParticleEffect>& effect : confetti)
    if (effect) effect->Play();
  SoundManager::Play(fanfare);
  co_await WaitSeconds{RiseAll()};
  if (SoundManager::instance) SoundManager::instance->Say({cheer});
  co_await WaitSeconds{cheerSeconds};
  SinkAll();
  co_await WaitSeconds{kMoveSeconds};
  if (done) done();
}

float Finale::RiseAll() {
  float delay = 0;
  for (const Ref<SceneObject>& character : cheeringCharacters) {
    if (!character) continue;
    Transform& t = character->transform;
    // Read before the drop, as the tween's target; dropping before SetActive keeps the character
    // from showing in place first.
    const Vec3 place = t.Position();
    t.SetPosition(place - Vec3{0, riseHeight, 0});
    character->SetActive(true);
    Tweens::Move(t, place, kMoveSeconds).SetEase(Ease::OutBack).SetDelay(delay);
    delay += riseStagger;
  }
  // With the defaults, three characters start at 0, 0.15 and 0.3 s and this gives 0.45 + 0.6 =
  // 1.05 s.
  return delay + kMoveSeconds;
}

void Finale::SinkAll() {
  for (const Ref<SceneObject>& character : cheeringCharacters) {
    if (!character) continue;
    Transform& t = character->transform;
    const Vec3 place = t.Position();
    Tweens::Move(t, place - Vec3{0, riseHeight, 0}, kMoveSeconds)
        .SetEase(Ease::InQuad)
        .OnComplete([character, place] {
          // Hidden in its place again, as the scene has it.
          character->SetActive(false);
          // RiseAll reads its target from here, so a second show would otherwise rise too low.
          character->transform.SetPosition(place);
        });
  }
}

}  // namespace cb
