#pragma once
// The level selection: one button per location, opened one after another. Entering it plays
// the entry animation and then unlocks the next level when the newest open one was just
// completed; a level button cheers, slides the panels out and opens that level through the
// loading screen. A location whose checklist was ever finished carries a star on its button and
// a sticker on the sticker sheet. Finishing the last location plays the finale the first time,
// which gives the sticker sheet; any later time it is cheered over its button, as an unlock
// would be.

#include <string_view>
#include <vector>

#include "flow/finale.h"
#include "flow/sticker_sheet.h"
#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/button.h"

namespace cb {

class SelectionScript : public Behaviour {
 public:
  /// Level 0 first. Locked ones keep the scene's colour; open ones are opaque white.
  std::vector<Ref<Button>> selectLevel;
  /// The scene number each level opens, in the order of `selectLevel`.
  std::vector<int> levelSceneNumber;
  /// The panel of level buttons; slides in and out sideways.
  Ref<SceneObject> levelObject;
  /// Drops in and rises out.
  Ref<SceneObject> selectionTitle;
  Ref<Button> settingButton;
  Ref<SceneObject> sun;
  /// Degrees per second.
  float sunSpeed = 0;
  AudioClipRef newLevelSound;
  Ref<ParticleEffect> newLevelPS;
  Ref<ParticleEffect> selectPS;
  std::vector<AudioClipRef> cheerUpSounds;
  /// Marked on unlock; sized as levels unlock.
  std::vector<bool> unlockedLevel;
  /// The answer to a tap on a locked level, which also shakes its padlock.
  AudioClipRef lockedLevelSound;
  /// The celebration of the last location finished, and the sheet it gives.
  Ref<Finale> finale;
  Ref<StickerSheet> stickerSheet;

  /// World units: where the panel rests, and where it leaves to (off the left edge).
  static constexpr float kPanelX = 0, kPanelLeftX = -13.4f;
  /// World units: where the title rests, and where it rises to (off the top edge).
  static constexpr float kTitleY = 3, kTitleTopY = 5;
  /// A locked level's padlock shakes this far each way, in this long.
  static constexpr float kShakeDegrees = 14, kShakeSeconds = 0.4f;

  void Start() override;
  void Update() override;

  void LevelButtonPressed(int levelIndex);

  CB_REFLECT(SelectionScript) {
    r.Field("selectLevel", &SelectionScript::selectLevel).Required();
    r.Field("levelSceneNumber", &SelectionScript::levelSceneNumber).SceneNumber();
    r.Field("levelObject", &SelectionScript::levelObject).Required();
    r.Field("selectionTitle", &SelectionScript::selectionTitle).Required();
    r.Field("settingButton", &SelectionScript::settingButton).Required();
    r.Field("sun", &SelectionScript::sun);
    r.Field("sunSpeed", &SelectionScript::sunSpeed);
    r.Field("newLevelSound", &SelectionScript::newLevelSound);
    r.Field("newLevelPS", &SelectionScript::newLevelPS);
    r.Field("selectPS", &SelectionScript::selectPS);
    r.Field("cheerUpSounds", &SelectionScript::cheerUpSounds);
    r.Field("lockedLevelSound", &SelectionScript::lockedLevelSound);
    r.Field("finale", &SelectionScript::finale);
    r.Field("stickerSheet", &SelectionScript::stickerSheet);
    r.Method("LevelButtonPressed", &SelectionScript::LevelButtonPressed);
  }

 private:
  Routine PlayAnimation(int index);
  Routine GoToNextScene(int index);
  Routine UnlockLevel(int nextLevel);
  /// Open levels turn opaque white and lose their padlock; finished ones show their star and
  /// their sticker.
  void UpdateObjects();
  /// The child of level `level`'s button named `name` ("Padlock", "Complete"), if it has one.
  SceneObject* Mark(int level, std::string_view name) const;
  SceneObject* Padlock(int level) const { return Mark(level, "Padlock"); }
  /// Whether the location of level `level` has had its checklist finished.
  bool IsComplete(int level) const;
  /// The effect and the sound of an unlock, over level `level`'s button.
  void Celebrate(int level);
  /// A tap on a locked level answers with a sound and a small shake.
  void AnswerTapOnLockedLevel();
  void CheerSound();
  void CheckUnlock();
  /// Whether finishing the last level is celebrated by the finale: the first time only.
  bool FinaleIsDue() const;
  /// The finale, then the sticker sheet; no button answers until it is given.
  void PlayFinale();
  /// Buttons 0 to `newest` become usable (the store may hold more levels than there are).
  void OpenLevels(int newest);
  /// Slides the panel to world x `x`, then the title to world y `y`; then `done`.
  void SlidePanels(float x, float y, std::function<void()> done);
  int LastLevel() const { return static_cast<int>(selectLevel.size()) - 1; }
};

}  // namespace cb
