#include "platform/window/app_lifecycle.h"

#include <csignal>

#include "platform/base/log.h"
#include "platform/services/application.h"
#include "platform/storage/key_value_store.h"
#include "platform/time/main_loop.h"

namespace cb {

namespace {
/// Set by the signal handler, which may do nothing else safely.
volatile std::sig_atomic_t signalled = 0;

extern "C" void NoteSignal(int number) { signalled = number; }
}  // namespace

Event<AppLifecycle::Moment>& AppLifecycle::Notices() {
  static Event<Moment> notices;
  return notices;
}

void AppLifecycle::RequestClose() { closeRequested = true; }

void AppLifecycle::EnterBackground() { backgroundPending = true; }

void AppLifecycle::CloseOnSignals() {
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  for (int number : {SIGTERM, SIGINT}) sigaction(number, &action, nullptr);
}

bool AppLifecycle::EndsRunNow() {
  if (closed) return true;
  if (signalled != 0) {
    Log(std::string("Closing on ") + (signalled == SIGINT ? "SIGINT" : "SIGTERM"));
    closeRequested = true;
  }
  const bool closing = closeRequested || Application::IsQuitting();
  if (closing || backgroundPending) {
    backgroundPending = false;
    Tell(closing ? Moment::Closing : Moment::ToBackground);
  }
  closed = closing;
  return closing;
}

void AppLifecycle::Tell(Moment moment) {
  Log(moment == Moment::Closing ? "The app is closing" : "The app goes to the background");
  Notices().Raise(moment);
  // The store goes with what the listeners wrote, before the page can be stopped. A write that
  // fails leaves the store unsaved, and its writer reports it at the end of the frame.
  KeyValueStore::Current().Save();
  MainLoop::KeepWrittenFiles();
}

void AppLifecycle::Reset() {
  closeRequested = false;
  backgroundPending = false;
  closed = false;
  signalled = 0;
}

}  // namespace cb
