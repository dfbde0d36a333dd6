#include "flow/main_menu_script.h"

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "flow/flow_tweens.h"
#include "flow/loading_scene.h"
#include "flow/rate_us_script.h"
#include "flow/screen_fader.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/services/application.h"
#include "platform/services/url_opener.h"

namespace cb {

namespace {
/// Seconds of the menu's slow moves: half a second more than the common tween.
float Slow() { return GameManager::gameSpeed + 0.5f; }

void SetAnimatorEnabled(SceneObject& o, bool enabled) {
  if (auto* animator = o.GetComponent<Animator>()) animator->SetEnabled(enabled);
}
}  // namespace

void MainMenuScript::Start() {
  if (Camera* camera = Camera::Main()) camera->SetAspect(GameManager::cameraAspect);
  Application::SetKeepScreenAwake(true);
  AdoptMusic();
  // The bus drives in with its tyres turning and its engine sound.
  rotateTyre = true;
  if (SoundManager::instance) SoundManager::instance->PlayLoop(carSound);
  Tweens::MoveX(schoolBus->transform, -2.9f, Slow()).OnComplete([this] { BusArrived(); });
}

void MainMenuScript::AdoptMusic() {
  // A music object left by an earlier visit gives way, so exactly one plays.
  if (bgMusic && bgMusic.Get() != bgMusicInstance.Get()) World::Current().Destroy(bgMusic);
  bgMusic = bgMusicInstance;
  if (!bgMusic) return;
  World::Current().DontDestroyOnLoad(bgMusic);
  if (auto* source = bgMusic->GetComponent<AudioSource>())
    source->volume = GameManager::musicState ? GameManager::bgMusicVolume : 0;
}

void MainMenuScript::BusArrived() {
  if (SoundManager::instance) SoundManager::instance->StopLoop();
  SetTyreSpeed(0);
  rotateTyre = false;
  // The title appears once the bus has stopped, then the buttons.
  FlowTweens::FadeAll(*title->GetChild(0), 1, Slow()).OnComplete([this] {
    SetAnimatorEnabled(*title, true);
    StartRoutine(ShowButtons());
  });
}

Routine MainMenuScript::ShowButtons() {
  co_await WaitSeconds{0.1f};
  auto* playImage = playButton->Owner()->GetComponent<Image>();
  FlowTweens::Fill(*playImage, 1, Slow())
      .Then([this] { return Tweens::Scale(rateUsButton->GetTransform(), 1.0f, Slow()); })
      .OnComplete([this] {
        for (Button* b : {playButton.Get(), rateUsButton.Get()}) {
          SetAnimatorEnabled(*b->Owner(), true);
          b->interactable = true;
        }
      });
}

void MainMenuScript::Update() {
  if (sun)
    if (auto* body = sun->GetComponent<RigidBody>()) body->SetAngularVelocity(sunSpeed);
  if (rotateTyre) SetTyreSpeed(wheelSpeed);
}

void MainMenuScript::SetTyreSpeed(float degreesPerSecond) {
  for (Transform* child : schoolBus->transform.Children())
    if (child->Owner().tag == "tyre")
      if (auto* body = child->Owner().GetComponent<RigidBody>())
        body->SetAngularVelocity(degreesPerSecond);
}

void MainMenuScript::OnClickPlayButton() {
  // The Back key does nothing on the way out.
  exit->SetActive(false);
  // No button answers a second tap, and none is left tilted by its wobble.
  for (Button* b : {playButton.Get(), rateUsButton.Get()}) {
    SetAnimatorEnabled(*b->Owner(), false);
    b->interactable = false;
    b->GetTransform().SetLocalRotation({});
  }
  settingButton->interactable = false;
  ppbutton->interactable = false;
  // The title rises away, then the buttons fade before the level selection.
  Tweens::MoveY(title->transform, 5, Slow()).OnComplete([this] {
    for (Button* b : {playButton.Get(), settingButton.Get(), ppbutton.Get()})
      FlowTweens::FadeAll(*b->Owner(), 0, GameManager::gameSpeed);
    FlowTweens::FadeAll(*rateUsButton->Owner(), 0, GameManager::gameSpeed).OnComplete([this] {
      StartRoutine(LeaveForSelection());
    });
  });
}

Routine MainMenuScript::LeaveForSelection() {
  co_await WaitSeconds{0.8f};
  co_await WaitRealSeconds{ScreenFader::CoverScreen()};
  LoadingScene::LoadScene(1);
}

void MainMenuScript::OnClickRateUs() { UrlOpener::Open(RateUsScript::StoreAddress(rateUsLink)); }

}  // namespace cb
