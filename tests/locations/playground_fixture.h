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
#include "platform/physics/collider.h"
#include "platform/physics/pointer_dispatch.h"
#include "platform/render/camera.h"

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
  PointerDispatch presses{world, physics};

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
  /// A finger's tap on a thing in the room at `at` (world units), the camera over it.
  void TapWorld(Vec3 at) {
    Camera::Main()->Owner()->transform.SetPosition({at.x, 0, -10});
    Tap(at);
  }
  /// Closes the checklist that a tick opened, once its close button has come.
  void CloseTick() {
    Wait(2);
    Tap("CloseButton");
    Wait(1);
  }
};

}  // namespace cb::testing
