/*
 * Polls the key each frame; No undoes the opening step by step, and the pop-up's own active flag
 * serves as the state.
 */
#include "flow/exit_pop_up.h"

#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/services/application.h"
#include "platform/time/time.h"

namespace cb {

void ExitPopUp::Update() {
  // GetKey also answers while the key is held, so the active check keeps later frames from opening
  // it again.
  if (!Input::GetKey(Key::Escape) || ExitPopBg->ActiveSelf()) return;
  Log("Exit Button Pressed");
  ExitPopBg->SetActive(true);
  blackTexture->SetActive(true);
  ShowButtons(false);
  Time::SetTimeScale(0);
}

void ExitPopUp::YesButton() {
  Time::SetTimeScale(1);
  Application::Quit();
}

void ExitPopUp::NoButton() {
  Time::SetTimeScale(1);
  ExitPopBg->SetActive(false);
  blackTexture->SetActive(false);
  ShowButtons(true);
}

void ExitPopUp::ShowButtons(bool shown) {
  for (const auto& b : arrayOfButtonsToHide)
    if (b) b->SetActive(shown);
}

}  // namespace cb
