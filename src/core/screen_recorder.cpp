#include "core/screen_recorder.h"

#include "core/interactable.h"
#include "core/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/physics/polygon_collider.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/tween.h"

namespace cb {

namespace {
constexpr float kLandingY = -2.42f;
constexpr float kFallSeconds = 0.5f;
constexpr float kGrowSeconds = 1.0f;
/// The photo pops out of the camera small and grows to its full size while it falls.
constexpr float kStartScale = 0.2f;
/// A white border around the picture, in world units.
constexpr float kBorder = 0.12f;
}  // namespace

void ScreenRecorder::Start() {
  myCamera = Owner()->GetComponent<Camera>();
  if (!forClicking) return;
  Ref<ScreenRecorder> self = this;
  clickListener = forClicking->clicked.AddListener([self] {
    if (self) self->takeScreenShot();
  });
}

void ScreenRecorder::OnDestroy() {
  if (forClicking) forClicking->clicked.RemoveListener(clickListener);
  for (const SpriteRef& picture : pictures) SpriteLibrary::Release(picture);
}

void ScreenRecorder::takeScreenShot() {
  // The screen flashes like a camera.
  if (Flash)
    if (auto* animator = Flash->GetComponent<Animator>()) animator->Play("FlashImageAnimation");
  // Only what is shown now is hidden, and shown again afterwards.
  std::vector<SceneObject*> hidden;
  for (const auto& o : hideGameObjects)
    if (o && o->ActiveSelf()) {
      o->SetActive(false);
      hidden.push_back(o.Get());
    }
  // The picture is taken from the camera at the capture size, without the hidden controls.
  if (myCamera) {
    Bitmap picture =
        SceneRenderer::RenderToImage(World::Current(), *myCamera, captureWidth, captureHeight);
    photoTexture = SpriteLibrary::Create(std::move(picture));
    pictures.push_back(photoTexture);
  }
  for (SceneObject* o : hidden) o->SetActive(true);
  // The picture now belongs to the sprite library; nothing else is kept.
  ScreenShotEffect();
}

void ScreenRecorder::ScreenShotEffect() {
  SoundManager::Play(CameraPicClickSound);
  // The photo, in a white frame, drawn above the scene.
  SceneObject* photo = World::Current().CreateObject("Photo");
  auto* look = photo->AddComponent<SpriteRenderer>();
  look->sprite = photoTexture;
  look->sortingLayerName = "Default";
  look->sortingOrder = 1000;
  SceneObject* frame = World::Current().CreateObject("PhotoFrame", &photo->transform);
  auto* border = frame->AddComponent<SpriteRenderer>();
  border->sprite = {{"shape:rect;fill=#ffffff"}};
  border->drawMode = DrawMode::Sliced;
  border->size = {captureWidth / 100.0f + 2 * kBorder, captureHeight / 100.0f + 2 * kBorder};
  border->sortingLayerName = "Default";
  border->sortingOrder = 999;
  photos.emplace_back(photo);
  // One photo at a time: the button waits until this one has landed.
  if (forClicking) forClicking->SetInteractable(false);
  // The button is a control on the screen: the photo starts at the world point under it.
  Vec3 at;
  if (forClicking && Camera::Main()) {
    Vec3 screen = forClicking->Owner()->transform.Position();
    at = Camera::Main()->ScreenToWorldPoint(screen.xy());
  }
  photo->transform.SetPosition({at.x, at.y, 0});
  photo->transform.SetLocalScale({kStartScale, kStartScale, 1});
  // It grows to full size while it drops to where photos land.
  Tweens::Scale(photo->transform, 1.0f, kGrowSeconds);
  Ref<ScreenRecorder> self = this;
  Ref<SceneObject> photoRef = photo;
  Tweens::MoveY(photo->transform, kLandingY, kFallSeconds).OnComplete([self, photoRef] {
    if (self && photoRef) self->PhotoLanded(*photoRef);
  });
}

void ScreenRecorder::PhotoLanded(SceneObject& photo) {
  // Once landed, the child can drag the photo like any other object.
  auto* item = photo.AddComponent<Interactable>();
  // Still growing: it goes home at its full size.
  item->originalScale = {1, 1, 1};
  photo.AddComponent<PolygonCollider>()->FitToSprite();
  if (forClicking) forClicking->SetInteractable(true);
  item->arrayOfAreasToCollideWith.clear();
  for (const auto& area : myPlacingObjectArray)
    if (area)
      if (auto* c = area->GetComponent<Collider>()) item->arrayOfAreasToCollideWith.emplace_back(c);
  item->tappingSound = tappingSound;
}

}  // namespace cb
