#pragma once
// What the cleaning tools share: the hint highlights of what a held tool can clean, the gentle
// idle wiggle that invites a child to pick a tool up, and the way a tool leaves once its work
// is done.

#include <vector>

#include "platform/object.h"

namespace cb {

class SceneObject;

namespace CleaningTool {

/// Shows or hides the hint highlight (child 0) of every object in `objects`.
void ShowHints(const std::vector<Ref<SceneObject>>& objects, bool shown);
/// Switches the idle animation of `tool` on or off, if it has one.
void SetWiggling(SceneObject& tool, bool wiggling);
/// Sends a tool whose list is clean off the screen: the drag ends at once, the tool slides to
/// the middle of the view and on to the right out of sight, and the location counts a finished
/// cleaning job. The tool can be dragged again once it has arrived.
void SendAway(SceneObject& tool);

}  // namespace CleaningTool
}  // namespace cb
