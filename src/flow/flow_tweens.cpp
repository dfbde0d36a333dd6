/*
 * Each helper hands a getter, a setter and a target to Tweens::Value; the fades are colour tweens
 * whose target changes alpha alone.
 */
#include "flow/flow_tweens.h"

#include "platform/scene/scene_object.h"

namespace cb {

Tween FlowTweens::Colour(Graphic& graphic, Color to, float duration) {
  Graphic* g = &graphic;
  return Tweens::Value<Color>(
      *graphic.Owner(), graphic, [g] { return g->color; }, [g](Color c) { g->color = c; }, to,
      duration);
}

Tween FlowTweens::Fade(Graphic& graphic, float alpha, float duration) {
  // The whole colour is written on each step, so red, green and blue head for their values at this
  // call, even if something recolours the graphic meanwhile.
  Color to = graphic.color;
  to.a = alpha;
  return Colour(graphic, to, duration);
}

Tween FlowTweens::Fade(Renderer& renderer, float alpha, float duration) {
  Renderer* r = &renderer;
  Color to = renderer.color;
  to.a = alpha;
  return Tweens::Value<Color>(
      *renderer.Owner(), renderer, [r] { return r->color; }, [r](Color c) { r->color = c; }, to,
      duration);
}

Tween FlowTweens::FadeAll(SceneObject& object, float alpha, float duration) {
  Tween first;
  bool any = false;
  // Graphics come first, so a renderer's tween is returned only when there is no graphic; with
  // neither, the default Tween.
  auto keepFirst = [&](Tween t) {
    if (!any) first = t;
    any = true;
  };
  for (Graphic* g : object.GetComponentsInChildren<Graphic>(true))
    keepFirst(Fade(*g, alpha, duration));
  for (Renderer* r : object.GetComponentsInChildren<Renderer>(true))
    keepFirst(Fade(*r, alpha, duration));
  return first;
}

Tween FlowTweens::Fill(Image& image, float amount, float duration) {
  Image* i = &image;
  return Tweens::Value<float>(
      *image.Owner(), image, [i] { return i->fillAmount; }, [i](float f) { i->SetFillAmount(f); },
      amount, duration);
}

}  // namespace cb
