#include "locations/playground_script.h"

#include "core/progress_keys.h"
#include "platform/animation/animator.h"
#include "platform/storage/key_value_store.h"

namespace cb {

void PlaygroundScript::Awake() {
  LocationScript::Awake();
  instance = this;
}

void PlaygroundScript::OnDestroy() {
  if (instance == this) instance = nullptr;
  LocationScript::OnDestroy();
}

void PlaygroundScript::Start() {
  // The sand task points with the shovel, never with an indicator, on every visit.
  if (kSandTask < static_cast<int>(indicators.size()) && indicators[kSandTask])
    KeyValueStore::Current().SetInt(ProgressKeys::Indicator(indicators[kSandTask]->name), 1);
  LocationScript::Start();
}

void PlaygroundScript::StartButtonPressed() { StartOpenExperiment(); }

void PlaygroundScript::DisableLeftAndRightButton() { StopArrowHints(); }

void PlaygroundScript::TaskRestored(int task, bool done) {
  if (task != kSandTask || !done) return;
  shovelTaskComplete = true;
  // Also when the checklist never flies (the playground was finished before).
  SetShovelWiggling(false);
}

void PlaygroundScript::TaskDone(int task) {
  if (task != kSandTask) return;
  shovelTaskComplete = true;
  SetShovelWiggling(false);
}

void PlaygroundScript::CheckListLanded() {
  SetShovelWiggling(!shovelTaskComplete);
  LocationScript::CheckListLanded();
}

void PlaygroundScript::SetShovelWiggling(bool wiggling) {
  if (!shovel) return;
  if (auto* animator = shovel->GetComponent<Animator>()) animator->SetEnabled(wiggling);
}

}  // namespace cb
