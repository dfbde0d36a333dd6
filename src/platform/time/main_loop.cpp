#include "platform/time/main_loop.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

namespace {
// The page may time the frame (Module.onFrameEnd when the game's frame is done, onFrameStart
// when the next one begins), and end the wait early through Module.wakeForHiding when it is
// hidden or left: the answer is then 1.
EM_ASYNC_JS(int, WaitForAnimationFrame, (), {
  if (Module.onFrameEnd) Module.onFrameEnd();
  const hidden = await new Promise(function(resolve) {
    Module.wakeForHiding = function() { resolve(1); };
    requestAnimationFrame(function() { resolve(0); });
  });
  Module.wakeForHiding = null;
  if (Module.onFrameStart) Module.onFrameStart();
  return hidden;
});

EM_JS(void, PersistDataFolder, (), {
  if (Module.onFilesWritten) Module.onFilesWritten();
});
}  // namespace
#endif

namespace cb::MainLoop {

bool YieldToBrowser() {
#if defined(__EMSCRIPTEN__)
  return WaitForAnimationFrame() != 0;
#else
  return false;
#endif
}

void KeepWrittenFiles() {
#if defined(__EMSCRIPTEN__)
  PersistDataFolder();
#endif
}

}  // namespace cb::MainLoop
