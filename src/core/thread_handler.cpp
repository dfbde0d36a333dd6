/*
 * Hands the press to MoveThreadsToLayer, which finds the threads by tag.
 */
#include "core/thread_handler.h"

#include "core/thread_renderer.h"

namespace cb {

void ThreadHandler::OnPointerDown() { MoveThreadsToLayer("Drag_Layer"); }

}  // namespace cb
