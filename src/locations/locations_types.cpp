#include "locations/locations_types.h"

#include "platform/type_registry.h"

namespace cb {

void RegisterLocationTypes() {}

}  // namespace cb
