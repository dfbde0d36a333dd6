/*
 * Picking the tool up turns the hints on and its idle animation off; putting it down reverses
 * both, but the wiggle returns only while dirt is left.
 */
#include "locations/cleaning_indicator_script.h"

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "locations/cleaning_tool.h"

namespace cb {

void CleaningIndicatorScript::Start() { toolSelected = false; }

void CleaningIndicatorScript::ShowIndicator() {
  CleaningTool::ShowHints(objectsToClean, true);
  CleaningTool::SetWiggling(*Owner(), false);
  toolSelected = true;
}

void CleaningIndicatorScript::DonotShowIndicator() {
  // Dirt already switched off is skipped, so its hint child is not touched.
  CleaningTool::ShowHints(objectsToClean, false);
  // A tool with nothing left to clean no longer invites the child.
  if (CleaningTool::AnyDirtLeft(objectsToClean)) CleaningTool::SetWiggling(*Owner(), true);
  GameManager::doOnce = false;
  if (SoundManager::instance) SoundManager::instance->StopLoop();
  toolSelected = false;
}

}  // namespace cb
