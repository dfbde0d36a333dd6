#pragma once
// The wall clock: it runs from its start time, one clock minute every `timeLapse` seconds, and a
// tap makes it hurry (or calm down again) from the next minute on. Its face shows the time as
// "hh:mm" on the text sprite of `clockText`.

#include <string>

#include "platform/scene/behaviour.h"

namespace cb {

class ClockScript : public Behaviour {
 public:
  /// Shows the time; its sprite renderer draws a "text:" sprite whose style options are kept.
  Ref<SceneObject> clockText;
  /// The start time, then the running time (0..23, 0..59).
  int hour = 9;
  int minute = 0;
  /// Seconds of scaled time per clock minute: normally, and in fast mode.
  float defaultSpeed = 1;
  float increaseSpeed = 0.1f;

  void Start() override;
  void OnPointerDown() override;
  void OnPointerUp() override;

  /// The time as the face shows it, "hh:mm".
  std::string TimeText() const;

  CB_REFLECT(ClockScript) {
    r.Field("clockText", &ClockScript::clockText);
    r.Field("hour", &ClockScript::hour);
    r.Field("minute", &ClockScript::minute);
    r.Field("defaultSpeed", &ClockScript::defaultSpeed);
    r.Field("increaseSpeed", &ClockScript::increaseSpeed);
  }

 private:
  Routine Ticking();
  void AddOneMinute();
  void ShowTime();

  float timeLapse = 1;
  /// Fast mode is on.
  bool touchCount = false;
};

}  // namespace cb
