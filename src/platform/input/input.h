#pragma once
// What the game reads of the player's fingers, the mouse and the keys, frame by frame. Screen
// positions are pixels with the origin at the bottom left and y up. The platform layer (SDL
// events) and the script runner of headless runs feed it; the game only reads it.
//
// The mouse drives the first finger when the device has no touch: pressing the primary button
// begins touch 0, moving with it held moves it, releasing ends it.

#include <vector>

#include "platform/base/math.h"

namespace cb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;  ///< Screen pixels, origin bottom left.
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, F11 };

class Input {
 public:
  // ---- reading (game code) ----
  static int TouchCount() { return static_cast<int>(touches.size()); }
  static const Touch& GetTouch(int index) { return touches[static_cast<std::size_t>(index)]; }
  /// The primary button went down this frame / went up this frame / is held.
  static bool GetMouseButtonDown(int button = 0) { return button == 0 && mouseDown; }
  static bool GetMouseButtonUp(int button = 0) { return button == 0 && mouseUp; }
  static bool GetMouseButton(int button = 0) { return button == 0 && mouseHeld; }
  /// The pointer (mouse or first finger) in screen pixels.
  static Vec2 MousePosition() { return mousePosition; }
  static bool GetKeyDown(Key key) { return keyDown[static_cast<int>(key)]; }
  static bool GetKey(Key key) { return keyHeld[static_cast<int>(key)]; }
  /// Whether the pointer is over a user-interface element that catches it (a visible, active
  /// raycast target); answered by the user-interface layer, false without one.
  static bool IsPointerOverUi() { return pointerOverUi && pointerOverUi(mousePosition); }
  static void SetPointerOverUiQuery(bool (*query)(Vec2 screen)) { pointerOverUi = query; }
  /// Whether a user-interface element is selected (held by the pointer); false without a
  /// user-interface layer.
  static bool IsUiElementSelected() { return uiSelected && uiSelected(); }
  static void SetUiSelectedQuery(bool (*query)()) { uiSelected = query; }

  // ---- feeding (platform layer and script runner) ----
  /// Starts a new frame: what "went down/up this frame" meant last frame is forgotten, ended
  /// touches are dropped and held ones become stationary until they move.
  static void BeginFrame();
  /// The primary pointer (mouse, or a finger on a device without separate touch) pressed,
  /// moved or released at `position`. Drives finger 0.
  static void PointerDown(Vec2 position);
  static void PointerMove(Vec2 position);
  static void PointerUp(Vec2 position);
  /// A further finger of a touch screen (id > 0): only its touch entry changes.
  static void FingerDown(int fingerId, Vec2 position);
  static void FingerMove(int fingerId, Vec2 position);
  static void FingerUp(int fingerId, Vec2 position);
  /// Off: fingers after the first are ignored (the game follows one finger at a time).
  static void SetMultiTouchEnabled(bool enabled) { multiTouch = enabled; }
  static bool MultiTouchEnabled() { return multiTouch; }
  static void KeyPressed(Key key);
  static void KeyReleased(Key key);
  /// Forgets everything (a new world or test).
  static void Reset();

 private:
  static Touch* Find(int fingerId);
  static inline std::vector<Touch> touches;
  static inline bool mouseDown = false, mouseUp = false, mouseHeld = false;
  static inline Vec2 mousePosition;
  static inline bool (*pointerOverUi)(Vec2) = nullptr;
  static inline bool (*uiSelected)() = nullptr;
  static inline bool multiTouch = true;
  static inline bool keyDown[2] = {false, false}, keyHeld[2] = {false, false};
};

}  // namespace cb
