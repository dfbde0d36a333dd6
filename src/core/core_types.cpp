#include "core/core_types.h"

#include "core/camera_controller.h"
#include "core/game_manager.h"
#include "core/interactable.h"
#include "core/interactable_event_handler.h"
#include "core/item_mover.h"
#include "core/main_script.h"
#include "core/object_generator.h"
#include "core/placing_object_data.h"
#include "core/sound_manager.h"
#include "core/state_changer_object.h"
#include "core/state_saver_and_loader.h"
#include "core/switch_script.h"
#include "core/switcher_object.h"
#include "platform/type_registry.h"

namespace cb {

void RegisterCoreTypes() {
  TypeRegistry::Register<GameManager>();
  TypeRegistry::Register<SoundManager>();
  TypeRegistry::Register<PlayPopSound>();
  TypeRegistry::Register<MainScript>();
  TypeRegistry::Register<Interactable>();
  TypeRegistry::Register<PlacingObjectData>();
  TypeRegistry::Register<PlacingObjectDataEventHandler>();
  TypeRegistry::Register<InteractableEventHandler>();
  TypeRegistry::Register<ItemMover>();
  TypeRegistry::Register<CameraController>();
  TypeRegistry::Register<SwitcherObject>();
  TypeRegistry::Register<StateChangerObject>();
  TypeRegistry::Register<ObjectGenerator>();
  TypeRegistry::Register<SwitchScript>();
  TypeRegistry::Register<StateSaverAndLoader>();
}

}  // namespace cb
