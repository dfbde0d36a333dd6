/*
 * Converts between the main camera's world units and screen pixels to place particle effects over
 * interface objects; without a main camera, coordinates are returned unconverted.
 */
#include "flow/ui_space.h"

#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/scene_object.h"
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

void UiSpace::PlayEffectOver(ParticleEffect* effect, const Transform& uiObject) {
  if (!effect) return;
  // An effect inside a canvas shares the object's pixel coordinates, so converting them would
  // misplace it.
  effect->GetTransform().SetPosition(Canvas::Contains(*effect->Owner()) ? uiObject.Position()
                                                                        : WorldPoint(uiObject));
  effect->Play();
}

}  // namespace cb
