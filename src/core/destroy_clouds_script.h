#pragma once
// The cloud remover: a trigger where the drifting clouds end up.

#include "platform/scene/behaviour.h"

namespace cb {

class DestroyCloudsScript : public Behaviour {
 public:
  /// A cloud that arrives is destroyed; it is the oldest in the sky's list.
  void OnTriggerEnter(Collider* other) override;

  CB_REFLECT(DestroyCloudsScript) { (void)r; }
};

}  // namespace cb
