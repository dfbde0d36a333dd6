#pragma once
// The colour, fade and fill tweens of the menus, over a user-interface graphic or a world
// renderer. Durations are seconds of scaled time.

#include "platform/render/renderer.h"
#include "platform/scene/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"

namespace cb::FlowTweens {

Tween Colour(Graphic& graphic, Color to, float duration);
/// To `alpha`, the colour kept.
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Fade(Renderer& renderer, float alpha, float duration);
/// Every graphic and renderer of `object` and its descendants to `alpha` (a button's picture
/// with its label, a sign with its words); answers the tween of the first one, the object's
/// own when it has one.
Tween FadeAll(SceneObject& object, float alpha, float duration);
Tween Fill(Image& image, float amount, float duration);

}  // namespace cb::FlowTweens
