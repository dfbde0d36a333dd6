#include "flow/back_button_script.h"

#include "flow/scene_leaving.h"
#include "platform/input.h"

namespace cb {

void BackButtonScript::Update() {
  if (!Input::GetKeyDown(Key::Escape) || stop) return;
  stop = true;
  SceneLeaving::SaveSceneState();
  World::Current().LoadScene(goToSceneName);
}

}  // namespace cb
