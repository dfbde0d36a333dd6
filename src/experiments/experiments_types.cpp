#include "experiments/experiments_types.h"

#include "experiments/burner_script.h"
#include "experiments/exhaust_script.h"
#include "platform/type_registry.h"

namespace cb {

void RegisterExperimentTypes() {
  TypeRegistry::Register<BurnerScript>();
  TypeRegistry::Register<ExhaustScript>();
}

}  // namespace cb
