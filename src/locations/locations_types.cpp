#include "locations/locations_types.h"

#include "locations/classroom_script.h"
#include "locations/item_enabler.h"
#include "locations/minigame_object_script.h"
#include "platform/type_registry.h"

namespace cb {

void RegisterLocationTypes() {
  TypeRegistry::Register<EnableDisableItems>();
  TypeRegistry::Register<ClassroomScript>();
  TypeRegistry::Register<MinigameObjectScript>();
}

}  // namespace cb
