#include "locations/locations_types.h"

#include "locations/classroom_script.h"
#include "locations/cleaning_collision.h"
#include "locations/cleaning_handler.h"
#include "locations/cleaning_indicator_script.h"
#include "locations/item_enabler.h"
#include "locations/minigame_object_script.h"
#include "locations/stain_remover_script.h"
#include "platform/type_registry.h"

namespace cb {

void RegisterLocationTypes() {
  TypeRegistry::Register<EnableDisableItems>();
  TypeRegistry::Register<ClassroomScript>();
  TypeRegistry::Register<MinigameObjectScript>();
  TypeRegistry::Register<CleaningIndicatorScript>();
  TypeRegistry::Register<CleaningCollision>();
  TypeRegistry::Register<StainRemoverScript>();
  TypeRegistry::Register<CleaningHandler>();
}

}  // namespace cb
