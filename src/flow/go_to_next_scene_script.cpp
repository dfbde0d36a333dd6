#include "flow/go_to_next_scene_script.h"

#include "core/game_manager.h"
#include "flow/loading_scene.h"
#include "flow/scene_catalogue.h"
#include "flow/scene_leaving.h"
#include "flow/screen_fader.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"

namespace cb {

void GoToNextSceneScript::Awake() {
  if (auto* button = Owner()->GetComponent<Button>())
    button->clicked.AddListener([this] { GoToNextScene(); });
}

void GoToNextSceneScript::GoToNextScene() {
  if (SceneCatalogue::IsActive(SceneCatalogue::kMainMenu)) {
    SceneLeaving::Begin(LeaveScene());
    return;
  }
  // Pop-ups elsewhere pause the game; the way out runs at normal speed.
  Time::SetTimeScale(1);
  for (const auto& b : buttonsToDisable)
    if (b) b->SetActive(false);
  SceneLeaving::Begin(ShrinkAndLeave());
}

Routine GoToNextSceneScript::ShrinkAndLeave() {
  // Shrinking to nothing keeps the button from being pressed twice.
  Tweens::Scale(GetTransform(), 0.0f, GameManager::gameSpeed);
  co_await WaitSeconds{GameManager::gameSpeed};
  co_await LeaveScene();
}

Routine GoToNextSceneScript::LeaveScene() {
  // The button's sound is heard before the screen darkens.
  co_await WaitSeconds{0.8f};
  float fade = ScreenFader::CoverScreen();
  // A location is saved under the cover, its lockers working again so they can close.
  if (!SceneCatalogue::IsActive(SceneCatalogue::kMainMenu)) {
    SceneLeaving::MarkSceneSaved();
    SceneLeaving::ReadyLockers(lockerObject);
    SceneLeaving::SaveSceneState();
  }
  co_await WaitRealSeconds{fade};
  LoadingScene::LoadScene(sceneNumber);
}

}  // namespace cb
