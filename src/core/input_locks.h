#pragma once
// The process-wide locks that hold input back while something animates: the camera's `stop`,
// the dragged object, the wiping loop's flag and the pause of a pop-up. Each is set and cleared
// by the behaviour that animates; a scene left in the middle of such an animation never clears
// it, so every new scene starts with all of them released.

namespace cb::InputLocks {

/// Releases every process-wide input lock and ends any pause.
void ReleaseAll();

}  // namespace cb::InputLocks
