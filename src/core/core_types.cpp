/*
 * Gathers the core's behaviour classes in one function, so that a single call hands them to the
 * type registry. Each class is passed as a template argument, which is why their headers are
 * included here.
 */
#include "core/core_types.h"

#include "core/animation_script.h"
#include "core/attacher_objects.h"
#include "core/camera_controller.h"
#include "core/character_bar_controller.h"
#include "core/character_manager.h"
#include "core/cloth_attacher_objects.h"
#include "core/cloud_animation.h"
#include "core/decor_object.h"
#include "core/destroy_clouds_script.h"
#include "core/eye_script.h"
#include "core/game_manager.h"
#include "core/interactable.h"
#include "core/interactable_event_handler.h"
#include "core/item_mover.h"
#include "core/locker_object.h"
#include "core/main_script.h"
#include "core/object_generator.h"
#include "core/placing_object_data.h"
#include "core/scissor_script.h"
#include "core/screen_recorder.h"
#include "core/seat_arrangment_handler.h"
#include "core/sound_manager.h"
#include "core/state_changer_object.h"
#include "core/state_saver_and_loader.h"
#include "core/switch_script.h"
#include "core/switcher_object.h"
#include "core/thread_handler.h"
#include "core/thread_renderer.h"
#include "platform/scene/type_registry.h"

namespace cb {

// A new behaviour needs its header above and a line here. The calls take no arguments and their
// results are not used, so nothing in this function ties one to another.
void RegisterCoreTypes() {
  TypeRegistry::Register<GameManager>();
  TypeRegistry::Register<SoundManager>();
  // No header above is named after this class; its declaration comes in through one of the others.
  TypeRegistry::Register<PlayPopSound>();
  TypeRegistry::Register<MainScript>();
  // The base has a call of its own, and so do classes derived from it, such as CharacterManager
  // and ClothAttacherObjects further down: registering one does not stand in for the other.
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
  TypeRegistry::Register<CharacterBarController>();
  TypeRegistry::Register<CharacterManager>();
  TypeRegistry::Register<ClothAttacherObjects>();
  TypeRegistry::Register<AttacherObjects>();
  TypeRegistry::Register<ThreadRenderer>();
  TypeRegistry::Register<ThreadHandler>();
  TypeRegistry::Register<EyeScript>();
  TypeRegistry::Register<AnimationScript>();
  TypeRegistry::Register<CloudAnimation>();
  TypeRegistry::Register<DecorObject>();
  TypeRegistry::Register<DestroyCloudsScript>();
  TypeRegistry::Register<ScissorScript>();
  TypeRegistry::Register<SeatArrangmentHandler>();
  TypeRegistry::Register<ScreenRecorder>();
  TypeRegistry::Register<StateSaverAndLoader>();
  TypeRegistry::Register<LockerObject>();
}

}  // namespace cb
