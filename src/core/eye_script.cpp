/*
 * Two delayed calls take turns, each switching the eyelid's renderer and scheduling the other by
 * name, so the blinking started in Start keeps itself going.
 */
#include "core/eye_script.h"

#include "platform/base/random.h"
#include "platform/render/renderer.h"

namespace cb {

namespace {
constexpr float kBlinkSeconds = 0.25f;
}

void EyeScript::Start() { OpenEyeLid(); }

void EyeScript::OpenEyeLid() {
  ShowEyeLid(false);
  Invoke("CloseEyeLid", Random::Range(minDelay, maxDelay));
}

void EyeScript::CloseEyeLid() {
  ShowEyeLid(true);
  Invoke("OpenEyeLid", kBlinkSeconds);
}

void EyeScript::ShowEyeLid(bool shown) {
  if (auto* eyelid = Owner()->GetComponent<Renderer>()) eyelid->SetEnabled(shown);
}

}  // namespace cb
