#pragma once
// What the sandbox tools share: a shovel, a pail and four molds that the drag controller moves
// like any draggable object until one touches its target; then the sandbox takes it over,
// animates it with tweens and sends it home. Each tool wiggles to invite the child while the
// playground's sand task is still open.

#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/base/object.h"

namespace cb {

class SceneObject;

namespace SandboxTool {

/// The playground checklist's task that the sandbox and its word bar tick.
inline constexpr int kSandTask = 1;
/// A round of the sandbox: four molds filled, watered and turned over into four shapes.
inline constexpr int kMolds = 4;
/// The molds are known to the tools by their tag.
inline constexpr const char* kMoldTag = "shapeMold";

/// `p` moved up by `by` world units, at z 0: where the tools' tweens go.
inline Vec3 Raised(Vec3 p, float by) { return {p.x, p.y + by, 0}; }

/// Whether the sand task is done; false where no location controller runs.
bool IsSandTaskDone();
/// Whether `tool` is the object the finger is dragging.
bool IsDragged(const SceneObject& tool);
void SetDraggable(SceneObject& tool, bool draggable);
bool IsDraggable(const SceneObject& tool);
/// Switches the hint animation of `tool` on or off, if it has one.
void SetWiggling(SceneObject& tool, bool wiggling);
/// Switches the hint animation on, only while the sand task is open.
void WiggleWhileTaskOpen(SceneObject& tool);
/// The wiggle stops and the tool stands upright again (its world rotation reset).
void StandStill(SceneObject& tool);
/// The sandbox takes `tool` from the finger: the drag ends, the tool may not be dragged and
/// stands still.
void TakeOver(SceneObject& tool);
/// Sends `tool` home as it started (its drop resolution's reset).
void SendHome(SceneObject& tool);
/// Shows or hides child `child` of `object`, if it has one.
void ShowChild(const Ref<SceneObject>& object, int child, bool shown);
/// Moves every sprite renderer of `object` and its descendants, inactive ones included, to
/// the sorting layer `layer`.
void MoveToLayer(SceneObject& object, const std::string& layer);
/// The drawn size of the sprite on `object` (sliced drawing); (0, 0) without one.
Vec2 SpriteSize(const SceneObject& object);
void SetSpriteSize(SceneObject& object, Vec2 size);

}  // namespace SandboxTool
}  // namespace cb
