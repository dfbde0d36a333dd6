#pragma once
// User-interface objects sit in screen pixels; the menus place some of them, and the particles
// that celebrate them, by world units of the main camera.

#include "platform/base/math.h"
#include "platform/scene/transform.h"

namespace cb {
class ParticleEffect;
}

namespace cb::UiSpace {

/// The screen x (pixels) of world x `worldX` on the main camera.
float ScreenX(float worldX);
/// The world point (z 0) under a user-interface object.
Vec3 WorldPoint(const Transform& uiObject);
/// Plays `effect` (if any) over the user-interface object `uiObject`: on the object itself when
/// the effect lives inside a canvas (drawn with the user interface), else at the world point
/// under it.
void PlayEffectOver(ParticleEffect* effect, const Transform& uiObject);

}  // namespace cb::UiSpace
