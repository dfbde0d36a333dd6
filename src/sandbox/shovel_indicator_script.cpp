/*
 * Chooses the hints from the scoop's current state each time the shovel is picked up or put down,
 * and keeps no state of its own. Without a scoop, no hint changes.
 */
#include "sandbox/shovel_indicator_script.h"

#include "platform/scene/scene_object.h"
#include "sandbox/mold_info_script.h"
#include "sandbox/sandbox_tool.h"
#include "sandbox/shovel_collision_script.h"

namespace cb {

namespace {
bool IsFull(const Ref<SceneObject>& mold) {
  const auto* info = mold ? mold->GetComponent<MoldInfoScript>() : nullptr;
  return info && info->isMoldFull;
}
}  // namespace

ShovelCollisionScript* ShovelIndicatorScript::Scoop() const {
  return Owner()->GetComponentInChildren<ShovelCollisionScript>(true);
}

void ShovelIndicatorScript::ShowIndicator() {
  SandboxTool::StandStill(*Owner());
  const ShovelCollisionScript* scoop = Scoop();
  if (!scoop) return;
  if (!scoop->sandOnShovel) {
    SandboxTool::ShowChild(sand, kSandHint, true);
    return;
  }
  // A full mold's hint is switched off here, not merely skipped, which clears one left showing.
  for (const auto& mold : molder)
    SandboxTool::ShowChild(mold, MoldInfoScript::kHint, !IsFull(mold));
}

void ShovelIndicatorScript::DonotShowIndicator() {
  const ShovelCollisionScript* scoop = Scoop();
  if (!scoop) return;
  if (scoop->sandOnShovel) {
    for (const auto& mold : molder) SandboxTool::ShowChild(mold, MoldInfoScript::kHint, false);
  } else {
    SandboxTool::ShowChild(sand, kSandHint, false);
  }
  // While a dig or pour runs, isCollided keeps the shovel still; ShovelCollisionScript restarts
  // the wiggle itself when the animation ends.
  if (scoop->moldCount < SandboxTool::kMolds && !scoop->isCollided)
    SandboxTool::WiggleWhileTaskOpen(*Owner());
}

}  // namespace cb
