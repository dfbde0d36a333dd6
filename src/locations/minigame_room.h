#pragma once
// What the mini-games and experiments that open over a room have in common: their played-through flag, the
// pointer they poll themselves, the picture choice that slides in, the start pop-up, the back
// and next buttons that fade in and out, and the way back to the room (camera and sounds).
// Durations are seconds of scaled time.

#include <functional>
#include <vector>

#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace cb::MinigameRoom {

/// The mini-game object's flag (its name): 1 once played through.
bool IsPlayedThrough(const SceneObject& minigame);
void MarkPlayedThrough(const SceneObject& minigame);

/// What the primary pointer did this frame, at most one: went down, else went up, else held.
enum class PointerPhase { None, Began, Ended, Moved };
PointerPhase PollPointer();
/// Hands this frame's pointer to `minigame`'s OnTouchBegin, OnTouchEnded or OnTouchMoved.
template <class Minigame>
void HandPointerTo(Minigame& minigame) {
  switch (PollPointer()) {
    case PointerPhase::Began:
      minigame.OnTouchBegin();
      break;
    case PointerPhase::Ended:
      minigame.OnTouchEnded();
      break;
    case PointerPhase::Moved:
      minigame.OnTouchMoved();
      break;
    case PointerPhase::None:
      break;
  }
}
/// The primary pointer in world units of the main camera, z = 0.
Vec3 PointerInWorld();

/// The button's picture opaque white and the button usable.
void ShowButton(Button& button);
/// The button inert and its picture faded to alpha 0 over `gameSpeed`.
void FadeOutButton(Button& button);
/// The button inert and its picture (1, 1, 1, 0) at once.
void HideButton(Button& button);
/// The button's picture faded to alpha 1 over `gameSpeed`, then the button usable.
void FadeInButton(Button& button);

/// The picture choice comes in: buttons 0, 1 and 2 to local x -4.5, 0 and 4.5 at button 0's
/// local y, one after another (`gameSpeed` - 0.15 each), then the title to local y 2.33; then
/// `done`.
void SlideInSelection(const std::vector<Ref<SceneObject>>& buttons, SceneObject& title,
                      std::function<void()> done);
/// The start pop-up (child 1's child 0 shows `textImage` at its own size) grows to 1 over
/// `gameSpeed`; then its start button (child 2) becomes usable.
void OpenStartingPop(SceneObject& startingPop, const SpriteRef& textImage);
/// The start button inert and the pop-up shrunk to 0 over `gameSpeed`; then `done`.
void CloseStartingPop(SceneObject& startingPop, std::function<void()> done);

/// The camera back where it was in the room, at the room's aspect.
void RestoreCamera();
/// Every sound of the room back at volume 1 (the music and the sound player are left alone).
void RestoreRoomSounds();

/// Moves `effect` to `where` and plays it.
void PlayAt(ParticleEffect* effect, Vec3 where);
/// The finish: `endSound`, `endPS` and one cheer picked at random.
void Celebrate(const AudioClipRef& endSound, ParticleEffect* endPS);

}  // namespace cb::MinigameRoom
