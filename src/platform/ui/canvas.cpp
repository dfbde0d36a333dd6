/*
 * Fits a canvas to a screen area: picks the scale, derives the size in reference pixels, places
 * the canvas object, then lays out its tree, parents before children.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace cb {

namespace {
void LayoutTree(SceneObject& o) {
  if (auto* r = o.GetComponent<RectTransform>()) r->Layout();
  for (Transform* child : o.transform.Children()) LayoutTree(child->Owner());
}
}  // namespace

Bounds Canvas::Rect() const { return {{-size.x / 2, -size.y / 2, 0}, {size.x / 2, size.y / 2, 0}}; }

void Canvas::Layout(const PixelRect& area) {
  float w = std::max(1.0f, area.width), h = std::max(1.0f, area.height);
  float rw = std::max(1.0f, referenceResolution.x), rh = std::max(1.0f, referenceResolution.y);
  if (expand) {
    scaleFactor = std::min(w / rw, h / rh);
  } else {
    float match = mathf::Clamp01(matchWidthOrHeight);
    // Blending logarithms treats doubling and halving alike: ratios 2 and 0.5 at match 0.5 give 1,
    // where a plain average gives 1.25.
    scaleFactor = std::exp2(mathf::Lerp(std::log2(w / rw), std::log2(h / rh), match));
  }
  size = {w / scaleFactor, h / scaleFactor};
  Transform& t = Owner()->transform;
  t.SetPosition({area.x + w / 2, area.y + h / 2, 0});
  t.SetRotation({});
  Vec3 parentScale = t.Parent() ? t.Parent()->LossyScale() : Vec3::One();
  // Dividing by the parent's scale cancels it, so the canvas ends up at scaleFactor on screen; a
  // zero scale counts as 1 to avoid dividing by it.
  t.SetLocalScale({scaleFactor / (parentScale.x != 0 ? parentScale.x : 1),
                   scaleFactor / (parentScale.y != 0 ? parentScale.y : 1), 1});
  for (Transform* child : t.Children()) LayoutTree(child->Owner());
}

}  // namespace cb
