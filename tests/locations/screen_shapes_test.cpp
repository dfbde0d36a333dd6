// Every location on the screens children's tablets and phones have: the corner buttons keep to
// the corners, and none of them covers a thing a child must tap, wherever the camera can pan
// to show that thing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/camera_controller.h"
#include "core/interactable.h"
#include "flow/flow_fixture.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace cb::testing {
namespace {

struct ScreenShape {
  int width, height;
};
const ScreenShape kShapes[] = {{1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1600}, {2400, 1080}};
const char* const kLocations[] = {"3. Classroom Scene", "4. LockerRoom Scene",
                                  "5. Laboratory Scene", "6. Playground Scene"};
/// The buttons of the screen's corners, and the photo camera's shutter below one of them.
const char* const kCornerButtons[] = {"BackButton",      "SettingButton", "CheckListButton",
                                      "CharacterButton", "NextButton",    "ShutterButton"};
/// Screen pixels kept free between a corner button and the screen's edge, at least.
constexpr float kLeastMargin = 4;

/// A rectangle of screen pixels, origin bottom left.
struct Rect {
  float left, bottom, right, top;
  bool Overlaps(const Rect& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};

std::string Text(const Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.left)) + ", " +
         std::to_string(static_cast<int>(r.bottom)) + ")-(" +
         std::to_string(static_cast<int>(r.right)) + ", " + std::to_string(static_cast<int>(r.top)) +
         ")";
}

class ScreenShapes : public FlowFixture {
 protected:
  /// The room as a child finds it on a later visit, its checklist landed.
  void OpenLater(const char* scene, ScreenShape shape) {
    store.SetInt("ShowOnce", 1);
    Screen::SetSize(shape.width, shape.height);
    Open(scene);
    Wait(5.5f);
    UiSystem::LayoutAll(world);
  }
  std::vector<std::pair<std::string, Rect>> CornerButtons() {
    std::vector<std::pair<std::string, Rect>> buttons;
    for (const char* name : kCornerButtons) {
      SceneObject* o = world.Find(name);
      if (!o || !o->ActiveInHierarchy()) continue;
      const auto* r = o->GetComponent<RectTransform>();
      if (!r) continue;
      const Vec3 a = o->transform.TransformPoint(r->Rect().min);
      const Vec3 b = o->transform.TransformPoint(r->Rect().max);
      buttons.push_back({name, {a.x, a.y, b.x, b.y}});
    }
    return buttons;
  }
  /// A collider a child taps or drags: on a draggable thing or one the game answers.
  static bool Tappable(const Collider& c) {
    if (!c.IsActiveAndEnabled() || c.isTrigger) return false;
    const SceneObject& o = *c.Owner();
    if (const auto* item = o.GetComponent<Interactable>()) return item->isAllowToDrag;
    return !o.GetComponents<Behaviour>().empty();
  }
  /// Where `c` shows on screen with the camera panned as near to it as the room lets it.
  Rect Shown(const Collider& c) {
    Camera& eyeCamera = *Camera::Main();
    const Bounds b = c.WorldBounds();
    Transform& eye = eyeCamera.Owner()->transform;
    const CameraController* pan = CameraController::instance;
    const float x = pan ? std::clamp(b.Center().x, pan->MinimumCameraX(), pan->MaximumCameraX())
                        : eye.Position().x;
    eye.SetPosition({x, eye.Position().y, eye.Position().z});
    const Vec2 lo = eyeCamera.WorldToScreenPoint(b.min), hi = eyeCamera.WorldToScreenPoint(b.max);
    return {lo.x, lo.y, hi.x, hi.y};
  }
};

TEST_F(ScreenShapes, CornerButtonsKeepToTheCornersAndCoverNothingAChildMustTap) {
  for (const char* scene : kLocations)
    for (ScreenShape shape : kShapes) {
      SCOPED_TRACE(std::string(scene) + " at " + std::to_string(shape.width) + "x" +
                   std::to_string(shape.height));
      OpenLater(scene, shape);
      const auto buttons = CornerButtons();
      EXPECT_GE(buttons.size(), 3u);
      for (const auto& [name, rect] : buttons) {
        const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
        EXPECT_GE(std::min({rect.left, rect.bottom, w - rect.right, h - rect.top}), kLeastMargin)
            << name << " reaches the screen's edge";
        // In a corner, or in the column of buttons below one: near the side, not drifting
        // towards the middle.
        EXPECT_TRUE(std::min(rect.left, w - rect.right) < w * 0.15f &&
                    std::min(rect.bottom, h - rect.top) < h * 0.4f)
            << name << " has left its corner";
      }
      const Vec3 start = Camera::Main()->Owner()->transform.Position();
      for (Collider* c : world.FindObjectsOfType<Collider>()) {
        if (!Tappable(*c)) continue;
        const Rect shown = Shown(*c);
        for (const auto& [name, rect] : buttons)
          EXPECT_FALSE(rect.Overlaps(shown))
              << name << " covers " << c->Owner()->name << ": " << Text(rect) << " over "
              << Text(shown);
      }
      Camera::Main()->Owner()->transform.SetPosition(start);
    }
}

}  // namespace
}  // namespace cb::testing
