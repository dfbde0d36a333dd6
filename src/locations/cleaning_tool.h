#pragma once
// What the cleaning tools share: the hint highlights of what a held tool can clean, the gentle
// idle wiggle that invites a child to pick a tool up, and the way a tool leaves once its work
// is done.

#include <vector>

#include "platform/base/object.h"

namespace cb {

class SceneObject;

namespace CleaningTool {

/// Whether `dirt` is still to be cleaned. Clean dirt is switched off, also when the room was
/// cleaned on an earlier visit and restored from its save.
bool IsDirty(const Ref<SceneObject>& dirt);
/// Whether any of `dirt` is still to be cleaned.
bool AnyDirtLeft(const std::vector<Ref<SceneObject>>& dirt);
/// Shows or hides the hint highlight (child 0) of every object in `objects` still to clean.
void ShowHints(const std::vector<Ref<SceneObject>>& objects, bool shown);
/// Switches the idle animation of `tool` on or off, if it has one.
void SetWiggling(SceneObject& tool, bool wiggling);
/// Sends a tool whose list is clean off the screen: the drag ends at once, the tool slides to
/// the middle of the view and on to the right out of sight, and the location counts a finished
/// cleaning job. The tool can be dragged again once it has arrived.
void SendAway(SceneObject& tool);
/// The litter of the scene that lies in a bin, thrown on this visit or an earlier one.
int BinnedLitter();
/// The cleaning jobs the room shows finished, on this visit or earlier ones: every tool with
/// nothing left to clean, and every full set of litter in the bins.
int FinishedJobs();

}  // namespace CleaningTool
}  // namespace cb
