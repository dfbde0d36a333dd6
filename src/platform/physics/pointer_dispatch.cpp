/*
 * Turns the primary mouse button into messages. On a press, the world point under the pointer is
 * queried, the topmost hit is remembered and its components are told; the release goes to that
 * remembered object without a new query. The world and physics are held by reference, so both must
 * outlive this object.
 */
#include "platform/physics/pointer_dispatch.h"

#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/component_messages.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace cb {

namespace {
/// The object's topmost enabled renderer, its descendants' included; null when it draws nothing.
const Renderer* TopRenderer(const SceneObject& object) {
  const Renderer* top = nullptr;
  for (const Renderer* r : object.GetComponentsInChildren<Renderer>())
    if (r->IsActiveAndEnabled() && (!top || Renderer::DrawsBelow(*top, *r))) top = r;
  return top;
}
}  // namespace

PointerDispatch::PointerDispatch(World& world_, PhysicsWorld& physics_)
    : world(world_), physics(physics_) {
  world.AddSystem(this);
}

PointerDispatch::~PointerDispatch() { world.RemoveSystem(this); }

Collider* PointerDispatch::Topmost(const std::vector<Collider*>& colliders) {
  Collider* best = nullptr;
  const Renderer* bestTop = nullptr;
  for (Collider* c : colliders) {
    const Renderer* top = TopRenderer(*c->Owner());
    // The first collider is taken even if it draws nothing; after that only a strictly higher
    // renderer replaces it, so ties keep the earlier one.
    if (!best || (top && (!bestTop || Renderer::DrawsBelow(*bestTop, *top)))) {
      best = c;
      bestTop = top;
    }
  }
  return best;
}

void PointerDispatch::Input() {
  if (Input::GetMouseButtonDown()) {
    // Cleared before any check, so a press on the UI or empty space leaves no earlier object to
    // receive the next release.
    pressed.Reset();
    Camera* camera = Camera::Main();
    if (camera && !Input::IsPointerOverUi()) {
      const Vec2 point = camera->ScreenToWorldPoint(Input::MousePosition()).xy();
      if (Collider* top = Topmost(physics.OverlapPointAll(point))) {
        pressed = top->Owner();
        SendToComponents(*top->Owner(), [](Component& c) { c.OnPointerDown(); });
      }
    }
  }
  // Not an else branch: a press and release seen in the same frame deliver both messages.
  if (Input::GetMouseButtonUp()) {
    if (SceneObject* o = pressed.Get()) {
      pressed.Reset();
      SendToComponents(*o, [](Component& c) { c.OnPointerUp(); });
    }
  }
}

}  // namespace cb
