#include "flow/scene_leaving.h"

#include "core/locker_object.h"
#include "core/progress_keys.h"
#include "core/state_saver_and_loader.h"
#include "flow/room_blocker.h"
#include "platform/physics/collider.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/world.h"
#include "platform/storage/key_value_store.h"

namespace cb {

namespace {

/// Carries the leaving routine; it belongs to the scene and goes with it.
class LeavingRunner : public Behaviour {
 public:
  CB_REFLECT(LeavingRunner) { (void)r; }
};

// This reference outlives the scene, but its object does not; once that is destroyed, HasBegun is
// false again and the next scene can be left.
Ref<SceneObject>& Runner() {
  static Ref<SceneObject> runner;
  return runner;
}

void DisableCollidersOfChild(SceneObject& locker, int index) {
  // A locker with a single child has only child 0 changed; index 1 is passed over.
  if (index >= locker.ChildCount()) return;
  for (Collider* c : locker.GetChild(index)->GetComponents<Collider>()) c->SetEnabled(false);
}
}  // namespace

bool SceneLeaving::Begin(Routine leaving) {
  if (HasBegun()) return false;
  SceneObject* runner = World::Current().CreateObject("SceneLeaving");
  // Stored before the routine starts, so a Begin called from inside it is already refused.
  Runner() = runner;
  RoomBlocker::Block();
  runner->AddComponent<LeavingRunner>()->StartRoutine(std::move(leaving));
  return true;
}

bool SceneLeaving::HasBegun() {
  const Ref<SceneObject>& runner = Runner();
  return runner && !runner->IsDestroyed();
}

void SceneLeaving::MarkSceneSaved() {
  KeyValueStore::Current().SetInt(ProgressKeys::SceneSaved(World::Current().ActiveSceneName()), 1);
}

void SceneLeaving::ReadyLockers(const std::vector<Ref<SceneObject>>& lockers) {
  for (const auto& locker : lockers) {
    if (!locker) continue;
    if (auto* behaviour = locker->GetComponent<LockerObject>()) behaviour->SetEnabled(true);
    DisableCollidersOfChild(*locker, 0);
    DisableCollidersOfChild(*locker, 1);
  }
}

void SceneLeaving::SaveSceneState() {
  if (StateSaverAndLoader::instance) StateSaverAndLoader::instance->SaveTheState();
}

void SceneLeaving::SaveRoom() {
  // Before the saver's start (the scene's first frame) nothing of the room has been played, and
  // the flag would claim a save that is not there.
  const StateSaverAndLoader* saver = StateSaverAndLoader::instance;
  if (!saver || saver->savingFileName.empty()) return;
  MarkSceneSaved();
  SaveSceneState();
}

}  // namespace cb
