#pragma once
// What the game asks of the application as a whole: to quit, to keep the screen from dimming
// and sleeping, and whether further fingers count (the game follows one finger at a time).

#include "platform/input/input.h"

namespace cb {

class Application {
 public:
  /// Ends the run after the current frame; the program then writes the store and exits.
  static void Quit();
  static bool IsQuitting() { return quitting; }

  /// Keeps the screen from dimming and sleeping while the game runs (on a display that can).
  static void SetKeepScreenAwake(bool awake);
  static bool KeepsScreenAwake() { return keepAwake; }

  /// Whether fingers after the first are passed to the game (the input layer obeys it).
  static void SetMultiTouchEnabled(bool enabled) { Input::SetMultiTouchEnabled(enabled); }
  static bool MultiTouchEnabled() { return Input::MultiTouchEnabled(); }

  /// Back to a fresh start (tests).
  static void Reset();

 private:
  static inline bool quitting = false;
  static inline bool keepAwake = false;
};

}  // namespace cb
