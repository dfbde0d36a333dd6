#include "platform/services/application.h"

#include <SDL2/SDL.h>

#include "platform/base/log.h"

namespace cb {

void Application::Quit() {
  if (!quitting) Log("Quitting");
  quitting = true;
}

void Application::SetKeepScreenAwake(bool awake) {
  keepAwake = awake;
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
