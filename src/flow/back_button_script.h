#pragma once
// The device Back key (Escape): saves the scene and jumps straight to `goToSceneName`, once.
// No fade, no loading screen, no scene-saved flag.

#include <string>

#include "platform/scene/behaviour.h"

namespace cb {

class BackButtonScript : public Behaviour {
 public:
  std::string goToSceneName;

  void Update() override;

  CB_REFLECT(BackButtonScript) {
    r.Field("goToSceneName", &BackButtonScript::goToSceneName).SceneName();
  }

 private:
  /// The key works once.
  bool stop = false;
};

}  // namespace cb
