#pragma once
// A location scene played frame by frame, with presses on the colliders of things in the room:
// what the tests of the classroom and the laboratory share.

#include <algorithm>
#include <string>

#include "core/camera_controller.h"
#include "flow/flow_fixture.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/pointer_dispatch.h"
#include "platform/render/camera.h"

namespace cb::testing {

class RoomFixture : public FlowFixture {
 protected:
  /// The screen point over a thing in the room, the camera first panned to it.
  Vec2 PointAt(const std::string& name) {
    SceneObject* o = Object(name);
    EXPECT_NE(o, nullptr);
    if (!o) return {};
    const Vec3 at = o->GetComponent<Collider>()->WorldBounds().Center();
    Transform& cam = Camera::Main()->Owner()->transform;
    const float x = std::clamp(at.x, CameraController::instance->MinimumCameraX(),
                               CameraController::instance->MaximumCameraX());
    cam.SetPosition({x, cam.Position().y, cam.Position().z});
    return Camera::Main()->WorldToScreenPoint(at);
  }
  /// A finger's tap on a thing in the room.
  void TapInRoom(const std::string& name) {
    const Vec2 screen = PointAt(name);
    Input::PointerDown(screen);
    Frame();
    Input::PointerUp(screen);
    Frame();
  }

  PointerDispatch presses{world, physics};
};

}  // namespace cb::testing
