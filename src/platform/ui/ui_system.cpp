/*
 * Runs the user interface of a world: lays out the canvases, turns the pointer into presses, drags
 * and releases, and draws. Drawing and hit testing share the canvas order and WalkGraphics, so the
 * topmost graphic that catches the pointer wins. Input lays out and refreshes first, then handles
 * the pointer, and sets the tints last. Draw lays out again for the size of its own target. The
 * press lives in `pressed`, `scrolled` and `dragging` from one Input call to the next.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/render/particle_effect.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/screen.h"
#include "platform/render/world_painter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/selectable.h"

namespace cb {

namespace {

UiSystem* current = nullptr;

/// The picture area canvases fit, in screen pixels (origin bottom left).
PixelRect CanvasArea(int width, int height) {
  Camera* camera = Camera::Main();
  if (!camera) return {0, 0, static_cast<float>(width), static_cast<float>(height)};
  SDL_Rect v = SceneRenderer::ViewportIn(*camera, width, height);
  // SDL counts y from the top: a viewport at y 50 and 600 high in a window 720 high starts 70
  // above the bottom.
  return {static_cast<float>(v.x), static_cast<float>(height - v.y - v.h), static_cast<float>(v.w),
          static_cast<float>(v.h)};
}

std::vector<Canvas*> CanvasesInOrder(World& world) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : world.FindObjectsOfType<Canvas>())
    if (c->IsActiveAndEnabled()) canvases.push_back(c);
  // A stable sort keeps canvases of equal sortingOrder in the order the world lists them, so ties
  // fall the same way in drawing and hit testing.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return canvases;
}

/// A screen-space clip rectangle (origin bottom left); `open` when nothing clips.
struct Clip {
  float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
  bool Contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  Clip Within(const RectTransform& r) const {
    Vec2 c[4];
    r.ScreenCorners(c);
    Clip out = *this;
    float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
          maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
          maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    // Clips only ever narrow. Rectangles that do not meet leave a minimum above the maximum, and
    // Contains then answers false for every point.
    out.x0 = std::max(x0, minX), out.x1 = std::min(x1, maxX);
    out.y0 = std::max(y0, minY), out.y1 = std::min(y1, maxY);
    return out;
  }
};

/// Limits drawing to `clip` within a target of `width` x `height`.
void ClipPainter(Painter& painter, const Clip& clip, int width, int height) {
  float x0 = std::clamp(clip.x0, 0.0f, static_cast<float>(width));
  float x1 = std::clamp(clip.x1, 0.0f, static_cast<float>(width));
  float y0 = std::clamp(clip.y0, 0.0f, static_cast<float>(height));
  float y1 = std::clamp(clip.y1, 0.0f, static_cast<float>(height));
  // Edges round outwards to keep partly covered pixels, and y is turned over: in a height of 720,
  // y from 100.5 to 300.2 gives top 419 and height 201.
  int left = static_cast<int>(std::floor(x0)), top = height - static_cast<int>(std::ceil(y1));
  painter.SetClip({left, top, static_cast<int>(std::ceil(x1)) - left,
                   height - static_cast<int>(std::floor(y0)) - top});
}

/// Visits the graphics of a canvas in drawing order with the clip that applies to each, and
/// the particle effects among them when `visit` takes those too.
template <class Visit>
void WalkGraphics(SceneObject& o, Clip clip, Visit& visit) {
  if (!o.ActiveSelf()) return;
  // The clip is passed by value, so a mask narrows it for its own object and descendants but not
  // for its siblings.
  if (auto* mask = o.GetComponent<RectMask>(); mask && mask->Enabled())
    if (auto* r = o.GetComponent<RectTransform>()) clip = clip.Within(*r);
  for (Graphic* g : o.GetComponents<Graphic>())
    if (g->IsActiveAndEnabled()) visit(*g, clip);
  // Raycast's visitor takes graphics alone, so this part drops out for it. Effects come after the
  // graphics of their own object and before its children.
  if constexpr (std::is_invocable_v<Visit&, ParticleEffect&, const Clip&>)
    for (ParticleEffect* p : o.GetComponents<ParticleEffect>())
      if (p->IsActiveAndEnabled()) visit(*p, clip);
  for (Transform* child : o.transform.Children()) WalkGraphics(child->Owner(), clip, visit);
}

// Starts at the component's own object and goes on upwards past one that is disabled, to the
// nearest usable T.
template <class T>
T* InParents(Component& c) {
  for (SceneObject* o = c.Owner(); o; o = o->Parent())
    if (T* t = o->GetComponent<T>(); t && t->IsActiveAndEnabled()) return t;
  return nullptr;
}

bool IsUnder(Component& c, const Component* ancestor) {
  if (!ancestor) return false;
  for (SceneObject* o = c.Owner(); o; o = o->Parent())
    if (o == ancestor->Owner()) return true;
  return false;
}

bool PointerOverUi(Vec2 screen) { return UiSystem::IsPointerOverUi(screen); }

}  // namespace

UiSystem::UiSystem() : previous(current) {
  current = this;
  Input::SetPointerOverUiQuery(&PointerOverUi);
}

UiSystem::~UiSystem() {
  // Hands back to the system that was current before this one, which relies on systems ending in
  // the reverse order of their making. The query goes away with the last.
  current = previous;
  if (!current) Input::SetPointerOverUiQuery(nullptr);
}

void UiSystem::LayoutAll(World& world) {
  PixelRect area = CanvasArea(Screen::Width(), Screen::Height());
  for (Canvas* c : CanvasesInOrder(world)) c->Layout(area);
}

Graphic* UiSystem::Raycast(World& world, Vec2 screen) {
  std::vector<Canvas*> canvases = CanvasesInOrder(world);
  // Canvases are tried from the top down, but each one is walked from the bottom up, so its walk
  // must finish before `hit` is final.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Graphic* hit = nullptr;
    auto visit = [&](Graphic& g, const Clip& clip) {
      // Later graphics draw on top: the last one that catches the point wins.
      if (!g.raycastTarget || !g.ShowsSomething() || !clip.Contains(screen)) return;
      auto* r = g.Owner()->GetComponent<RectTransform>();
      if (r && r->Contains(screen)) hit = &g;
    };
    WalkGraphics(*(*it)->Owner(), Clip{}, visit);
    if (hit) return hit;
  }
  return nullptr;
}

bool UiSystem::IsPointerOverUi(Vec2 screen) {
  return World::HasCurrent() && Raycast(World::Current(), screen) != nullptr;
}

bool UiSystem::IsElementSelected() { return current && current->pressed; }

void UiSystem::Input() {
  World& world = World::Current();
  LayoutAll(world);
  // Bars go before lists: each bar clamps and applies its value before a list compares it with the
  // one it last showed.
  for (Scrollbar* s : world.FindObjectsOfType<Scrollbar>()) s->Refresh();
  for (ScrollRect* s : world.FindObjectsOfType<ScrollRect>()) s->Refresh();

  Vec2 at = Input::MousePosition();
  if (Input::GetMouseButtonDown()) {
    pressed = nullptr, scrolled = nullptr, dragging = false;
    pressedAt = lastAt = at;
    if (Graphic* hit = Raycast(world, at)) {
      Selectable* control = InParents<Selectable>(*hit);
      // A control that is not usable is not pressed, yet the list around it is still remembered
      // and can be dragged from there.
      if (control && control->IsInteractable()) pressed = control;
      scrolled = InParents<ScrollRect>(*hit);
    }
  } else if (Input::GetMouseButton()) {
    Vec2 delta = at - lastAt;
    lastAt = at;
    // Stays set until the release or the next press. lastAt moves on during the wait, so the list
    // does not jump by the whole distance covered before the threshold.
    if (!dragging && (at - pressedAt).Length() >= kDragThreshold) dragging = true;
    // A held scrollbar follows the pointer without a threshold and keeps a list around it from
    // scrolling.
    if (auto* bar = dynamic_cast<Scrollbar*>(pressed.Get())) {
      if (bar->IsInteractable()) bar->OnDrag(delta);
    } else if (scrolled && dragging) {
      // Dragging a list takes the press away from the button it began on.
      pressed = nullptr;
      scrolled->Drag(delta);
    }
  }
  // Stands apart from the chain above so that a press and release seen in one call still make a
  // click.
  if (Input::GetMouseButtonUp()) ReleasePointer(world, at);

  for (Selectable* s : world.FindObjectsOfType<Selectable>()) {
    // The pressed look also needs the pointer over the control or its descendants. Sliding off
    // drops the look but not `pressed`, so sliding back restores it.
    bool held = s == pressed.Get() && Input::GetMouseButton();
    if (held) {
      Graphic* hit = Raycast(world, at);
      held = hit && IsUnder(*hit, s);
    }
    s->SetPressed(held);
    s->RefreshTint();
  }
}

void UiSystem::ReleasePointer(World& world, Vec2 screen) {
  Selectable* p = pressed.Get();
  // Cleared before OnRelease runs, so a handler finds no press still held; p carries the control
  // through the rest of the call.
  pressed = nullptr, scrolled = nullptr, dragging = false;
  if (!p || !p->IsInteractable()) return;
  Graphic* hit = Raycast(world, screen);
  // Press and release may meet different graphics of one control, such as a button's picture and
  // then its label.
  if (hit && IsUnder(*hit, p)) p->OnRelease();
}

void UiSystem::Draw(World& world, Painter& painter) {
  const int width = painter.Target().Width(), height = painter.Target().Height();
  // Measured from the target rather than the Screen, so a target of another size gets a layout of
  // its own.
  PixelRect area = CanvasArea(width, height);
  // Effects inside a canvas live in its pixels: one world unit is one screen pixel.
  const WorldPainter inPixels(painter, {width / 2.0f, height / 2.0f}, height / 2.0f,
                              SDL_Rect{0, 0, width, height});
  struct Visit {
    Painter& painter;
    const WorldPainter& inPixels;
    int width, height;
    void operator()(Graphic& g, const Clip& clip) const {
      if (!g.ShowsSomething()) return;
      ClipPainter(painter, clip, width, height);
      g.Paint(painter, height);
    }
    void operator()(ParticleEffect& p, const Clip& clip) const {
      ClipPainter(painter, clip, width, height);
      p.Draw(inPixels);
    }
  } visit{painter, inPixels, width, height};
  for (Canvas* c : CanvasesInOrder(world)) {
    c->Layout(area);
    WalkGraphics(*c->Owner(), Clip{}, visit);
  }
  // The last graphic's clip would otherwise still cut whatever is drawn next.
  painter.ResetClip();
}

}  // namespace cb
