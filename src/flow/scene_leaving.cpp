#include "flow/scene_leaving.h"

#include "core/locker_object.h"
#include "core/progress_keys.h"
#include "core/state_saver_and_loader.h"
#include "platform/key_value_store.h"
#include "platform/physics/collider.h"
#include "platform/world.h"

namespace cb {

namespace {
void DisableCollidersOfChild(SceneObject& locker, int index) {
  if (index >= locker.ChildCount()) return;
  for (Collider* c : locker.GetChild(index)->GetComponents<Collider>()) c->SetEnabled(false);
}
}  // namespace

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

}  // namespace cb
