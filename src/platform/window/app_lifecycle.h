#pragma once
// The moments the app may end or be stopped without warning: the window closed, the system
// sending the app to the background (a tablet closes apps there when it likes), the page hidden
// or left, SIGTERM or SIGINT. Each is only noted where it arrives (a signal handler sets a flag,
// an event handler a request); the frame loop asks, between frames, and the listeners are told
// there, so that whatever must survive is written by ordinary code on the main thread. A close
// then ends the run the normal way: the loop stops and the program writes its store and exits.
//
//   AppLifecycle::CloseOnSignals();                 // once, at start
//   while (true) {
//     display->PollEvents();                        // a window close -> RequestClose()
//     if (AppLifecycle::EndsRunNow()) break;        // tells the listeners first
//     world.Tick(dt);
//   }
// A window minimised or hidden on the desktop is not a reason to save: the app stays running.

#include "platform/base/event.h"

namespace cb {

class AppLifecycle {
 public:
  enum class Moment {
    /// The run ends after this notice.
    Closing,
    /// The app may be stopped from now on without another word; it plays on when it is back.
    ToBackground,
  };

  /// Told between frames when the app is closing or going to the background.
  static Event<Moment>& Notices();

  /// The window was closed, the system is ending the app, or a script closes it: the run ends
  /// at the next check between frames.
  static void RequestClose();
  /// The system sends the app to the background, or the page is hidden.
  static void EnterBackground();
  /// From now on SIGTERM and SIGINT close the game the way a window close does.
  static void CloseOnSignals();

  /// Tells the listeners what arrived since the last call (a close also when Application::Quit
  /// was asked); true when the run ends now. The frame loop calls it after reading the events.
  static bool EndsRunNow();
  /// Tells the listeners of `moment` now, and writes the store after them, as EndsRunNow does:
  /// also for a close played inside the process (the game started again without exiting).
  static void Tell(Moment moment);

  /// Back to a fresh start (tests).
  static void Reset();

 private:
  static inline bool closeRequested = false;
  static inline bool backgroundPending = false;
  static inline bool closed = false;
};

}  // namespace cb
