/*
 * Runs a button's handlers from a copy, so a handler may change `onClick`.
 */
#include "platform/ui/button.h"

namespace cb {

void Button::Click() {
  for (const PersistentCall& call : std::vector<PersistentCall>(onClick)) call.Invoke();
  clicked.Invoke();
}

}  // namespace cb
