#include "experiments/experiments_types.h"

#include "experiments/volcano_experiment_script.h"
#include "platform/type_registry.h"

namespace cb {

void RegisterExperimentTypes() { TypeRegistry::Register<VolcanoExperimentScript>(); }

}  // namespace cb
