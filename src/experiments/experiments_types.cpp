#include "experiments/experiments_types.h"

#include "platform/type_registry.h"

namespace cb {

void RegisterExperimentTypes() {}

}  // namespace cb
