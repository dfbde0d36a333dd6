#include "flow/back_button_script.h"

#include "core/game_manager.h"
#include "flow/scene_leaving.h"
#include "platform/input/input.h"
#include "platform/time/time.h"

namespace cb {

void BackButtonScript::Update() {
  if (!Input::GetKeyDown(Key::Escape) || stop) return;
  stop = true;
  // The key also works while a pop-up pauses the game; the next scene must not start paused.
  Time::SetTimeScale(1);
  GameManager::gamePaused = false;
  SceneLeaving::SaveSceneState();
  World::Current().LoadScene(goToSceneName);
}

}  // namespace cb
