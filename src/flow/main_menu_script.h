#pragma once
// The title screen: the school bus drives in with turning tyres, the title fades in and
// swings, the play and rate buttons appear; Play leaves for the level selection through the
// loading screen. It also starts the background music that plays across every scene.

#include <string>

#include "platform/content/assets.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/button.h"

namespace cb {

class MainMenuScript : public Behaviour {
 public:
  /// Has an animator; its child 0 carries the picture that fades in.
  Ref<SceneObject> title;
  /// Has a rigid body that spins.
  Ref<SceneObject> sun;
  /// Degrees per second given to the sun every frame.
  float sunSpeed = 0;
  /// Its children tagged "tyre" carry rigid bodies.
  Ref<SceneObject> schoolBus;
  /// Degrees per second of the tyres while the bus drives.
  float wheelSpeed = 0;
  Ref<Button> playButton;
  Ref<Button> rateUsButton;
  Ref<Button> settingButton;
  Ref<Button> ppbutton;
  /// The exit confirmation's carrier.
  Ref<SceneObject> exit;
  /// The music player of this scene, named "BGMusic".
  Ref<SceneObject> bgMusicInstance;
  /// The game's identifier in the application store.
  std::string rateUsLink;
  /// Looped while the bus drives.
  AudioClipRef carSound;

  /// The music object that survives scene changes.
  static inline Ref<SceneObject> bgMusic;

  void Start() override;
  void Update() override;

  void OnClickPlayButton();
  void OnClickRateUs();

  CB_REFLECT(MainMenuScript) {
    r.Field("title", &MainMenuScript::title).Required();
    r.Field("sun", &MainMenuScript::sun);
    r.Field("sunSpeed", &MainMenuScript::sunSpeed);
    r.Field("schoolBus", &MainMenuScript::schoolBus).Required();
    r.Field("wheelSpeed", &MainMenuScript::wheelSpeed);
    r.Field("playButton", &MainMenuScript::playButton).Required();
    r.Field("rateUsButton", &MainMenuScript::rateUsButton).Required();
    r.Field("settingButton", &MainMenuScript::settingButton).Required();
    r.Field("ppbutton", &MainMenuScript::ppbutton).Required();
    r.Field("exit", &MainMenuScript::exit).Required();
    r.Field("bgMusicInstance", &MainMenuScript::bgMusicInstance);
    r.Field("rateUsLink", &MainMenuScript::rateUsLink);
    r.Field("carSound", &MainMenuScript::carSound);
    r.Method("OnClickPlayButton", &MainMenuScript::OnClickPlayButton);
    r.Method("OnClickRateUs", &MainMenuScript::OnClickRateUs);
  }

 private:
  void AdoptMusic();
  void BusArrived();
  void SetTyreSpeed(float degreesPerSecond);
  Routine ShowButtons();
  Routine LeaveForSelection();

  bool rotateTyre = false;
};

}  // namespace cb
