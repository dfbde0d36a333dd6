/*
 * Hands the experiment behaviours' classes to TypeRegistry as template arguments, one call per
 * class, so a new behaviour needs both its header and its own Register line here.
 */
#include "experiments/experiments_types.h"

#include "experiments/balloon_inflation_experiment.h"
#include "experiments/burner_script.h"
#include "experiments/exhaust_script.h"
#include "experiments/slime_making_script.h"
#include "experiments/volcano_experiment_script.h"
#include "platform/scene/type_registry.h"

namespace cb {

void RegisterExperimentTypes() {
  TypeRegistry::Register<BurnerScript>();
  TypeRegistry::Register<ExhaustScript>();
  TypeRegistry::Register<VolcanoExperimentScript>();
  TypeRegistry::Register<SlimeMakingScript>();
  TypeRegistry::Register<BalloonInflationExperiment>();
}

}  // namespace cb
