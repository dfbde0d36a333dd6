#include "flow/ui_space.h"

#include "platform/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/scene_object.h"
#include "platform/ui/canvas.h"

namespace cb {

float UiSpace::ScreenX(float worldX) {
  Camera* camera = Camera::Main();
  return camera ? camera->WorldToScreenPoint({worldX, 0, 0}).x : worldX;
}

Vec3 UiSpace::WorldPoint(const Transform& uiObject) {
  Camera* camera = Camera::Main();
  Vec3 screen = uiObject.Position();
  return camera ? camera->ScreenToWorldPoint(screen.xy()) : screen;
}

Vec3 UiSpace::EffectPoint(const Component& effect, const Transform& uiObject) {
  for (const SceneObject* o = effect.Owner(); o; o = o->Parent())
    if (o->GetComponent<Canvas>()) return uiObject.Position();
  return WorldPoint(uiObject);
}

void UiSpace::PlayEffectOver(ParticleEffect* effect, const Transform& uiObject) {
  if (!effect) return;
  effect->GetTransform().SetPosition(EffectPoint(*effect, uiObject));
  effect->Play();
}

}  // namespace cb
