/*
 * Runs one locker of the room: restores its saved look, answers taps, and redraws and saves the
 * look. Start reads the stored values and passes them to UpdateLocker, which sets the sprites and
 * writes the values back under the locker's object name. A tap goes to the room's play pop-up when
 * the room's task is ticked, otherwise through OpenGame into the decoration. Pointer down halts
 * the camera controller and pointer up frees it, so the two handlers work as a pair.
 */
#include "minigames/open_deoration_pop_up.h"

#include <string>

#include "core/camera_controller.h"
#include "core/character_bar_controller.h"
#include "core/game_manager.h"
#include "core/progress_keys.h"
#include "core/sound_manager.h"
#include "flow/item_enabler.h"
#include "flow/scene_sounds.h"
#include "locations/locker_room_script.h"
#include "minigames/decoration_button_handler.h"
#include "minigames/locker_decoration_script.h"
#include "platform/base/log.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/key_value_store.h"

namespace cb {

namespace {
/// The room's decoration task.
constexpr int kDecorationTask = 1;
constexpr int kClosedDoor = 0, kOpenDoor = 1;

using ProgressKeys::LockerPart;

// A missing object passes through as a null renderer, which Draw ignores, so UpdateLocker needs no
// check per slot.
SpriteRenderer* RendererOf(const SceneObject* object) {
  return object ? object->GetComponent<SpriteRenderer>() : nullptr;
}

// With no room script alive the task counts as not done: Start then restores nothing and a tap
// leads straight to the decoration.
bool DecorationDone() {
  return LockerRoomScript::instance &&
         LockerRoomScript::instance->CheckTheCheckList(kDecorationTask);
}
}  // namespace

void OpenDeorationPopUp::Start() {
  KeyValueStore& store = KeyValueStore::Current();
  const std::string& name = Owner()->name;
  // Both must hold: the room's task is ticked and this very locker was decorated. Otherwise the
  // locker stays as the scene has it.
  if (!DecorationDone() || store.GetInt(ProgressKeys::LockerDecorated(name)) != 1) return;
  auto stored = [&](LockerPart part) {
    return store.GetInt(ProgressKeys::LockerDecoration(name, part));
  };
  UpdateLocker(stored(LockerPart::LightArea), stored(LockerPart::LightArea1),
               stored(LockerPart::LightAreaAdd) == 1, stored(LockerPart::LightAreaAdd1) == 1,
               stored(LockerPart::Ornament), stored(LockerPart::PaintNumber));
}

void OpenDeorationPopUp::OnPointerDown() {
  // Not while the room starts or a tick is shown: the decoration would open over them.
  if (LocationScript::current && !LocationScript::current->IsInFreePlay()) return;
  // Set only after the free-play check, so an ignored tap does not halt the camera.
  CameraController::stop = true;
  SoundManager::Play(tapSound);
  if (DecorationDone()) {
    if (DecorationButtonHandler::instance) DecorationButtonHandler::instance->DisableIndicator();
    if (LockerRoomScript::instance) LockerRoomScript::instance->OpenPlayPopUp(Owner());
    return;
  }
  if (CharacterBarController::instance) CharacterBarController::instance->ClosePanel();
  if (LockerRoomScript::instance) LockerRoomScript::instance->DisableArrow();
  if (DecorationButtonHandler::instance) DecorationButtonHandler::instance->DisableIndicator();
  OpenGame();
  // The item enabler records the next button as shown, so the room gets it back afterwards.
  if (nextButton) nextButton->SetActive(true);
  if (EnableDisableItems::instance) EnableDisableItems::instance->DisableInteractiveItems();
  if (nextButton) nextButton->SetActive(false);
}

void OpenDeorationPopUp::OnPointerUp() { CameraController::stop = false; }

void OpenDeorationPopUp::OpenGame() {
  if (!decorationPopUp) return;
  GameManager::minigameName = decorationPopUp->name;
  Camera* camera = Camera::Main();
  // The camera stays where the child was looking, so the pop-up comes to it.
  if (camera) {
    // Only x and y come from the camera; the pop-up keeps its own depth. With the camera at (3, 1,
    // -10) and the pop-up at z 2, it lands at (3, 1, 2).
    const Vec3 at = camera->Owner()->transform.Position();
    decorationPopUp->transform.SetPosition({at.x, at.y, decorationPopUp->transform.Position().z});
  }
  decorationPopUp->SetActive(true);
  if (auto* game = decorationPopUp->GetComponent<LockerDecorationScript>()) game->InitializeGame();
  GameManager::lockerNumber = lockerNumber;
  SceneSounds::SetVolume(SceneSounds::Find(), SceneSounds::Group::SceneSounds, 0);
  if (camera) {
    // Saved before SetAspect changes the camera, so the earlier value is not lost.
    GameManager::defaultCameraAspect = camera->forcedAspect;
    camera->SetAspect(GameManager::cameraAspect);
  }
}

SceneObject* OpenDeorationPopUp::Slot(int slot) const {
  if (Owner()->ChildCount() <= kClosedDoor) return nullptr;
  SceneObject* door = Owner()->GetChild(kClosedDoor);
  // Slot 2, the ornament, is child 2 of a clean door and child 3 of a stained one; a door with too
  // few children gives null.
  const int child = slot + (containsStain ? 1 : 0);
  return child < door->ChildCount() ? door->GetChild(child) : nullptr;
}

void OpenDeorationPopUp::Draw(SpriteRenderer* renderer, const std::vector<SpriteRef>& sprites,
                              int index, const char* what) const {
  if (!renderer) return;
  // With three sprites, 0 to 2 are drawn, while -1 and 3 are logged and the present sprite stays.
  if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) {
    Log("Locker decoration of " + Owner()->name + ": " + what + " " + std::to_string(index) +
        " is none of its " + std::to_string(sprites.size()) +
        " (a damaged store?); left as it was");
    return;
  }
  renderer->sprite = sprites[static_cast<std::size_t>(index)];
}

