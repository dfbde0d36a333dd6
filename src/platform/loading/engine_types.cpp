/*
 * Registers the engine's component types, from cameras and renderers to colliders, audio,
 * animation and user interface, with the type registry. The scene loader looks up the "type" name
 * of a component there and creates the component from the entry it finds, so this has to run
 * before scenes or prefabs are loaded. A name the registry doesn't know is reported as an unknown
 * component type, and the load fails.
 */
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/edge_collider.h"
#include "platform/physics/polygon_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"

namespace cb {

// A new engine component has to be registered, as these are, before scene files can name it.
void RegisterEngineTypes() {
  TypeRegistry::Register<Camera>();
  TypeRegistry::Register<SpriteRenderer>();
  TypeRegistry::Register<SpriteMeshRenderer>();
  TypeRegistry::Register<SpriteMask>();
  TypeRegistry::Register<LineRenderer>();
  TypeRegistry::Register<ParticleEffect>();
  TypeRegistry::Register<BoxCollider>();
  TypeRegistry::Register<CircleCollider>();
  TypeRegistry::Register<PolygonCollider>();
  TypeRegistry::Register<EdgeCollider>();
  TypeRegistry::Register<RigidBody>();
  TypeRegistry::Register<AudioSource>();
  TypeRegistry::Register<Animator>();
  TypeRegistry::Register<Canvas>();
  TypeRegistry::Register<RectTransform>();
  TypeRegistry::Register<Image>();
  TypeRegistry::Register<Text>();
  TypeRegistry::Register<Button>();
  TypeRegistry::Register<Scrollbar>();
  TypeRegistry::Register<ScrollRect>();
  TypeRegistry::Register<RectMask>();
}

}  // namespace cb
