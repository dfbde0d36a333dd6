#pragma once
// The full-screen overlay that covers every scene change: it starts opaque in every scene and
// clears by itself; a way out of a scene turns it round to cover the screen and waits
// `FadingSpeed` seconds of real time before the scene changes. While it covers the screen the
// pictures of what is under it are made, a share each frame, and a scene or mini-game is
// uncovered only once they are (a few frames at most): its first frames come without a hitch.

#include <functional>

#include "platform/content/assets.h"
#include "platform/scene/behaviour.h"

namespace cb {

class ScreenFader : public Behaviour {
 public:
  static inline ScreenFader* instance = nullptr;

  /// Drawn over the whole screen.
  SpriteRef FadingTexture;
  /// Change of opacity per second.
  float FadingSpeed = 0.8f;
  /// The opacity now, 0..1.
  float a = 1.0f;
  /// Drawing depth; -1000 is in front of everything (the overlay is drawn after the rest).
  int Depth = -1000;
  /// -1 clears the screen, +1 covers it.
  int FadingDirection = -1;

  void Awake() override { instance = this; }
  void OnDestroy() override;
  /// The opacity moves once per frame on real time, so that a pop-up that pauses the game
  /// never freezes the screen half covered, and drawing a frame twice (or not at all, headless)
  /// changes nothing.
  void Update() override;
  void OnImmediateDraw() override;
  void sceneLoaded(int direction) { FadingDirection = direction; }

  /// Turns the scene's fader to cover the screen; answers the real seconds to wait before
  /// changing scene (none in a scene without a fader).
  static float CoverScreen();
  /// Turns the scene's fader to clear the screen.
  static void ClearScreen();
  /// How the game moves between a room and a mini-game: a pause of 0.8 s, the screen covered
  /// (waiting for the fade in real time), `whileCovered`, another pause of 0.8 s, and the screen
  /// turned to clear.
  static Routine FadeThrough(std::function<void()> whileCovered = {});

  /// Frames the cover waits at most for the pictures under it, so that it always clears.
  static constexpr int kMostFramesHeld = 30;

  CB_REFLECT(ScreenFader) {
    r.Field("FadingTexture", &ScreenFader::FadingTexture);
    r.Field("FadingSpeed", &ScreenFader::FadingSpeed);
    r.Field("a", &ScreenFader::a);
    r.Field("Depth", &ScreenFader::Depth);
    r.Field("FadingDirection", &ScreenFader::FadingDirection);
    r.Method("sceneLoaded", &ScreenFader::sceneLoaded);
  }

 private:
  /// Frames the cover has waited for the pictures under it.
  int framesHeld = 0;
};

}  // namespace cb
