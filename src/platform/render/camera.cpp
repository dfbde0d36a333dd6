/*
 * Picks the main camera and maps between screen pixels and world units. Both conversions go
 * through the same viewport and half extents, so they undo each other on x and y; they use the
 * camera's position but not its rotation.
 */
#include "platform/render/camera.h"

#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace cb {

Camera* Camera::Main() {
  if (!World::HasCurrent()) return nullptr;
  World& w = World::Current();
  Camera* first = nullptr;
  for (Camera* c : w.FindObjectsOfType<Camera>()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (c->Owner()->tag == "MainCamera") return c;
    // Remembered as the fallback while the search goes on for an enabled camera with the tag.
    if (!first) first = c;
  }
  return first;
}

namespace {
float ScreenAspect() {
  return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}
}  // namespace

float Camera::Aspect() const { return IsLetterboxed() ? forcedAspect : ScreenAspect(); }

float Camera::HalfHeight() const {
  // A screen squarer than the forced box shows the box's whole width, and more height.
  if (forcedAspect > 0 && fillScreen && ScreenAspect() < forcedAspect)
    return orthographicSize * forcedAspect / ScreenAspect();
  return orthographicSize;
}

PixelRect Camera::Viewport(int screenWidth, int screenHeight) const {
  float sw = static_cast<float>(screenWidth), sh = static_cast<float>(screenHeight);
  if (!IsLetterboxed()) return {0, 0, sw, sh};
  float aspect = forcedAspect;
  if (sw / sh > aspect) {  // bars left and right
    float w = sh * aspect;
    // A 1000 x 500 screen with aspect 1.5 gets a 750 wide box starting at x 125.
    return {(sw - w) / 2, 0, w, sh};
  }
  float h = sw / aspect;  // bars top and bottom
  return {0, (sh - h) / 2, sw, h};
}

PixelRect Camera::Viewport() const { return Viewport(Screen::Width(), Screen::Height()); }

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  PixelRect v = Viewport();
  Vec3 c = Owner()->transform.Position();
  // Runs from -0.5 to 0.5 across the viewport, and beyond that for points on the bars.
  float u = (screen.x - v.x) / v.width - 0.5f;
  float w = (screen.y - v.y) / v.height - 0.5f;
  return {c.x + u * 2 * HalfWidth(), c.y + w * 2 * HalfHeight(), 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  PixelRect v = Viewport();
  Vec3 c = Owner()->transform.Position();
  float u = (world.x - c.x) / (2 * HalfWidth()) + 0.5f;
  float w = (world.y - c.y) / (2 * HalfHeight()) + 0.5f;
  return {v.x + u * v.width, v.y + w * v.height};
}

}  // namespace cb
