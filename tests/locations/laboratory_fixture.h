#pragma once
// The real laboratory, played frame by frame: what its tests share.

#include <string>
#include <vector>

#include "core/camera_controller.h"
#include "core/interactable.h"
#include "locations/laboratory_script.h"
#include "locations/room_fixture.h"
#include "platform/ui/image.h"

namespace cb::testing {

inline constexpr const char* kLaboratory = "5. Laboratory Scene";
inline constexpr const char* kLabActivityComplete = "5. Laboratory Scene Activity Complete";
inline const std::vector<std::string> kLabTasks = {"VolcanoTask", "SlimeTask", "BalloonTask"};
inline const std::vector<std::string> kLabIndicators = {"VolcanoIndicator", "SlimeIndicator",
                                                        "BalloonIndicator"};
/// From the scene's start until the checklist has flown into its button (no introduction).
inline constexpr float kLabChecklistLanded = 5.2f;

class Laboratory : public RoomFixture {
 protected:
  LaboratoryScript& Script() const { return *LaboratoryScript::instance; }
  std::vector<bool> IndicatorsShown() const {
    std::vector<bool> shown;
    for (const auto& name : kLabIndicators) shown.push_back(Active(name));
    return shown;
  }
  float Fill(const std::string& task) const {
    return Object(task)->GetChild(0)->GetChild(0)->GetComponent<Image>()->fillAmount;
  }
  bool RoomBlocked() const {
    return !CameraController::instance->Enabled() && !Get<Interactable>("TestTube")->isAllowToDrag;
  }
  /// The laboratory on a visit after an orderly exit: props restore their state.
  void OpenAfterSaving() {
    store.SetInt(kLaboratory, 1);
    Open(kLaboratory);
  }
};

}  // namespace cb::testing
