#pragma once
// On an attacher: pressing it lifts every thread onto the drag layer, so the thread is drawn
// over the room while the attacher is carried.

#include "platform/scene/behaviour.h"

namespace cb {

class ThreadHandler : public Behaviour {
 public:
  void OnPointerDown() override;

  CB_REFLECT(ThreadHandler) { (void)r; }
};

}  // namespace cb
