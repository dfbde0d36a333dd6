#include "platform/services/application.h"

#include <SDL2/SDL.h>

#include "platform/base/log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

namespace {
// A browser has no screen saver for SDL to stop: the page takes a screen wake lock instead.
EM_JS(void, KeepPageScreenAwake, (int awake), {
  if (Module.keepScreenAwake) Module.keepScreenAwake(awake != 0);
});
}  // namespace
#endif

namespace cb {

void Application::Quit() {
  if (!quitting) Log("Quitting");
  quitting = true;
}

void Application::SetKeepScreenAwake(bool awake) {
  keepAwake = awake;
#if defined(__EMSCRIPTEN__)
  KeepPageScreenAwake(awake ? 1 : 0);
#endif
  // Only a display has a screen saver; headless runs just remember the wish.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (awake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void Application::Reset() {
  quitting = false;
  keepAwake = false;
  Input::SetMultiTouchEnabled(true);
}

}  // namespace cb
