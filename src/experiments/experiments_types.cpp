#include "experiments/experiments_types.h"

#include "experiments/balloon_inflation_experiment.h"
#include "experiments/slime_making_script.h"
#include "experiments/volcano_experiment_script.h"
#include "platform/type_registry.h"

namespace cb {

void RegisterExperimentTypes() {
  TypeRegistry::Register<BalloonInflationExperiment>();
  TypeRegistry::Register<SlimeMakingScript>();
  TypeRegistry::Register<VolcanoExperimentScript>();
}

}  // namespace cb
