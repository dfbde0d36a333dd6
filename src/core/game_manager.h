#pragma once
// The process-wide game state: settings, flags and values handed over between scenes and
// between parts of the game. They are statics, so they live for the whole run and survive scene
// changes; the behaviour only publishes itself.

#include <string>

#include "platform/scene/behaviour.h"

namespace cb {

class GameManager : public Behaviour {
 public:
  static inline GameManager* instance = nullptr;
  static inline bool showAds = false;
  static inline bool rateUsActive = false;
  static inline bool animationComplete = false;
  static inline bool mobAdsInitialized = false;
  static inline bool showBanner = false;
  static inline bool gamePaused = false;
  static inline bool showPopUp = false;
  static inline bool skip = true;
  static inline bool isBannerHide = false;
  static inline bool doOnce = false;
  static inline float cameraAspect = 85.0f / 48.0f;
  static inline float defaultCameraAspect = 0;
  static inline float gameSpeed = 0.5f;
  static inline float bgMusicVolume = 0.5f;
  static inline bool musicState = true;
  static inline bool soundState = true;
  static inline int lockerNumber = 0;
  static inline int moldCount = 0;
  static inline int sortingOrder = 2;
  static inline int slideNumber = 0;
  static inline std::string minigameName;
  static inline Vec3 cameraPreviousPosition;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

  CB_REFLECT(GameManager) { (void)r; }
};

}  // namespace cb
