#include "flow/go_to_next_scene_direct.h"

#include "core/sound_manager.h"
#include "flow/scene_leaving.h"
#include "flow/splash_controller.h"
#include "platform/ui/button.h"

namespace cb {

void GoToNextSceneDirect::Awake() {
  if (auto* button = Owner()->GetComponent<Button>())
    button->clicked.AddListener([this] { GoToNextScene(); });
}

void GoToNextSceneDirect::GoToNextScene() {
  // 1.
  if (stop) return;
  stop = true;
  // 2.
  if (SoundManager::instance)
    SoundManager::instance->PlayEffect(SoundManager::instance->buttonClick);
  // 3.
  if (isUseSaving) SceneLeaving::SaveSceneState();
  // 4.
  for (const auto& b : arrayOfButtonsToHide)
    if (b) b->SetActive(false);
  // 5.
  if (SplashController::instance) SplashController::instance->CloseSplash();
  // 6.
  SceneLeaving::Begin(LoadNextScene());
}

Routine GoToNextSceneDirect::LoadNextScene() {
  co_await WaitSeconds{2};
  World::Current().LoadScene(nextSceneName);
}

}  // namespace cb
