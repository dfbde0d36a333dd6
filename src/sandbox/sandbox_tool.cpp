/*
 * Gives the sandbox behaviours small, stateless operations on a tool's drag permission, hint
 * animation, selection and sprites. A tool lacking the needed component is left alone, and queries
 * then answer false or a zero size. TakeOver and SendHome bracket an animation: the first ends the
 * drag, the second resets the tool afterwards.
 */
#include "sandbox/sandbox_tool.h"

#include "core/interactable.h"
#include "core/item_mover.h"
#include "locations/location_script.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace cb {

bool SandboxTool::IsSandTaskDone() {
  return LocationScript::current && LocationScript::current->CheckTheCheckList(kSandTask);
}

bool SandboxTool::IsDragged(const SceneObject& tool) {
  return ItemMover::selectedItem.Get() == &tool;
}

void SandboxTool::SetDraggable(SceneObject& tool, bool draggable) {
  if (auto* interactable = tool.GetComponent<Interactable>())
    interactable->isAllowToDrag = draggable;
}

bool SandboxTool::IsDraggable(const SceneObject& tool) {
  const auto* interactable = tool.GetComponent<Interactable>();
  return interactable && interactable->isAllowToDrag;
}

void SandboxTool::SetWiggling(SceneObject& tool, bool wiggling) {
  if (auto* animator = tool.GetComponent<Animator>()) animator->SetEnabled(wiggling);
}

void SandboxTool::WiggleWhileTaskOpen(SceneObject& tool) {
  // This never switches the wiggle off, so a tool already wiggling when the task is done needs
  // SetWiggling or StandStill.
  if (!IsSandTaskDone()) SetWiggling(tool, true);
}

void SandboxTool::StandStill(SceneObject& tool) {
  // The animator goes off first, so that it cannot turn the tool again after the reset.
  SetWiggling(tool, false);
  tool.transform.SetRotation(Quat{});
}

void SandboxTool::TakeOver(SceneObject& tool) {
  // Whatever is selected is dropped, without a check that it is `tool`; callers test IsDragged
  // first. From here on IsDragged is false for the tool.
  ItemMover::selectedItem = nullptr;
  SetDraggable(tool, false);
  StandStill(tool);
}

void SandboxTool::SendHome(SceneObject& tool) {
  if (auto* interactable = tool.GetComponent<Interactable>()) interactable->ResetMe();
}

void SandboxTool::ShowChild(const Ref<SceneObject>& object, int child, bool shown) {
  // Child 3 needs at least four children; with three, nothing happens.
  if (object && object->ChildCount() > child) object->GetChild(child)->SetActive(shown);
}

void SandboxTool::MoveToLayer(SceneObject& object, const std::string& layer) {
  for (auto* r : object.GetComponentsInChildren<SpriteRenderer>(true)) r->sortingLayerName = layer;
}

Vec2 SandboxTool::SpriteSize(const SceneObject& object) {
  const auto* sprite = object.GetComponent<SpriteRenderer>();
  return sprite ? sprite->size : Vec2{};
}

void SandboxTool::SetSpriteSize(SceneObject& object, Vec2 size) {
  if (auto* sprite = object.GetComponent<SpriteRenderer>()) sprite->size = size;
}

}  // namespace cb
