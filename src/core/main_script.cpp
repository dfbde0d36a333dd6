/*
 * Measures the background when enabled, then each frame raises at most one static touch event from
 * the first finger's phase.
 */
#include "core/main_script.h"

#include "platform/input/input.h"
#include "platform/render/sprite_renderer.h"

namespace cb {

void MainScript::Awake() { instance = this; }

void MainScript::OnDestroy() {
  // A newer instance may have replaced this one; it must not be cleared.
  if (instance == this) instance = nullptr;
}

void MainScript::OnEnable() {
  // Without a background or sprite, the earlier measurements stay.
  if (!bgTransform) return;
  auto* sprite = bgTransform->GetComponent<SpriteRenderer>();
  if (!sprite) return;
  bgBounds = sprite->WorldBounds();
  maxHeightFromCenter = bgBounds.Size().y * 0.5f;
  maxWidthFromCenter = bgBounds.Size().x * 0.5f;
}

bool MainScript::BeginsOnUi() { return Input::IsPointerOverUi() || Input::IsUiElementSelected(); }

void MainScript::Update() {
  if (Input::TouchCount() == 0) return;
  const Touch& touch = Input::GetTouch(0);
  switch (touch.phase) {
    case TouchPhase::Began:
      // Only the press is filtered: moves and lifts are raised even when it began on a control, so
      // listeners must expect them without a press.
      if (!BeginsOnUi()) OnMouseDown.Raise({touch.position.x, touch.position.y, 0});
      break;
    case TouchPhase::Moved: OnMouseMoved.Raise(); break;
    case TouchPhase::Ended: OnMouseEnded.Raise(); break;
    case TouchPhase::Stationary:
    case TouchPhase::Canceled: break;
  }
}

}  // namespace cb
