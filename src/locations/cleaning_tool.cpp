/*
 * Dirt counts as left while its reference is set and its object is switched on, and the other
 * functions build on that rule. No tally is kept here: the counts are worked out from the scene's
 * objects on each call, so work restored from a save counts like work just done. SendAway chains
 * two slides and has the location check the cleaning after the second.
 */
#include "locations/cleaning_tool.h"

#include <algorithm>

#include "core/camera_controller.h"
#include "core/game_manager.h"
#include "core/interactable.h"
#include "core/item_mover.h"
#include "locations/cleaning_handler.h"
#include "locations/cleaning_indicator_script.h"
#include "locations/location_script.h"
#include "locations/stain_remover_script.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/tween.h"

namespace cb {

namespace {

// Off the right edge of every location.
constexpr float kOffScreenX = 20;

void SetDraggable(SceneObject& tool, bool draggable) {
  if (auto* interactable = tool.GetComponent<Interactable>())
    interactable->isAllowToDrag = draggable;
}

// Without a main camera this gives the origin, and SendAway then passes through (0, 0).
Vec3 CameraPosition() {
  Camera* camera = Camera::Main();
  return camera ? camera->Owner()->transform.Position() : Vec3{};
}

}  // namespace

bool CleaningTool::IsDirty(const Ref<SceneObject>& dirt) { return dirt && dirt->ActiveSelf(); }

// An empty list has no dirt left, so a tool without any counts as a finished job.
bool CleaningTool::AnyDirtLeft(const std::vector<Ref<SceneObject>>& dirt) {
  return std::any_of(dirt.begin(), dirt.end(), IsDirty);
}

void CleaningTool::ShowHints(const std::vector<Ref<SceneObject>>& objects, bool shown) {
  // Clean objects are skipped even when hiding, since a switched-off object does not show its
  // child either.
  for (const auto& object : objects)
    if (IsDirty(object) && object->ChildCount() > 0) object->GetChild(0)->SetActive(shown);
}

void CleaningTool::SetWiggling(SceneObject& tool, bool wiggling) {
  if (auto* animator = tool.GetComponent<Animator>()) animator->SetEnabled(wiggling);
}

void CleaningTool::SendAway(SceneObject& tool) {
  // The tool is let go and cannot be picked up while it flies away; the camera stays put.
  ItemMover::selectedItem = nullptr;
  SetDraggable(tool, false);
  SetWiggling(tool, false);
  CameraController::stop = true;
  // To the middle of the view, then off the side of the screen.
  const Vec3 camera = CameraPosition();
  Transform& t = tool.transform;
  // With the camera at (3, 1) the tool goes to (3, 1) and then to (20, 1). The camera's position
  // is copied, so both legs keep the same height, but the tool is held by reference and must exist
  // until the second leg ends.
  Tweens::Move(t, {camera.x, camera.y, 0}, GameManager::gameSpeed)
      .Then([&t, camera] {
        return Tweens::Move(t, {kOffScreenX, camera.y, 0}, GameManager::gameSpeed);
      })
      .OnComplete([&tool] {
        // The camera and the tool are released first, so both are free again when the location
        // reacts.
        CameraController::stop = false;
        SetDraggable(tool, true);
        LocationScript::CheckCleaningTaskOfActiveScene();
      });
}

namespace {
int Binned(const std::vector<CleaningHandler*>& litter) {
  // CleaningHandler switches a piece off once it has dropped into the bin, so inactive means
  // binned.
  return static_cast<int>(std::count_if(litter.begin(), litter.end(), [](const CleaningHandler* l) {
    return !l->Owner()->ActiveSelf();
  }));
}
}  // namespace

int CleaningTool::BinnedLitter() {
  // The search has to include inactive objects, because those are the ones being counted.
  return Binned(World::Current().FindObjectsOfType<CleaningHandler>(true));
}

int CleaningTool::FinishedJobs() {
  World& world = World::Current();
  int jobs = 0;
  for (CleaningIndicatorScript* tool : world.FindObjectsOfType<CleaningIndicatorScript>(true))
    if (!AnyDirtLeft(tool->objectsToClean)) ++jobs;
  for (StainRemoverScript* cloth : world.FindObjectsOfType<StainRemoverScript>(true))
    if (!AnyDirtLeft(cloth->objectsToClean)) ++jobs;
  const auto litter = world.FindObjectsOfType<CleaningHandler>(true);
  // The first piece's total stands for all litter, so the pieces should agree on it. Whole
  // division drops an unfinished set: 7 binned with a total of 3 give 2 jobs. A total of 0 is
  // skipped, as it would divide by zero.
  if (!litter.empty() && litter.front()->totalNumberOfTrash > 0)
    jobs += Binned(litter) / litter.front()->totalNumberOfTrash;
  return jobs;
}

}  // namespace cb
