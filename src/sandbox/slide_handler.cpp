/*
 * Runs one ride from a placement event to the reset of the controls. OnObjectPlaced takes the
 * rider off the point and starts the tweens, whose completion calls WaveFlag; that shows the flag,
 * starts a wait and hands over to BackToDefault. The rider is held in tmp and the shown flag in
 * flagOnCharacter, so the later stages work on what the earlier ones stored. The listener is added
 * in OnEnable and removed in OnDisable.
 */
#include "sandbox/slide_handler.h"

#include "core/game_manager.h"
#include "core/interactable.h"
#include "core/placing_object_data.h"
#include "core/sound_manager.h"
#include "locations/playground_script.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/tween.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/button.h"

namespace cb {

namespace {

void SetInteractable(const Ref<SceneObject>& object, bool interactable) {
  if (!object) return;
  if (auto* button = object->GetComponent<Button>()) button->interactable = interactable;
}

void SetDraggable(SceneObject& object, bool draggable) {
  if (auto* interactable = object.GetComponent<Interactable>())
    interactable->RestoreAllowToDrag(draggable);
}

void PlayState(SceneObject& object, const char* state) {
  if (auto* animator = object.GetComponent<Animator>()) animator->Play(state);
}

}  // namespace

PlacingObjectData* SlideHandler::Area() const { return Owner()->GetComponent<PlacingObjectData>(); }

void SlideHandler::OnEnable() {
  if (PlacingObjectData* area = Area())
    area->OnObjectPlaced.Add(this, &SlideHandler::OnObjectPlaced);
}

void SlideHandler::OnDisable() {
  if (PlacingObjectData* area = Area())
    area->OnObjectPlaced.Remove(this, &SlideHandler::OnObjectPlaced);
}

void SlideHandler::SetButtonsInteractable(bool interactable) {
  for (const auto& button : slidePopUpButton) SetInteractable(button, interactable);
}

void SlideHandler::OnObjectPlaced(SceneObject* point) {
  if (!point || point->ChildCount() == 0) return;
  // The rider leaves the point (free at once for the next ride) and the child's reach.
  tmp = point->GetChild(0);
  if (slidePopUp) slidePopUp->SetActive(false);
  SetButtonsInteractable(false);
  SetInteractable(settingButton, false);
  SetDraggable(*tmp, false);
  // Detaching empties the point when the rider was its only child, and the ChildCount test above
  // ignores an event for an empty point.
  tmp->transform.SetParent(nullptr);
  // Down the slide.
  SoundManager::Play(slideSound);
  Transform& rider = tmp->transform;
  Tweens::Scale(rider, 1, kSlideSeconds);
  // Only the height changes: a rider at x 3 stays at x 3, drops to the slide's y, and z becomes 0.
  // Scale and Move run side by side for the same time, so the end of Move alone can start the
  // flag.
  Tweens::Move(rider, {rider.Position().x, slide->transform.Position().y, 0}, kSlideSeconds)
      .OnComplete([this] { WaveFlag(); });
}

void SlideHandler::WaveFlag() {
  if (!tmp) return;
  // The cast turns a negative number into a huge one, so the single size test below covers both
  // ends. With four sprites, 3 picks the last one, while 4 or -1 leaves the renderer's sprite as
  // it is.
  const auto colour = static_cast<std::size_t>(GameManager::slideNumber);
  for (SpriteRenderer* renderer : tmp->GetComponentsInChildren<SpriteRenderer>()) {
    if (renderer->Owner()->tag != "flag") continue;
    if (colour < flagSprite.size()) renderer->sprite = flagSprite[colour];
    renderer->color = Color::White();
    flagOnCharacter = renderer;
    Log(renderer->Owner()->name);
  }
  // The next rider starts from the first colour unless the child chooses again.
  GameManager::slideNumber = 0;
  PlayState(*tmp, "FlagAnimation");
  // The flag waves for a second; the wait is part of the ride, so a room saved during it is
  // saved with the ride over.
  Tweens::Wait(*Owner(), kFlagWaveSeconds).OnComplete([this] { BackToDefault(); });
}

void SlideHandler::BackToDefault() {
  // Alpha 0 hides the flag while its renderer stays enabled; WaveFlag sets the colour to white to
  // show it again.
  if (flagOnCharacter) flagOnCharacter->color = Color{1, 1, 1, 0};
  flagOnCharacter = nullptr;
  if (tmp) {
    PlayState(*tmp, "IdleAnimation");
    SetDraggable(*tmp, true);
  }
  SetInteractable(settingButton, true);
  // This is the reverse of SlideScript::OpenForARide, which turns the tapped object's collider off
  // and the placement area's on.
  if (auto* own = Owner()->GetComponent<Collider>()) own->SetEnabled(false);
  if (slide)
    if (auto* slideCollider = slide->GetComponent<Collider>()) slideCollider->SetEnabled(true);
  // The first ride does the chore.
  KeyValueStore& store = KeyValueStore::Current();
  if (store.GetInt(Owner()->name) != 0) return;
  store.SetInt(Owner()->name, 1);
  if (PlaygroundScript::instance)
    PlaygroundScript::instance->ShowNextIndicator(PlaygroundScript::kSlideTask);
}

}  // namespace cb
