#pragma once
// A button: a click fires when the pointer goes down and comes back up on it while it is
// usable. The click runs the scene file's handlers (`onClick`), then the listeners added in
// code (`clicked`).

#include <vector>

#include "platform/ui/persistent_call.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace cb {

class Button : public Selectable {
 public:
  std::vector<PersistentCall> onClick;
  /// Listeners added in code.
  UiEvent<> clicked;

  /// Runs the click handlers as if the button had been clicked.
  void Click();
  void OnRelease() override { Click(); }

  CB_REFLECT(Button) {
    Selectable::ReflectBase(r);
    r.Field("onClick", &Button::onClick);
    r.Method("Click", &Button::Click);
  }
};

}  // namespace cb
