#include "platform/time/main_loop.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

namespace {
// The page may time the frame (Module.onFrameEnd when the game's frame is done, onFrameStart
// when the next one begins).
EM_ASYNC_JS(void, WaitForAnimationFrame, (), {
  if (Module.onFrameEnd) Module.onFrameEnd();
  await new Promise(function(resolve) { requestAnimationFrame(resolve); });
  if (Module.onFrameStart) Module.onFrameStart();
});
}  // namespace
#endif

namespace cb::MainLoop {

void YieldToBrowser() {
#if defined(__EMSCRIPTEN__)
  WaitForAnimationFrame();
#endif
}

}  // namespace cb::MainLoop
