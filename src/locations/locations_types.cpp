#include "locations/locations_types.h"

#include "locations/item_enabler.h"
#include "platform/type_registry.h"

namespace cb {

void RegisterLocationTypes() { TypeRegistry::Register<EnableDisableItems>(); }

}  // namespace cb
