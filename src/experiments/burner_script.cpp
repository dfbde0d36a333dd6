#include "experiments/burner_script.h"

#include "core/camera_controller.h"
#include "core/progress_keys.h"
#include "core/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/key_value_store.h"

namespace cb {

namespace {
const std::string kIsBurnerOn(ProgressKeys::kIsBurnerOn);

void SetSoundPlaying(const Ref<SceneObject>& object, bool playing) {
  if (!object) return;
  if (auto* source = object->GetComponent<AudioSource>()) playing ? source->Play() : source->Stop();
}
}  // namespace

void BurnerScript::Start() {
  KeyValueStore& store = KeyValueStore::Current();
  const int saved = store.GetInt(ProgressKeys::SceneSaved(World::Current().ActiveSceneName()));
  burnerOn = saved == 1 && store.GetInt(kIsBurnerOn) != 0;
  // A first visit starts with the burner out, and the store says so too: a flag left at 1 by
  // an unsaved earlier visit would otherwise light it on the next visit, unasked.
  if (saved == 0) store.SetInt(kIsBurnerOn, 0);
  ShowState();
}

void BurnerScript::OnPointerDown() {
  CameraController::stop = true;
  SoundManager::Play(tapSound);
  burnerOn = !burnerOn;
  ShowState();
  KeyValueStore::Current().SetInt(kIsBurnerOn, burnerOn ? 1 : 0);
}

void BurnerScript::OnPointerUp() { CameraController::stop = false; }

void BurnerScript::ShowState() {
  if (bubblePS) burnerOn ? bubblePS->Play() : bubblePS->Stop();
  SetSoundPlaying(fire, burnerOn);
  SetSoundPlaying(liquid, burnerOn);
  if (!fire) return;
  if (auto* flicker = fire->GetComponent<Animator>()) flicker->SetEnabled(burnerOn);
  // A held animator keeps its pose: the flame's picture goes with the fire.
  for (SpriteRenderer* flame : fire->GetComponentsInChildren<SpriteRenderer>(true))
    flame->SetEnabled(burnerOn);
}

}  // namespace cb
