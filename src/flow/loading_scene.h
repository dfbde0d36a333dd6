#pragma once
// The loading screen between scenes: a bar fills for five seconds of game time, an interstitial
// advert plays at the half-way mark when one is due, and then the scene numbered `SceneNumber`
// (scene_catalogue.h) opens.

#include "platform/scene/behaviour.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace cb {

class LoadingScene : public Behaviour {
 public:
  /// The scene to open after the loading screen.
  static inline int SceneNumber = 0;

  Ref<Image> LoadingBar;
  Ref<Text> percentageText;
  /// Caption shown when no advert is due.
  Ref<SceneObject> loadingTextObject;
  /// Caption shown when an advert is due.
  Ref<SceneObject> adsTextObject;
  /// Bar units per second of game time; 0.2 from the start, so the bar takes five seconds.
  float LoadingTime = 0.2f;
  /// The bar is full and the next scene was asked for.
  bool barFilled = false;
  bool interstitialLoaded = false;

  /// Remembers `sceneNumber` and opens the loading screen in place of the current scene.
  static void LoadScene(int sceneNumber);

  void Start() override;
  void Update() override;

  CB_REFLECT(LoadingScene) {
    r.Field("LoadingBar", &LoadingScene::LoadingBar).Required();
    r.Field("percentageText", &LoadingScene::percentageText).Required();
    r.Field("loadingTextObject", &LoadingScene::loadingTextObject).Required();
    r.Field("adsTextObject", &LoadingScene::adsTextObject).Required();
    r.Field("LoadingTime", &LoadingScene::LoadingTime);
  }

 private:
  void goToNextScene();
};

}  // namespace cb
