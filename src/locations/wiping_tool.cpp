#include "locations/wiping_tool.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/item_mover.h"
#include "core/progress_keys.h"
#include "core/sound_manager.h"
#include "flow/scene_catalogue.h"
#include "locations/cleaning_tool.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/key_value_store.h"

namespace cb {

namespace {

void StopWipingSound() {
  GameManager::doOnce = false;
  if (SoundManager::instance) SoundManager::instance->StopLoop();
}

}  // namespace

bool WipingTool::IsDirt(const Collider* other) const {
  return other && other->Owner()->tag == objectTag;
}

void WipingTool::OnTriggerEnter(Collider* other) {
  // The rub is measured from where the tool first touched the dirt.
  if (MayWipe() && IsDirt(other)) myPosition = RubbingPosition();
}

void WipingTool::OnTriggerStay(Collider* other) {
  // Only the dirt's contact measures the rub: a broom also touches the floor in every step,
  // and that contact must not swallow the movement.
  if (!MayWipe() || !IsDirt(other)) return;
  const Vec3 now = RubbingPosition();
  if (IsRub(Vec3::Distance(now, myPosition))) Rub(*other->Owner());
  myPosition = now;
}

void WipingTool::OnTriggerExit(Collider*) {
  if (StopsSoundOnLeaving()) StopWipingSound();
}

void WipingTool::Rub(SceneObject& dirt) {
  // One loop for the whole rub, however many steps it takes.
  if (!GameManager::doOnce) {
    if (SoundManager::instance) SoundManager::instance->PlayLoop(cleaningSound);
    GameManager::doOnce = true;
  }
  // Each rub makes the dirt a little fainter, until it is gone.
  auto* sprite = dirt.GetComponent<SpriteRenderer>();
  if (!sprite) return;
  sprite->color.a -= FadePerRub();
  if (sprite->color.a <= 0) Cleaned(dirt);
}

void WipingTool::Cleaned(SceneObject& dirt) {
  std::vector<Ref<SceneObject>>& list = Dirt();
  if (SoundManager::instance) SoundManager::instance->StopLoop();
  if (completePS) {
    completePS->GetTransform().SetPosition(dirt.transform.Position());
    completePS->Play();
  }
  SoundManager::Play(completeSound);
  dirt.SetActive(false);
  if (SceneCatalogue::IsActive(SceneCatalogue::kLockerRoom) && dirt.tag == "stain")
    MarkLockerCleaned(dirt);
  GameManager::doOnce = false;
  // What was cleaned leaves the list, with what a restored room shows cleaned on earlier visits.
  std::erase_if(list, [](const Ref<SceneObject>& d) { return !CleaningTool::IsDirty(d); });
  if (list.empty()) CleaningTool::SendAway(Tool());
}

void WipingTool::MarkLockerCleaned(SceneObject& stain) {
  SceneObject* parent = stain.Parent();
  SceneObject* locker = parent ? parent->Parent() : nullptr;
  if (!locker) return;
  if (locker->ChildCount() > 2)
    if (auto* indicator = locker->GetChild(2)->GetComponent<SpriteRenderer>())
      indicator->color = Color::White();
  KeyValueStore::Current().SetInt(ProgressKeys::LockerCleaned(locker->name), 1);
}

}  // namespace cb
