#include "locations/minigame_object_script.h"

#include "core/camera_controller.h"
#include "core/character_bar_controller.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "flow/item_enabler.h"
#include "flow/scene_catalogue.h"
#include "flow/scene_sounds.h"
#include "flow/screen_fader.h"
#include "locations/location_script.h"
#include "locations/minigame_catalogue.h"
#include "locations/ride_hand_over.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace cb {

namespace {
void ClosePanel() {
  if (CharacterBarController::instance) CharacterBarController::instance->ClosePanel();
}
void SetActive(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void MinigameObjectScript::OnPointerDown() {
  if (!objectPopUp) return;
  // Not while the room starts or a tick is shown: the mini-game would open over them.
  if (LocationScript::current && !LocationScript::current->IsInFreePlay()) return;
  // The room does not pan under the finger that opens a mini-game.
  CameraController::stop = true;
  // The mini-game the room hands its pop-ups' buttons on to.
  GameManager::minigameName = objectPopUp->name;
  // The tap is answered at once.
  SoundManager::Play(tappingSound);
  if (tapPS) {
    tapPS->GetTransform().SetPosition(Owner()->transform.Position());
    tapPS->Play();
  }
  // The item enabler remembers the next button as shown and shows it again afterwards.
  SetActive(nextButton, true);
  if (EnableDisableItems::instance) EnableDisableItems::instance->DisableInteractiveItems();
  ClosePanel();
  SetActive(nextButton, false);
  // Where the camera comes back to.
  if (Camera* camera = Camera::Main())
    GameManager::cameraPreviousPosition = {camera->Owner()->transform.Position().x, 0, -10};
  // The classroom and the laboratory ask first.
  using namespace SceneCatalogue;
  if (IsActive(kLaboratory) || IsActive(kClassroom)) {
    if (LocationScript::current) LocationScript::current->OpenPlayPopUp(Owner());
    return;
  }
  // Elsewhere the mini-game opens at once, with the room's hints put away.
  ClosePanel();
  SetActive(nextButton, false);
  if (LocationScript::current) {
    LocationScript::current->DisableMinigameIndicator();
    LocationScript::current->CallMethod("DisableLeftAndRightButton");
  }
  StartRoutine(GoToMinigame());
}

void MinigameObjectScript::OnPointerUp() { CameraController::stop = false; }

void MinigameObjectScript::OpenGame() { StartRoutine(GoToMinigame()); }

Routine MinigameObjectScript::GoToMinigame() {
  // The camera goes to the mini-game and the room falls silent while the screen is
  // covered.
  co_await ScreenFader::FadeThrough([this] {
    const Vec3 at = objectPopUp->transform.Position();
    if (Camera* camera = Camera::Main()) camera->Owner()->transform.SetPosition({at.x, at.y, -10});
    SceneSounds::SetVolume(SceneSounds::Find(), SceneSounds::Group::SceneSounds, 0);
  });
  // The mini-game's own copy, named like its template, at the mini-game's camera aspect.
  Camera* camera = Camera::Main();
  const MinigameCatalogue::Entry* entry = MinigameCatalogue::Find(objectPopUp->name);
  if (!entry) co_return;
  // The planting pop-up's clone stays as the template made it: its controller shows it.
  SceneObject* clone =
      entry->name == "PlantingPopUp"
          ? World::Current().Instantiate(*objectPopUp, objectPopUp->transform.Position(), Quat())
          : CloneTemplate();
  if (entry->forcesCameraAspect && camera) {
    GameManager::defaultCameraAspect = camera->forcedAspect;
    camera->SetAspect(GameManager::cameraAspect);
  }
  Component* controller = MinigameCatalogue::ControllerOn(*clone, entry->controller);
  if (!controller) co_return;
  // The rollercoaster counts its rides, hints and leaves through the room's own controls.
  if (auto* ride = dynamic_cast<RideHandOver*>(controller))
    ride->TakeRoomControls(rideImage.Get(), indicatorImage.Get(), arrowButton.Get());
  controller->CallMethod(entry->initialisation);
}

SceneObject* MinigameObjectScript::CloneTemplate() {
  SceneObject* clone =
      World::Current().Instantiate(*objectPopUp, objectPopUp->transform.Position(), Quat());
  clone->SetActive(true);
  clone->name = objectPopUp->name;
  return clone;
}

}  // namespace cb
