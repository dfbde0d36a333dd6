/*
 * Keeps a pointer to the current laboratory, starts the open experiment through the base class and
 * stores the finished cleaning under the laboratory's own key.
 */
#include "locations/laboratory_script.h"

#include "core/progress_keys.h"
#include "platform/storage/key_value_store.h"

namespace cb {

void LaboratoryScript::Awake() {
  LocationScript::Awake();
  instance = this;
}

void LaboratoryScript::OnDestroy() {
  // Leaves the pointer alone if another laboratory has taken it over.
  if (instance == this) instance = nullptr;
  LocationScript::OnDestroy();
}

void LaboratoryScript::StartButtonPressed() { StartOpenExperiment(); }

void LaboratoryScript::CleaningCountReached() {
  KeyValueStore::Current().SetInt(std::string(ProgressKeys::kCleaningCompleteForLab), 1);
}

}  // namespace cb
