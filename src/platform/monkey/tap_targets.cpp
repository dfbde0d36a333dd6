/*
 * Lists the places where a tap would reach something now, judging each control and collider by its
 * centre point alone. Both kinds are tested against the same UI raycast, in opposite senses: a
 * control needs its own graphic on top there, a collider needs no graphic at all.
 */
#include "platform/monkey/tap_targets.h"

#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace cb {

namespace {

// The far edges are outside: at a width of 1920, x = 1919.5 is on screen and x = 1920 is not.
bool OnScreen(Vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Screen::Width()) &&
         p.y < static_cast<float>(Screen::Height());
}

/// A control counts only where a press would land on it: the topmost graphic under its centre
/// belongs to it (a pop-up in front hides what is behind).
void AddControls(World& world, std::vector<TapTarget>& out) {
  for (Selectable* s : world.FindObjectsOfType<Selectable>()) {
    const auto* rect = s->Owner()->GetComponent<RectTransform>();
    if (!s->IsInteractable() || !rect) continue;
    Vec2 centre = s->Owner()->transform.TransformPoint(rect->Rect().Center()).xy();
    // The raycast is skipped for a centre off the screen, and the null then rules the control out.
    Graphic* top = OnScreen(centre) ? UiSystem::Raycast(world, centre) : nullptr;
    if (top && top->Owner()->transform.IsChildOf(&s->Owner()->transform))
      out.push_back({TapTarget::Kind::Control, centre, s->Owner()->name, s->Owner()});
  }
}

void AddColliders(World& world, std::vector<TapTarget>& out) {
  Camera* camera = Camera::Main();
  // Without a main camera, world positions cannot be turned into pixels, so controls are the only
  // targets found.
  if (!camera) return;
  for (Collider* c : world.FindObjectsOfType<Collider>()) {
    if (!c->IsActiveAndEnabled()) continue;
    Vec2 centre = camera->WorldToScreenPoint(c->WorldBounds().Center());
    if (OnScreen(centre) && !UiSystem::Raycast(world, centre))
      out.push_back({TapTarget::Kind::Collider, centre, c->Owner()->name, c->Owner()});
  }
}

}  // namespace

std::vector<TapTarget> FindTapTargets(World& world) {
  std::vector<TapTarget> found;
  AddControls(world, found);
  AddColliders(world, found);
  return found;
}

}  // namespace cb
