/*
 * Keeps one opacity that Update moves and OnImmediateDraw paints; covering and clearing only turn
 * the direction of that move on the current fader.
 */
#include "flow/screen_fader.h"

#include "platform/render/screen.h"
#include "platform/time/time.h"
#include "platform/window/immediate_draw.h"

namespace cb {

void ScreenFader::OnDestroy() {
  // The next scene's fader may already have taken `instance`; then it is left alone.
  if (instance == this) instance = nullptr;
}

void ScreenFader::Update() {
  if (a >= 1) {
    const bool ready = ImmediateDraw::CoverScreen(FadingTexture, {1, 1, 1, 1});
    // Only a full cover about to clear is held. After 30 held frames it clears even if the
    // pictures are not ready.
    if (!ready && FadingDirection < 0 && framesHeld < kMostFramesHeld) {
      ++framesHeld;
      return;
    }
  } else {
    // Below full opacity the count restarts, so each new full cover has its own 30 frames.
    framesHeld = 0;
  }
  a = mathf::Clamp01(a +
                     static_cast<float>(FadingDirection) * FadingSpeed * Time::UnscaledDeltaTime());
}

void ScreenFader::OnImmediateDraw() {
  if (a <= 0) return;
  ImmediateDraw::Texture(
      {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())},
      FadingTexture, {1, 1, 1, a});
}

float ScreenFader::CoverScreen() {
  if (!instance) return 0;
  instance->FadingDirection = 1;
  return instance->FadingSpeed;
}

void ScreenFader::ClearScreen() {
  if (instance) instance->FadingDirection = -1;
}

Routine ScreenFader::FadeThrough(std::function<void()> whileCovered) {
  co_await WaitSeconds{0.8f};
  co_await WaitRealSeconds{CoverScreen()};
  if (whileCovered) whileCovered();
  co_await WaitSeconds{0.8f};
  ClearScreen();
}

}  // namespace cb
