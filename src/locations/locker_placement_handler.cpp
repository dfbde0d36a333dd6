/*
 * Checks the placement points on each frame instead of waiting for a drop, and lets the stored
 * put-away task decide whether a placed thing is still recorded or only kept at its size.
 */
#include "locations/locker_placement_handler.h"

#include <array>
#include <string_view>

#include "core/progress_keys.h"
#include "locations/locker_room_script.h"
#include "platform/animation/animator.h"
#include "platform/storage/key_value_store.h"

namespace cb {

namespace {
/// The things that would stick out of a locker, and the local scale they take inside one.
struct FitInside {
  std::string_view name;
  Vec3 scale;
};
constexpr std::array<FitInside, 3> kFitInside = {{
    {"uniform", {0.4f, 0.65f, 0.65f}},
    {"uniform 1", {0.4f, 0.65f, 0.65f}},
    {"object (4)", {0.65f, 0.65f, 0.65f}},
}};

constexpr int kPutAwayTask = 2;
}  // namespace

void LockerPlacementHandler::Update() {
  // Without a locker room controller the task counts as not done, so things are still recorded.
  const bool putAwayDone =
      LockerRoomScript::instance && LockerRoomScript::instance->CheckTheCheckList(kPutAwayTask);
  for (int i = 0; i < Owner()->ChildCount(); ++i) {
    SceneObject* point = Owner()->GetChild(i);
    if (point->ChildCount() != 1) continue;
    SceneObject* placed = point->GetChild(0);
    if (placed->tag != "taskObject") continue;
    if (!putAwayDone) {
      if (auto* animator = placed->GetComponent<Animator>()) animator->SetEnabled(false);
    }
    // Runs even after the task is done. The scale is set, not multiplied, so repeating it each
    // frame leaves a uniform at 0.4 wide.
    for (const FitInside& fit : kFitInside)
      if (placed->name == fit.name) placed->transform.SetLocalScale(fit.scale);
    if (!putAwayDone) KeyValueStore::Current().SetInt(ProgressKeys::InLocker(placed->name), 1);
  }
}

}  // namespace cb
