/*
 * Gives the type registry the behaviours of the location scenes in one call: the location
 * controllers and the scripts for cleaning, lockers, doors and other objects in the rooms.
 */
#include "locations/locations_types.h"

#include "locations/black_board_script.h"
#include "locations/box_script.h"
#include "locations/classroom_script.h"
#include "locations/cleaning_collision.h"
#include "locations/cleaning_handler.h"
#include "locations/cleaning_indicator_script.h"
#include "locations/clock_script.h"
#include "locations/curtain_handler.h"
#include "locations/laboratory_script.h"
#include "locations/locker_placement_handler.h"
#include "locations/locker_room_script.h"
#include "locations/minigame_object_script.h"
#include "locations/object_to_put_in_locker_handler.h"
#include "locations/playground_script.h"
#include "locations/simple_door_handler.h"
#include "locations/stain_remover_script.h"
#include "platform/scene/type_registry.h"

namespace cb {

// A new location behaviour needs both its include above and a line here. LocationScript is not in
// the list: it is the shared base, and its fields and methods are reflected through
// ReflectChecklist by the controllers derived from it, which are registered themselves.
void RegisterLocationTypes() {
  TypeRegistry::Register<ClassroomScript>();
  TypeRegistry::Register<LaboratoryScript>();
  TypeRegistry::Register<PlaygroundScript>();
  TypeRegistry::Register<MinigameObjectScript>();
  TypeRegistry::Register<CleaningIndicatorScript>();
  TypeRegistry::Register<CleaningCollision>();
  TypeRegistry::Register<StainRemoverScript>();
  TypeRegistry::Register<CleaningHandler>();
  TypeRegistry::Register<ClockScript>();
  TypeRegistry::Register<BlackBoardScript>();
  TypeRegistry::Register<BoxScript>();
  TypeRegistry::Register<CurtainHandler>();
  TypeRegistry::Register<SimpleDoorHandler>();
  TypeRegistry::Register<LockerRoomScript>();
  TypeRegistry::Register<LockerPlacementHandler>();
  TypeRegistry::Register<ObjectToPutInLockerHandler>();
}

}  // namespace cb
