#pragma once
// The user-interface layer of a world: lays the canvases out, turns the pointer into presses,
// drags and clicks on controls (in the frame's input step, so behaviours see the result in
// their Update), and draws the canvases over the world.
//
// "The pointer is over a UI element": the topmost graphic under the pointer that catches it
// (raycastTarget, active, enabled, not fully transparent, inside its masks) exists; this is
// what Input::IsPointerOverUi answers while a UiSystem lives.
// "A UI element is selected": a control (a button, a scrollbar) is being held: the pointer
// went down on it while it was usable and has not been released yet. A press that begins on
// the playfield therefore never finds an element selected.

#include "platform/base/math.h"
#include "platform/base/object.h"
#include "platform/scene/world.h"

namespace cb {

class Canvas;
class Component;
class Graphic;
class Painter;
class ScrollRect;
class Selectable;

class UiSystem : public EngineSystem {
 public:
  /// Pixels the pointer travels before a press becomes a drag of a scroll list.
  static constexpr float kDragThreshold = 10;

  UiSystem();
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void Input() override;

  /// Lays out and draws every canvas of `world` onto the painter's target in canvas order.
  static void Draw(World& world, Painter& painter);
  /// The topmost graphic that catches the pointer at `screen` (pixels, origin bottom left).
  static Graphic* Raycast(World& world, Vec2 screen);
  static bool IsPointerOverUi(Vec2 screen);
  /// A control is being held (see above).
  static bool IsElementSelected();
  /// Lays every canvas out for the current screen and camera.
  static void LayoutAll(World& world);

 private:
  void ReleasePointer(World& world, Vec2 screen);

  Ref<Selectable> pressed;
  Ref<ScrollRect> scrolled;
  Vec2 pressedAt, lastAt;
  bool dragging = false;
  UiSystem* previous = nullptr;
};

}  // namespace cb
