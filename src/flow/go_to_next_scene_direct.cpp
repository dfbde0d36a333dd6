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
  // One tap leaves: a second one while leaving does nothing.
  if (stop) return;
  stop = true;
  if (SoundManager::instance)
    SoundManager::instance->PlayEffect(SoundManager::instance->buttonClick);
  if (isUseSaving) SceneLeaving::SaveSceneState();
  // Nothing more can be tapped on the way out.
  for (const auto& b : arrayOfButtonsToHide)
    if (b) b->SetActive(false);
  if (SplashController::instance) SplashController::instance->CloseSplash();
  SceneLeaving::Begin(LoadNextScene());
}

Routine GoToNextSceneDirect::LoadNextScene() {
  co_await WaitSeconds{2};
  World::Current().LoadScene(nextSceneName);
}

}  // namespace cb
