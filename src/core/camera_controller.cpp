/*
 * Turns a swipe into a sideways camera move: Update starts it on a press, feeds it while the
 * button is held and drops it on release. The x limits depend on the background's bounds and the
 * visible width, so they must be worked out again when either changes; Start does it once for the
 * room. PanTowardsEdge moves the same camera within the same limits, but its caller drives it and
 * `stop` does not hold it back.
 */
#include "core/camera_controller.h"

#include <algorithm>

#include "core/main_script.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"

namespace cb {

void CameraController::Awake() { instance = this; }

void CameraController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CameraController::Start() {
  myCamera = Camera::Main();
  PanWithin(nullptr);
}

void CameraController::PanWithin(SceneObject* background) {
  bgTransform = background
                    ? background
                    : (MainScript::instance ? MainScript::instance->bgTransform.Get() : nullptr);
  SetCameraRelatedSettings();
}

void CameraController::SetCameraRelatedSettings() {
  if (!myCamera || !bgTransform) return;
  auto* sprite = bgTransform->GetComponent<SpriteRenderer>();
  if (!sprite) return;
  // Half the visible width in world units. Orthographic size 5 on a 2000 x 1000 screen gives 10,
  // so a background 30 wide centred at x 0 lets the camera travel from -5 to 5.
  float w = myCamera->orthographicSize * static_cast<float>(Screen::Width()) /
            static_cast<float>(Screen::Height());
  float x = bgTransform->transform.Position().x;
  float width = sprite->WorldBounds().Size().x;
  minimum_CameraX = w + (x - width * 0.5f);
  maximum_CameraX = x + width * 0.5f - w;
}

void CameraController::Update() {
  if (Input::GetMouseButtonDown(0)) {
    Vec2 p = Input::MousePosition();
    OnTouchBegin({p.x, p.y, 0});
  } else if (Input::GetMouseButtonUp(0)) {
    onTouchMove = false;
  } else if (onTouchMove) {
    OnTouchMoved();
  }
}

void CameraController::OnTouchBegin(Vec3 screenPosition) {
  if (Input::IsPointerOverUi() || Input::IsUiElementSelected() || stop || !myCamera) return;
  TouchStartingPosition = screenPosition;
  CameraStartingPostion = myCamera->Owner()->transform.Position();
  onTouchMove = true;
}

void CameraController::OnTouchMoved() {
  if (stop || !myCamera) return;
  Vec2 p = Input::MousePosition();
  currentTouchPosition = {p.x, p.y, 0};
  // Both points are converted with the camera where it stands now, so its own movement since the
  // touch began cancels out of the difference.
  Vec3 delta = myCamera->ScreenToWorldPoint(currentTouchPosition.xy()) -
               myCamera->ScreenToWorldPoint(TouchStartingPosition.xy());
  Transform& t = myCamera->Owner()->transform;
  float x = mathf::Clamp(CameraStartingPostion.x - delta.x, minimum_CameraX, maximum_CameraX);
  t.SetPosition({x, t.Position().y, -10});
}

void CameraController::OnTouchEnded() { onTouchMove = false; }

float CameraController::EdgeDepth(Vec2 finger) {
  const float width = static_cast<float>(Screen::Width());
  const float band = width * kEdgeBand;
  if (band <= 0) return 0;
  // On a screen 1000 wide the band is 100: x 25 gives -0.75, x 950 gives 0.5.
  if (finger.x < band) return -std::min(1.0f, (band - finger.x) / band);
  if (finger.x > width - band) return std::min(1.0f, (finger.x - (width - band)) / band);
  return 0;
}

bool CameraController::PanTowardsEdge(float depth, float seconds) {
  if (!myCamera || !Enabled() || seconds <= 0 || depth == 0) return false;
  Transform& t = myCamera->Owner()->transform;
  const float from = t.Position().x;
  const float x =
      mathf::Clamp(from + depth * kEdgePanSpeed * seconds, minimum_CameraX, maximum_CameraX);
  if (x == from) return false;
  t.SetPosition({x, t.Position().y, -10});
  return true;
}
}  // namespace cb
