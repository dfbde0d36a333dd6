#include "sandbox/sandbox_types.h"

#include "platform/type_registry.h"
#include "sandbox/skimmer_collider.h"
#include "sandbox/slide_handler.h"
#include "sandbox/slide_script.h"

namespace cb {

void RegisterSandboxTypes() {
  TypeRegistry::Register<SkimmerCollider>();
  TypeRegistry::Register<SlideScript>();
  TypeRegistry::Register<SlideHandler>();
}

}  // namespace cb
