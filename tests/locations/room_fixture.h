#pragma once
// A location scene played frame by frame, with presses on the colliders of things in the room:
// what the tests of the classroom and the laboratory share.

#include <string>

#include "flow/flow_fixture.h"
#include "platform/physics/collider.h"
#include "platform/physics/pointer_dispatch.h"

namespace cb::testing {

class RoomFixture : public FlowFixture {
 protected:
  /// The screen point over a thing in the room, the camera first panned to it.
  Vec2 PointAt(const std::string& name) {
    SceneObject* o = Object(name);
    EXPECT_NE(o, nullptr);
    if (!o) return {};
    return PanTo(o->GetComponent<Collider>()->WorldBounds().Center());
  }
  /// A finger's tap on a thing in the room.
  void TapInRoom(const std::string& name) { Tap(PointAt(name)); }

  PointerDispatch presses{world, physics};
};

}  // namespace cb::testing
