/*
 * Tints the target graphic for the control's state; the disabled look goes before the pressed one.
 */
#include "platform/ui/selectable.h"

#include "platform/scene/scene_object.h"

namespace cb {

void Selectable::RefreshTint() {
  Graphic* g = targetGraphic ? targetGraphic.Get() : Owner()->GetComponent<Graphic>();
  if (!g) return;
  g->SetTint(!interactable ? disabledColor : pressed ? pressedColor : normalColor);
}

}  // namespace cb
