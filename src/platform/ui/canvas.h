#pragma once
// The root of a user-interface tree, drawn over the world in screen space. It is laid out in
// reference pixels (1920 x 1080 by default) scaled to the main camera's picture (the whole
// screen without a camera). An expanding canvas (the default) scales so that the whole
// reference rectangle fits in the picture and grows to fill the rest, so that what is anchored
// to a corner stays in that corner and nothing centred is cut off, at any screen shape;
// otherwise `matchWidthOrHeight` 0 scales by the width, 1 by the height, values between blend
// the two. Canvases draw in `sortingOrder`, their objects in hierarchy order
// (parents below children, earlier siblings below later ones). The canvas object's position is
// the picture's centre in screen pixels and its scale the scale factor, so world positions of
// user-interface objects are screen pixels (origin bottom left).

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_space_root.h"

namespace cb {

class Canvas : public ScreenSpaceRoot {
 public:
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 1;
  bool expand = true;
  int sortingOrder = 0;

  /// Screen pixels per reference pixel.
  float ScaleFactor() const { return scaleFactor; }
  /// The canvas rectangle in reference pixels around its centre.
  Bounds Rect() const;
  /// Fits the canvas to `area` (screen pixels, origin bottom left) and lays out its objects.
  void Layout(const PixelRect& area);

  CB_REFLECT(Canvas) {
    r.Field("referenceResolution", &Canvas::referenceResolution);
    r.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    r.Field("expand", &Canvas::expand);
    r.Field("sortingOrder", &Canvas::sortingOrder);
  }

 private:
  float scaleFactor = 1;
  Vec2 size{1920, 1080};
};

}  // namespace cb
