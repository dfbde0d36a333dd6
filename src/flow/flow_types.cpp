#include "flow/flow_types.h"

#include "platform/type_registry.h"

namespace cb {

void RegisterFlowTypes() {}

}  // namespace cb
