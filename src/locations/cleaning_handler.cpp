#include "locations/cleaning_handler.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/interactable.h"
#include "core/item_mover.h"
#include "core/sound_manager.h"
#include "locations/cleaning_tool.h"
#include "locations/location_script.h"
#include "platform/base/log.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/tween.h"

namespace cb {

namespace {

// Above the bin's opening, then down inside it.
constexpr float kAboveBin = 0.5f;
constexpr float kInsideBin = -0.8f;
constexpr float kThrownScale = 0.5f;

}  // namespace

void CleaningHandler::Start() {
  numberOfTrash = 0;
  binnedAtLastJob = 0;
}

void CleaningHandler::ShowIndicator() {
  trashPicked = true;
  Log(Owner()->name);
  CleaningTool::ShowHints(objectsToClean, true);
  CleaningTool::SetWiggling(*Owner(), false);
}

void CleaningHandler::DonotShowIndicator() {
  trashPicked = false;
  CleaningTool::ShowHints(objectsToClean, false);
  CleaningTool::SetWiggling(*Owner(), true);
}

void CleaningHandler::OnTriggerEnter(Collider* other) {
  // Litter pushed into a bin by something else stays where it is.
  if (!other || other->Owner()->tag != "Trash" || !trashPicked || !ItemMover::selectedItem) return;
  ThrowInto(*other->Owner());
}

void CleaningHandler::ThrowInto(SceneObject& bin) {
  // Once on its way to the bin, the litter is out of the child's hands for good.
  ItemMover::selectedItem = nullptr;
  CleaningTool::ShowHints(objectsToClean, false);
  if (auto* interactable = Owner()->GetComponent<Interactable>())
    interactable->isAllowToDrag = false;
  trashPicked = false;
  // It shrinks as it flies to just above the bin.
  const Vec3 binAt = bin.transform.Position();
  Transform& t = Owner()->transform;
  Tweens::Scale(t, kThrownScale, GameManager::gameSpeed);
  Tweens::Move(t, {binAt.x, binAt.y + kAboveBin, 0}, GameManager::gameSpeed)
      .Then([this, &t, binAt, target = Ref<SceneObject>(&bin)] {
        // Then it drops inside the bin.
        if (target) SortBehind(*target);
        return Tweens::Move(t, {binAt.x, binAt.y + kInsideBin, 0}, GameManager::gameSpeed);
      })
      .OnComplete([this] { Binned(); });
}

void CleaningHandler::SortBehind(const SceneObject& bin) {
  SceneObject* body = bin.Parent();
  const SpriteRenderer* back = body ? body->GetComponent<SpriteRenderer>() : nullptr;
  auto* interactable = Owner()->GetComponent<Interactable>();
  if (!back || !interactable) return;
  interactable->ChangeMySortingOrderAccordingToPlace(back->sortingOrder + 1, "Default_Layer");
}

void CleaningHandler::Binned() {
  SoundManager::Play(trashSound);
  Owner()->SetActive(false);
  // Litter thrown away on an earlier visit counts too: the restored room shows it gone.
  const int binned = CleaningTool::BinnedLitter();
  numberOfTrash = std::max(numberOfTrash + 1, binned - binnedAtLastJob);
  if (numberOfTrash != totalNumberOfTrash) return;
  numberOfTrash = 0;
  binnedAtLastJob = binned;
  LocationScript::CheckCleaningTaskOfActiveScene();
}

}  // namespace cb
