#include "flow/selection_script.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/progress_keys.h"
#include "core/sound_manager.h"
#include "flow/flow_tweens.h"
#include "flow/loading_scene.h"
#include "flow/scene_catalogue.h"
#include "flow/screen_fader.h"
#include "flow/ui_space.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/scene/tween.h"
#include "platform/scene/world.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace cb {

namespace {
int Read(std::string_view key) { return KeyValueStore::Current().GetInt(std::string(key)); }
int ReadLevel(std::string_view key, int lastLevel) {
  return ProgressKeys::LevelIndex(Read(key), lastLevel);
}
void Write(std::string_view key, int value) {
  KeyValueStore::Current().SetInt(std::string(key), value);
}
}  // namespace

void SelectionScript::Start() {
  if (Camera* camera = Camera::Main()) camera->SetAspect(GameManager::cameraAspect);
  UpdateObjects();
  // The panels slide in; then a completed level may open the next one.
  SlidePanels(kPanelX, kTitleY, [this] { CheckUnlock(); });
}

void SelectionScript::UpdateObjects() {
  const int newest = ReadLevel(ProgressKeys::kCurrentLevel, LastLevel());
  for (int i = 0; i <= newest; ++i)
    if (auto* image = selectLevel[static_cast<std::size_t>(i)]->Owner()->GetComponent<Image>())
      image->color = Color::White();
  for (int i = 0; i <= LastLevel(); ++i) {
    if (SceneObject* padlock = Padlock(i)) padlock->SetActive(i > newest);
    if (SceneObject* star = Mark(i, "Complete")) star->SetActive(IsComplete(i));
    if (stickerSheet) stickerSheet->SetFinished(i, IsComplete(i));
  }
}

SceneObject* SelectionScript::Mark(int level, std::string_view name) const {
  const Ref<Button>& button = selectLevel[static_cast<std::size_t>(level)];
  if (!button) return nullptr;
  SceneObject& card = *button->Owner();
  for (int i = 0; i < card.ChildCount(); ++i)
    if (card.GetChild(i)->name == name) return card.GetChild(i);
  return nullptr;
}

bool SelectionScript::IsComplete(int level) const {
  if (level >= static_cast<int>(levelSceneNumber.size())) return false;
  const std::string_view scene =
      SceneCatalogue::SceneName(levelSceneNumber[static_cast<std::size_t>(level)]);
  return !scene.empty() && Read(ProgressKeys::ActivityComplete(scene)) == 1;
}

void SelectionScript::Celebrate(int level) {
  UiSpace::PlayEffectOver(newLevelPS, selectLevel[static_cast<std::size_t>(level)]->GetTransform());
  SoundManager::Play(newLevelSound);
}

void SelectionScript::AnswerTapOnLockedLevel() {
  if (!Input::GetMouseButtonDown(0)) return;
  for (int i = 0; i <= LastLevel(); ++i) {
    SceneObject* padlock = Padlock(i);
    if (!padlock || !padlock->ActiveSelf()) continue;
    auto* rect = selectLevel[static_cast<std::size_t>(i)]->Owner()->GetComponent<RectTransform>();
    if (!rect || !rect->Contains(Input::MousePosition())) continue;
    SoundManager::Play(lockedLevelSound);
    // One shake at a time, however fast the taps come.
    Transform& lock = padlock->transform;
    if (World::Current().Tweens().CountOf(padlock) > 0) return;
    const float step = kShakeSeconds / 4;
    Tweens::LocalRotate(lock, {0, 0, kShakeDegrees}, step)
        .Then([&lock, step] {
          return Tweens::LocalRotate(lock, {0, 0, -kShakeDegrees}, step);
        })
        .Then([&lock, step] {
          return Tweens::LocalRotate(lock, {0, 0, kShakeDegrees}, step);
        })
        .Then([&lock, step] {
          return Tweens::LocalRotate(lock, {0, 0, 0}, step);
        });
    return;
  }
}

void SelectionScript::SlidePanels(float x, float y, std::function<void()> done) {
  const float slow = GameManager::gameSpeed + 0.5f;
  Tweens::MoveX(levelObject->transform, UiSpace::ScreenX(x), slow)
      .Then([this, y, slow] { return Tweens::MoveY(selectionTitle->transform, y, slow); })
      .OnComplete(std::move(done));
}

