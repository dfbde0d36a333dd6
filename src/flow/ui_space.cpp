#include "flow/ui_space.h"

#include "platform/camera.h"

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

}  // namespace cb
