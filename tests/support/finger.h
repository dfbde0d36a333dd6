#pragma once
// A test's world played on the fixed step, and a child's finger on its screen: every fixture that
// plays the game frame by frame has these, so a test reads "tap, wait, drag" the same everywhere.
//
// A fixture derives from Finger next to ::testing::Test and hands it the world it owns; the
// finger works in screen pixels (Vec2) or in world units (Vec3, seen through `camera`).

#include <string>

#include "platform/base/math.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace cb::testing {

/// Seconds of one frame: the step every test plays the game on.
inline constexpr float kFrame = 1.0f / 60.0f;

/// The frames that make up `seconds`, to the nearest frame.
inline int FramesIn(float seconds) { return static_cast<int>(seconds / kFrame + 0.5f); }

class Finger {
 public:
  /// `world` is the fixture's own and may still be unbuilt: the finger only keeps it.
  explicit Finger(World& world) : world_(world) {}
  virtual ~Finger() = default;
  Finger(const Finger&) = delete;
  Finger& operator=(const Finger&) = delete;

  /// The camera world points are seen through; none: the main camera of the moment.
  Camera* camera = nullptr;
  /// Whether each frame is drawn (a test of what the game does, not of what it shows, can skip
  /// the drawing).
  bool drawFrames = true;

  /// One frame: the world ticks a kFrame and the input's "this frame" ends.
  void Frame() {
    world_.Tick(kFrame, drawFrames);
    Input::BeginFrame();
    AfterFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Wait(float seconds) { Frames(FramesIn(seconds)); }
  /// Frames until `done` holds, at most `seconds`; whether it held.
  template <class Done>
  bool WaitUntil(Done done, float seconds) {
    for (int i = 0, n = FramesIn(seconds); i < n && !done(); ++i) Frame();
    return done();
  }

  /// Where the world point `at` shows on the screen, in pixels.
  Vec2 OnScreen(Vec3 at) const { return Viewer().WorldToScreenPoint(at); }

  /// The finger goes down, moves or comes up, and a frame passes.
  void Down(Vec2 screen) {
    Input::PointerDown(screen);
    Frame();
  }
  void Move(Vec2 screen) {
    Input::PointerMove(screen);
    Frame();
  }
  void Up(Vec2 screen) {
    Input::PointerUp(screen);
    Frame();
  }
  /// World points are seen through the camera as it stands when the finger gets there.
  void Down(Vec3 at) { Down(OnScreen(at)); }
  void Move(Vec3 to) { Move(OnScreen(to)); }
  void Up(Vec3 at) { Up(OnScreen(at)); }
  /// The finger comes up where it is.
  void Up() { Up(Input::MousePosition()); }
  /// Down and up on one point of the screen.
  void Tap(Vec2 screen) {
    Down(screen);
    Up(screen);
  }
  /// Down and up on the screen point over `at` as the tap begins.
  void Tap(Vec3 at) { Tap(OnScreen(at)); }
  /// Down at `from`, `steps` moves along the screen to `to`, up there.
  void Drag(Vec2 from, Vec2 to, int steps) {
    Down(from);
    for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
    Up(to);
  }
  /// Down at `from`, `steps` moves through the world to `to`, up there.
  void Drag(Vec3 from, Vec3 to, int steps) {
    Down(from);
    for (int i = 1; i <= steps; ++i) Move(Vec3::Lerp(from, to, static_cast<float>(i) / steps));
    Up(to);
  }
  /// The held finger moves from where it is to `to` in `steps` frames.
  void MoveAlong(Vec3 to, int steps) {
    const Vec2 from = Input::MousePosition(), end = OnScreen(to);
    for (int i = 1; i <= steps; ++i) Move(from + (end - from) * (static_cast<float>(i) / steps));
  }
  /// A tap in the middle of a user-interface object, the layout brought up to date first.
  void TapUi(const SceneObject& object) {
    UiSystem::LayoutAll(world_);
    Tap(object.transform.TransformPoint(object.GetComponent<RectTransform>()->Rect().Center())
            .xy());
  }
  void TapButton(const Button& button) { TapUi(*button.Owner()); }

 protected:
  /// What the fixture notes after every frame.
  virtual void AfterFrame() {}

 private:
  Camera& Viewer() const { return camera ? *camera : *Camera::Main(); }

  World& world_;
};

}  // namespace cb::testing
