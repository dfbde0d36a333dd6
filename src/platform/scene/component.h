#pragma once
// A component is attached to one scene object. Behaviours (behaviour.h) are components with game
// logic; renderers, colliders, audio sources and the like are components of the engine.
//
// Lifecycle, in the order the frame loop (world.h) delivers it:
//   Awake        once, when the owner is first active in the hierarchy (even if disabled)
//   OnEnable     whenever the component becomes enabled while its owner is active
//   Start        once, before the first Update after the first OnEnable
//   FixedUpdate  every physics step, Update every frame, LateUpdate after animation
//   OnDisable    whenever it stops being enabled-and-active (also before destruction)
//   OnDestroy    once, when it is freed at the end of a frame (only if Awake ran)

#include <string>

#include "platform/base/object.h"
#include "platform/scene/reflection.h"

namespace cb {

class SceneObject;
class Transform;
class World;
struct Collision;
class Collider;

class Component : public Object {
 public:
  ~Component() override = default;

  SceneObject* Owner() const { return owner; }
  Transform& GetTransform() const;
  /// The component's own switch.
  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);
  /// Enabled, and its owner active in the hierarchy.
  bool IsActiveAndEnabled() const { return isEnabledState; }
  bool IsDestroyed() const { return destroyRequested; }

  virtual const TypeInfo& GetType() const = 0;

  // Lifecycle calls (see the order above).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // The pointer went down on this object's collider, and went up after such a press.
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  // Contacts of this object's colliders (at least one side has a rigid body).
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
  virtual void OnCollisionEnter(const Collision&) {}
  // The immediate drawing pass after the scene is drawn (full-screen overlays).
  virtual void OnImmediateDraw() {}

  /// Calls the operation named `method` if this type has it; false when it has none.
  bool CallMethod(std::string_view method, const CallArgument& argument = {});

  /// Reports each operation this component is set to call by name that the built scene does
  /// not have, beyond what its fields hold (an animation event's). The scene loader asks once
  /// every reference is resolved, with the context's field path at this component's type.
  virtual void CheckBindings(LoadContext& context) const { (void)context; }

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* owner = nullptr;
  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool isEnabledState = false;
  bool destroyRequested = false;
  bool startQueued = false;
  // Where the component sits in the world's per-frame lists (-1: not listed).
  int updateSlot = -1, fixedSlot = -1, lateSlot = -1, drawSlot = -1;
};

}  // namespace cb
