/*
 * Stores the played-through flag, polls the mouse, and animates buttons and pop-ups with tweens
 * whose completion callbacks carry control onward. It keeps no state of its own between calls:
 * that lives in the key-value store, in GameManager's statics and in the objects passed in.
 * RestoreCamera therefore depends on the position and aspect having been saved in GameManager
 * beforehand.
 */
#include "locations/minigame_room.h"

#include "core/game_manager.h"
#include "core/instructions.h"
#include "core/progress_keys.h"
#include "core/sound_manager.h"
#include "flow/flow_tweens.h"
#include "flow/scene_sounds.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/tween.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/image.h"

namespace cb {

bool MinigameRoom::IsPlayedThrough(const SceneObject& minigame) {
  return KeyValueStore::Current().GetInt(ProgressKeys::Minigame(minigame.name)) == 1;
}

void MinigameRoom::MarkPlayedThrough(const SceneObject& minigame) {
  KeyValueStore::Current().SetInt(ProgressKeys::Minigame(minigame.name), 1);
}

// The order of the tests decides ties: a press and a release within one frame report Began, and
// Ended is not reported for that frame. Moved means held, even if the pointer has not moved.
MinigameRoom::PointerPhase MinigameRoom::PollPointer() {
  if (Input::GetMouseButtonDown()) return PointerPhase::Began;
  if (Input::GetMouseButtonUp()) return PointerPhase::Ended;
  if (Input::GetMouseButton()) return PointerPhase::Moved;
  return PointerPhase::None;
}

Vec3 MinigameRoom::PointerInWorld() {
  Camera* camera = Camera::Main();
  Vec2 screen = Input::MousePosition();
  // Without a main camera the raw screen position is passed on as if it were world units.
  Vec3 world = camera ? camera->ScreenToWorldPoint(screen) : Vec3{screen.x, screen.y, 0};
  world.z = 0;
  return world;
}

namespace {
Image* PictureOf(Button& button) { return button.Owner()->GetComponent<Image>(); }
}  // namespace

void MinigameRoom::ShowButton(Button& button) {
  if (Image* image = PictureOf(button)) image->color = Color::White();
  button.interactable = true;
}

void MinigameRoom::FadeOutButton(Button& button) {
  // Switched off before the fade starts, so a tap on the half-faded button does nothing.
  button.interactable = false;
  if (Image* image = PictureOf(button)) FlowTweens::Fade(*image, 0, GameManager::gameSpeed);
}

void MinigameRoom::HideButton(Button& button) {
  button.interactable = false;
  if (Image* image = PictureOf(button)) image->color = {1, 1, 1, 0};
}

// The fade starts from the picture's present alpha and leaves `interactable` alone until it ends,
// so a button put away by HideButton stays inert while it appears. Without a picture there is
// nothing to wait for.
void MinigameRoom::FadeInButton(Button& button) {
  Image* image = PictureOf(button);
  if (!image) {
    button.interactable = true;
    return;
  }
  // The callback runs after the fade, when the button may be gone, so it holds a Ref and tests it.
  Ref<Button> b = &button;
  FlowTweens::Fade(*image, 1, GameManager::gameSpeed).OnComplete([b] {
    if (b) b->interactable = true;
  });
}

void MinigameRoom::SlideInSelection(const std::vector<Ref<SceneObject>>& buttons,
                                    SceneObject& title, std::function<void()> done) {
  // With fewer than three buttons nothing moves and `done` is not called.
  if (buttons.size() < 3) return;
  // Four moves run in sequence: at a `gameSpeed` of 0.5 each would take 0.35 and the whole
  // entrance 1.4.
  const float step = GameManager::gameSpeed - 0.15f;
  Transform& b0 = buttons[0]->transform;
  Transform& b1 = buttons[1]->transform;
  Transform& b2 = buttons[2]->transform;
  Transform& t = title.transform;
  Tweens::LocalMove(b0, {-4.5f, b0.LocalPosition().y, 0}, step)
      .Then([&b0, &b1, step] {
        // Button 0's height is read once it has landed, and it replaces this button's own, so the
        // row lines up however the buttons were placed.
        return Tweens::LocalMove(b1, {0, b0.LocalPosition().y, 0}, step);
      })
      .Then([&b0, &b2, step] {
        return Tweens::LocalMove(b2, {4.5f, b0.LocalPosition().y, 0}, step);
      })
      .Then([&title, &t, step] {
        // The title asks what to do as it comes in, once the voice has said what came before.
        Instructions::SayShown({&title}, Turn::AfterCurrent);
        return Tweens::LocalMove(t, {t.LocalPosition().x, 2.33f, 0}, step);
      })
      .OnComplete(std::move(done));
}

void MinigameRoom::OpenStartingPop(SceneObject& startingPop, const SpriteRef& textImage) {
  if (startingPop.ChildCount() > 1 && startingPop.GetChild(1)->ChildCount() > 0)
    if (auto* image = startingPop.GetChild(1)->GetChild(0)->GetComponent<Image>()) {
      image->sprite = textImage;
      image->SetNativeSize();
    }
  Instructions::Say({SpriteLibrary::WordsOf(textImage.name)});
  Ref<SceneObject> pop = &startingPop;
  Tweens::Scale(startingPop.transform, Vec3::One(), GameManager::gameSpeed).OnComplete([pop] {
    if (pop && pop->ChildCount() > 2)
      if (auto* start = pop->GetChild(2)->GetComponent<Button>()) start->interactable = true;
  });
}

void MinigameRoom::CloseStartingPop(SceneObject& startingPop, std::function<void()> done) {
  if (startingPop.ChildCount() > 2)
    if (auto* start = startingPop.GetChild(2)->GetComponent<Button>()) start->interactable = false;
  // `done` runs only after the shrink; the start button is already inert, so it cannot be pressed
  // again meanwhile.
  Tweens::Scale(startingPop.transform, Vec3{}, GameManager::gameSpeed).OnComplete(std::move(done));
}

void MinigameRoom::RestoreCamera() {
  Camera* camera = Camera::Main();
  if (!camera) return;
  // MinigameObjectScript saves this position on the tap, keeping only the camera's x: a camera at
  // x 7 comes back to (7, 0, -10).
  camera->Owner()->transform.SetPosition(GameManager::cameraPreviousPosition);
  camera->SetAspect(GameManager::defaultCameraAspect);
}

void MinigameRoom::RestoreRoomSounds() {
  SceneSounds::SetVolume(SceneSounds::Find(), SceneSounds::Group::SceneSounds, 1);
}

void MinigameRoom::PlayAt(ParticleEffect* effect, Vec3 where) {
  if (!effect) return;
  effect->GetTransform().SetPosition(where);
  effect->Play();
}

void MinigameRoom::Celebrate(const AudioClipRef& endSound, ParticleEffect* endPS) {
  SoundManager::Play(endSound);
  if (endPS) endPS->Play();
  if (SoundManager::instance) SoundManager::instance->PlayCheer();
}

}  // namespace cb
