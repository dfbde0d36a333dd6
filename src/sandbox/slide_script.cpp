#include "sandbox/slide_script.h"

#include "core/camera_controller.h"
#include "core/game_manager.h"
#include "core/instructions.h"
#include "core/sound_manager.h"
#include "flow/item_enabler.h"
#include "locations/playground_script.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/scrollbar.h"

namespace cb {

namespace {

bool SlideChoreDone() {
  return PlaygroundScript::instance &&
         PlaygroundScript::instance->CheckTheCheckList(PlaygroundScript::kSlideTask);
}

void SetColliderEnabled(const Ref<SceneObject>& object, bool enabled) {
  if (!object) return;
  if (auto* collider = object->GetComponent<Collider>()) collider->SetEnabled(enabled);
}

// The demonstration scrolls a tenth of the list every tenth of a second; a sum of tenths misses
// 0 by a rounding.
constexpr float kScrollStepSeconds = 0.1f;
constexpr float kScrollStep = 0.1f;
constexpr float kScrolledToTheEnd = 1e-4f;

}  // namespace

Scrollbar* SlideScript::ListScrollbar() const {
  if (!slider || slider->ChildCount() < 3) return nullptr;
  return slider->GetChild(2)->GetComponent<Scrollbar>();
}

void SlideScript::OnPointerDown() {
  // Not while the room starts or a tick is shown, and one demonstration at a time.
  if (LocationScript::current && !LocationScript::current->IsInFreePlay()) return;
  if (demonstrating) return;
  CameraController::stop = true;
  SoundManager::Play(tapSound);
  if (slideIndicator) slideIndicator->SetActive(false);
  slidePopUp->SetActive(true);
  Instructions::SayShown({slidePopUp});
  if (Scrollbar* bar = ListScrollbar()) scrollValue = bar->value;
  if (SlideChoreDone()) {
    OpenForARide();
    return;
  }
  // The first time the list scrolls through once before the colours can be chosen.
  if (EnableDisableItems::instance) EnableDisableItems::instance->DisableInteractiveItems();
  demonstrating = true;
  StartRoutine(ScrollDemonstration());
}

void SlideScript::OnPointerUp() {
  // The demonstration keeps the camera still until it ends.
  if (!demonstrating) CameraController::stop = false;
}

Routine SlideScript::ScrollDemonstration() {
  Scrollbar* bar = ListScrollbar();
  while (scrollValue > kScrolledToTheEnd) {
    co_await WaitSeconds{kScrollStepSeconds};
    scrollValue -= kScrollStep;
    if (bar) bar->SetValue(scrollValue);
  }
  if (bar) bar->SetValue(1);
  demonstrating = false;
  CameraController::stop = false;
  if (EnableDisableItems::instance) EnableDisableItems::instance->EnableInteractiveItems();
  OpenForARide();
}

void SlideScript::OpenForARide() {
  for (const auto& button : slidePopUpButton)
    if (button)
      if (auto* b = button->GetComponent<Button>()) b->interactable = true;
  SetColliderEnabled(Ref<SceneObject>(Owner()), false);
  SetColliderEnabled(slideCollider, true);
}

void SlideScript::SlideButtonPressed(int num) {
  if (num < 0) return;
  const auto i = static_cast<std::size_t>(num);
  if (i < colorAudio.size()) SoundManager::Play(colorAudio[i]);
  if (slide && i < slideSprite.size())
    if (auto* renderer = slide->GetComponent<SpriteRenderer>()) renderer->sprite = slideSprite[i];
  GameManager::slideNumber = num;
}

}  // namespace cb