void OpenDeorationPopUp::UpdateLocker(int lightArea, int lightArea1, bool numAdd, bool numAdd1,
                                      int ornamentArea, int paintNumber) {
  SceneObject* light1 = Slot(0);
  SceneObject* light2 = Slot(1);
  SceneObject* ornament = Slot(2);
  if (light1) light1->SetActive(numAdd);
  if (light2) light2->SetActive(numAdd1);
  if (ornament) ornament->SetActive(true);
  // A hidden light still gets its sprite, so its index is checked and logged as well.
  Draw(RendererOf(light1), lockerLightSprite, lightArea, "light");
  Draw(RendererOf(light2), lockerLightSprite, lightArea1, "light");
  Draw(RendererOf(ornament), lockerOrnamentSprite, ornamentArea, "ornament");
  // One paint index picks from three lists, each checked against its own length. A locker without
  // children still gets its inside painted.
  const int doors = Owner()->ChildCount();
  Draw(doors > kClosedDoor ? RendererOf(Owner()->GetChild(kClosedDoor)) : nullptr, closePaintSprite,
       paintNumber, "paint");
  Draw(doors > kOpenDoor ? RendererOf(Owner()->GetChild(kOpenDoor)) : nullptr, openPaintSprite,
       paintNumber, "paint");
  Draw(RendererOf(Owner()), insidePaintSprite, paintNumber, "paint");

  KeyValueStore& store = KeyValueStore::Current();
  const std::string& name = Owner()->name;
  // Keys combine object name and part, so lockers need distinct names to keep separate looks.
  auto keep = [&](LockerPart part, int value) {
    store.SetInt(ProgressKeys::LockerDecoration(name, part), value);
  };
  keep(LockerPart::LightAreaAdd, numAdd ? 1 : 0);
  keep(LockerPart::LightAreaAdd1, numAdd1 ? 1 : 0);
  keep(LockerPart::LightArea, lightArea);
  keep(LockerPart::LightArea1, lightArea1);
  keep(LockerPart::Ornament, ornamentArea);
  keep(LockerPart::PaintNumber, paintNumber);
}

}  // namespace cb
