#include "platform/ui/button.h"

#include "platform/load_context.h"

namespace cb {

void Button::Click() {
  for (const PersistentCall& call : std::vector<PersistentCall>(onClick)) call.Invoke();
  clicked.Invoke();
}

void Button::CheckBindings(LoadContext& context) const {
  const std::string type = context.fieldPath;
  for (std::size_t i = 0; i < onClick.size(); ++i)
    if (std::string problem = onClick[i].Problem(); !problem.empty()) {
      context.fieldPath = type + ".onClick[" + std::to_string(i) + "]";
      context.Error(problem);
    }
  context.fieldPath = type;
}

}  // namespace cb
