/*
 * Switches the exhaust by tap and keeps its state in the key-value store under the owner's name.
 * Start restores that state, each tap flips and saves it, and FixedUpdate carries rotateFan over
 * to the blade's rigid body.
 */
#include "experiments/exhaust_script.h"

#include "core/camera_controller.h"
#include "core/progress_keys.h"
#include "core/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/storage/key_value_store.h"

namespace cb {

void ExhaustScript::Start() {
  rb = fan ? fan->GetComponent<RigidBody>() : nullptr;
  KeyValueStore& store = KeyValueStore::Current();
  const std::string key = ProgressKeys::PropState(Owner()->name);
  const int saved = store.GetInt(ProgressKeys::SceneSaved(World::Current().ActiveSceneName()));
  // The stored flag counts only after a saved visit. With saved 0 and a leftover 1, the fan starts
  // off and the flag goes back to 0.
  fanState = saved == 1 && store.GetInt(key) == 1;
  if (saved == 0) store.SetInt(key, 0);
  rotateFan = fanState;
  // A fan that comes back turning hums as it did when it was left.
  if (fanState) SetHumming(true);
}

void ExhaustScript::FixedUpdate() {
  // Written at each physics step, zero included, so a switched-off blade stops at the next step.
  if (rb) rb->SetAngularVelocity(rotateFan ? fanRotationSpeed : 0);
}

void ExhaustScript::OnPointerDown() {
  CameraController::stop = true;
  SoundManager::Play(tappingSound);
  fanState = !fanState;
  SetHumming(fanState);
  KeyValueStore::Current().SetInt(ProgressKeys::PropState(Owner()->name), fanState ? 1 : 0);
  rotateFan = fanState;
}

void ExhaustScript::OnPointerUp() { CameraController::stop = false; }

void ExhaustScript::SetHumming(bool on) {
  if (auto* source = Owner()->GetComponent<AudioSource>()) on ? source->Play() : source->Stop();
}

}  // namespace cb
