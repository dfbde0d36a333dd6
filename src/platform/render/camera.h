#pragma once
// An orthographic camera. `orthographicSize` is half the visible height in world units. The
// camera shows the world at its aspect ratio (the window's, unless one is forced); when the
// window has another shape the picture is letterboxed, and conversions between screen pixels
// (origin bottom left) and world units take the bars into account. A camera that fills the
// screen instead shows its forced box whole and as much of the world around it as the screen's
// shape adds: more to the sides on a wide screen, more above and below on a squarer one.

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace cb {

/// A rectangle of screen pixels, origin bottom left.
struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;
};

class Camera : public Component {
 public:
  float orthographicSize = 5;
  /// Width over height forced onto the picture; 0 follows the window.
  float forcedAspect = 0;
  Color backgroundColor{0.2f, 0.2f, 0.25f, 1};
  /// With a forced aspect: the screen is filled, with the forced box always in view, instead
  /// of bars around it.
  bool fillScreen = false;

  /// The camera the game draws with: the first enabled camera on an object tagged
  /// "MainCamera", else the first enabled camera.
  static Camera* Main();

  /// The aspect of the picture the camera shows (forced, or the screen's).
  float Aspect() const;
  /// Whether the picture is the forced box with bars around it.
  bool IsLetterboxed() const { return forcedAspect > 0 && !fillScreen; }
  void SetAspect(float aspect) { forcedAspect = aspect; }
  void ResetAspect() { forcedAspect = 0; }
  /// Where the picture lands on a screen of `screenWidth` x `screenHeight` pixels.
  PixelRect Viewport(int screenWidth, int screenHeight) const;
  PixelRect Viewport() const;
  /// Screen pixels (origin bottom left) to world units, on the plane z = 0.
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  /// Half the visible height in world units: the orthographic size, or more where a screen
  /// squarer than the forced box is filled.
  float HalfHeight() const;
  /// Half the visible width in world units.
  float HalfWidth() const { return HalfHeight() * Aspect(); }

  CB_REFLECT(Camera) {
    r.Field("orthographicSize", &Camera::orthographicSize);
    r.Field("forcedAspect", &Camera::forcedAspect);
    r.Field("backgroundColor", &Camera::backgroundColor);
    r.Field("fillScreen", &Camera::fillScreen);
  }
};

}  // namespace cb
