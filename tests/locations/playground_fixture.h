#pragma once
// The real playground, played frame by frame: what its tests share.

#include <string>
#include <vector>

#include "core/camera_controller.h"
#include "core/interactable.h"
#include "core/item_mover.h"
#include "flow/flow_fixture.h"
#include "flow/item_enabler.h"
#include "locations/playground_script.h"

namespace cb::testing {

inline constexpr const char* kPlayground = "6. Playground Scene";
inline const std::vector<std::string> kPlaygroundTasks = {"SlideTask", "SandTask",
                                                          "RollerCoasterTask"};
inline const std::vector<std::string> kPlaygroundIndicators = {"SlideIndicator", "SandIndicator",
                                                               "RollerCoasterIndicator"};
/// From the scene's start until the checklist has flown into its button, and a little more.
inline constexpr float kPlaygroundLanded = 5.2f;

class Playground : public FlowFixture {
 protected:
  void TearDown() override {
    ItemMover::selectedItem = nullptr;
    GameManager::slideNumber = 0;
    FlowFixture::TearDown();
  }

  /// The playground, once its checklist has landed and the room is the child's.
  void OpenInFreePlay() {
    Open(kPlayground);
    Wait(kPlaygroundLanded);
    ASSERT_TRUE(Script().IsInFreePlay());
  }
  PlaygroundScript& Script() const { return *PlaygroundScript::instance; }
  std::vector<bool> IndicatorsShown() const {
    std::vector<bool> shown;
    for (const auto& name : kPlaygroundIndicators) shown.push_back(Active(name));
    return shown;
  }
  bool RoomBlocked() const { return EnableDisableItems::instance->IsBlocked(); }
  /// Closes the checklist that a tick opened, once its close button has come.
  void CloseTick() {
    Wait(2);
    Tap("CloseButton");
    Wait(1);
  }
};

}  // namespace cb::testing
