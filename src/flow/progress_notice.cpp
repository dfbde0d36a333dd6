/*
 * Copies the store's start-up problem into the panel once; an empty text means nothing to report,
 * so the badge stays hidden.
 */
#include "flow/progress_notice.h"

#include "platform/storage/key_value_store.h"

namespace cb {

void ProgressNotice::Start() {
  const std::string& problem = KeyValueStore::Current().ProblemAtStart();
  message->text = problem;
  badge->SetActive(!problem.empty());
  panel->SetActive(false);
}

void ProgressNotice::Show() { panel->SetActive(true); }

void ProgressNotice::Okay() {
  panel->SetActive(false);
  badge->SetActive(false);
}

}  // namespace cb
