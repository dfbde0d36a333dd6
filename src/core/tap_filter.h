#pragma once
// The user-interface filter of the tappable props: a tap is ignored while the first finger is
// over a control or a control is held. With no finger down (a tap replayed by the state loader)
// nothing is in the way.

#include "platform/input/input.h"

namespace cb {

inline bool IsTapBlockedByUi() {
  if (Input::TouchCount() == 0) return false;
  return Input::IsPointerOverUi() || Input::IsUiElementSelected();
}

}  // namespace cb
