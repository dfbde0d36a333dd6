#pragma once
// Presses on colliders. When the primary pointer goes down, the object whose collider is under
// it and drawn on top receives OnPointerDown on every enabled component; when the pointer goes
// up, wherever it is then, that same object receives OnPointerUp. A press that begins over a
// user-interface element reaches no collider.
//
// "Drawn on top": each collider under the pointer counts with the topmost of the enabled
// renderers on its object and the object's active descendants (Renderer::DrawsBelow). A collider
// whose object draws nothing lies below every one that draws; among those, the first in query
// order (creation order) wins. Screen positions become world points through the main camera;
// without one, nothing is pressed.

#include <vector>

#include "platform/base/object.h"
#include "platform/scene/world.h"

namespace cb {

class Collider;
class PhysicsWorld;

class PointerDispatch : public EngineSystem {
 public:
  /// Joins `world`'s frame (create after both, destroy before them).
  PointerDispatch(World& world, PhysicsWorld& physics);
  ~PointerDispatch() override;
  PointerDispatch(const PointerDispatch&) = delete;
  PointerDispatch& operator=(const PointerDispatch&) = delete;

  /// The object the current press went down on; null when none.
  SceneObject* Pressed() const { return pressed.Get(); }
  /// Of `colliders`, the one whose object is drawn on top; null when the list is empty.
  static Collider* Topmost(const std::vector<Collider*>& colliders);

  void Input() override;

 private:
  World& world;
  PhysicsWorld& physics;
  Ref<SceneObject> pressed;
};

}  // namespace cb