void SelectionScript::CheckUnlock() {
  if (ProgressKeys::Flag(Read(ProgressKeys::kLevelComplete)) == 1) {
    // The completion is answered once.
    Write(ProgressKeys::kLevelComplete, 0);
    const int played = ReadLevel(ProgressKeys::kLevelPlayed, LastLevel());
    const int newest = ReadLevel(ProgressKeys::kCurrentLevel, LastLevel());
    // Every level is open already. Nothing is left to unlock, but the last location just
    // finished is celebrated: by the finale the first time, later by the cheer an unlock
    // would have had.
    if (newest >= LastLevel()) {
      if (played == LastLevel() && FinaleIsDue()) {
        PlayFinale();
        return;
      }
      settingButton->interactable = true;
      OpenLevels(newest);
      if (played == LastLevel()) Celebrate(played);
      return;
    }
    // The level just completed is the newest open one. The flag and the counter change
    // together, so that leaving during the celebration neither loses the unlock nor repeats it.
    settingButton->interactable = false;
    if (played == newest) {
      Write(ProgressKeys::kCurrentLevel, newest + 1);
      StartRoutine(UnlockLevel(newest + 1));
      return;
    }
    // An older level was replayed: nothing new opens.
    settingButton->interactable = true;
    OpenLevels(newest);
  } else {
    settingButton->interactable = true;
    OpenLevels(ReadLevel(ProgressKeys::kCurrentLevel, LastLevel()));
  }
}

bool SelectionScript::FinaleIsDue() const {
  return finale && stickerSheet && !StickerSheet::IsGiven();
}

void SelectionScript::PlayFinale() {
  settingButton->interactable = false;
  // Given as the finale begins, as an unlock is stored as it begins: leaving during the
  // celebration neither loses the sheet nor plays the finale again.
  stickerSheet->Give();
  finale->Play([this] {
    OpenLevels(LastLevel());
    settingButton->interactable = true;
    stickerSheet->Present();
  });
}

void SelectionScript::OpenLevels(int newest) {
  for (int i = 0; i <= std::min(newest, LastLevel()); ++i)
    selectLevel[static_cast<std::size_t>(i)]->interactable = true;
}

Routine SelectionScript::UnlockLevel(int nextLevel) {
  // A moment for the child to see the panel before the new level lights up.
  co_await WaitSeconds{1};
  Button& button = *selectLevel[static_cast<std::size_t>(nextLevel)];
  FlowTweens::Colour(*button.Owner()->GetComponent<Image>(), Color::White(), GameManager::gameSpeed)
      .OnComplete([this, nextLevel] {
        // Sparkles and a sound over the level that has just opened.
        Celebrate(nextLevel);
        if (unlockedLevel.size() <= static_cast<std::size_t>(nextLevel))
          unlockedLevel.resize(static_cast<std::size_t>(nextLevel) + 1);
        unlockedLevel[static_cast<std::size_t>(nextLevel)] = true;
        if (SceneObject* padlock = Padlock(nextLevel)) padlock->SetActive(false);
        OpenLevels(nextLevel);
        settingButton->interactable = true;
      });
}

void SelectionScript::LevelButtonPressed(int levelIndex) {
  if (levelIndex < 0 || levelIndex > LastLevel() ||
      levelIndex >= static_cast<int>(levelSceneNumber.size()))
    return;
  // One level at a time: no other button answers while this one starts.
  for (const auto& b : selectLevel) b->interactable = false;
  UiSpace::PlayEffectOver(selectPS,
                          selectLevel[static_cast<std::size_t>(levelIndex)]->GetTransform());
  settingButton->interactable = false;
  settingButton->Owner()->SetActive(false);
  // Remembered so that finishing this level can open the next one.
  Write(ProgressKeys::kLevelPlayed, levelIndex);
  StartRoutine(PlayAnimation(levelIndex));
}

Routine SelectionScript::PlayAnimation(int index) {
  CheerSound();
  co_await WaitSeconds{1};
  SlidePanels(kPanelLeftX, kTitleTopY, [this, index] { StartRoutine(GoToNextScene(index)); });
}

Routine SelectionScript::GoToNextScene(int index) {
  co_await WaitRealSeconds{ScreenFader::CoverScreen()};
  LoadingScene::LoadScene(levelSceneNumber[static_cast<std::size_t>(index)]);
}

void SelectionScript::CheerSound() {
  if (cheerUpSounds.empty()) return;
  SoundManager::Play(cheerUpSounds[static_cast<std::size_t>(
      Random::Range(0, static_cast<int>(cheerUpSounds.size())))]);
}

void SelectionScript::Update() {
  if (sun)
    if (auto* body = sun->GetComponent<RigidBody>()) body->SetAngularVelocity(sunSpeed);
  AnswerTapOnLockedLevel();
}

}  // namespace cb
