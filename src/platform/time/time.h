#pragma once
// Frame time. Scaled time stops while the time scale is 0 (a pop-up pauses the game); real time
// always runs. Values are in seconds and are set by the World once per frame.

namespace cb {

class Time {
 public:
  /// Scaled seconds since the previous frame.
  static float DeltaTime() { return deltaTime; }
  /// Real seconds since the previous frame.
  static float UnscaledDeltaTime() { return unscaledDeltaTime; }
  /// Scaled seconds since the world started.
  static double TimeSinceStart() { return time; }
  static double UnscaledTime() { return unscaledTime; }
  static float TimeScale() { return timeScale; }
  /// 0 pauses scaled time, tweens, scaled waits and the physics step; negative values read as 0.
  static void SetTimeScale(float scale) { timeScale = scale > 0 ? scale : 0; }
  /// Seconds of scaled time per physics step.
  static float FixedDeltaTime() { return fixedDeltaTime; }
  static void SetFixedDeltaTime(float step) { fixedDeltaTime = step > 0 ? step : fixedDeltaTime; }
  static long FrameCount() { return frameCount; }

 private:
  friend class World;
  static inline float deltaTime = 0, unscaledDeltaTime = 0;
  static inline double time = 0, unscaledTime = 0;
  static inline float timeScale = 1;
  static inline float fixedDeltaTime = 0.02f;
  static inline long frameCount = 0;
};

}  // namespace cb
