/*
 * Registers the seven sandbox behaviours by type, one call each, so a new behaviour needs both its
 * header included above and its own line in the function below.
 */
#include "sandbox/sandbox_types.h"

#include "platform/scene/type_registry.h"
#include "sandbox/mold_info_script.h"
#include "sandbox/shovel_collision_script.h"
#include "sandbox/shovel_indicator_script.h"
#include "sandbox/skimmer_collider.h"
#include "sandbox/slide_handler.h"
#include "sandbox/slide_script.h"
#include "sandbox/water_pail_handler.h"

namespace cb {

void RegisterSandboxTypes() {
  TypeRegistry::Register<ShovelCollisionScript>();
  TypeRegistry::Register<ShovelIndicatorScript>();
  TypeRegistry::Register<MoldInfoScript>();
  TypeRegistry::Register<WaterPailHandler>();
  TypeRegistry::Register<SkimmerCollider>();
  TypeRegistry::Register<SlideScript>();
  TypeRegistry::Register<SlideHandler>();
}

}  // namespace cb
