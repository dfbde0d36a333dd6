#pragma once
// Blinking eyes: an eyelid that shows for a quarter of a second after each random open period.

#include "platform/scene/behaviour.h"

namespace cb {

class EyeScript : public Behaviour {
 public:
  /// Seconds the eye stays open, at least and at most.
  float minDelay = 2;
  float maxDelay = 5;

  void Start() override;

  void CloseEyeLid();
  void OpenEyeLid();

  CB_REFLECT(EyeScript) {
    r.Field("minDelay", &EyeScript::minDelay);
    r.Field("maxDelay", &EyeScript::maxDelay);
    r.Method("CloseEyeLid", &EyeScript::CloseEyeLid);
    r.Method("OpenEyeLid", &EyeScript::OpenEyeLid);
  }

 private:
  void ShowEyeLid(bool shown);
};

}  // namespace cb
