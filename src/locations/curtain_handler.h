#pragma once
// A window's curtain that opens and closes with a tap. Its state (1 = open) is kept under the
// curtain's name; its box collider covers the drawn curtain, the whole window while closed and
// the gathered curtain at the side while open.

#include "platform/scene/behaviour.h"

namespace cb {

class CurtainHandler : public Behaviour {
 public:
  bool isCurtainOpen = false;

  void Start() override;
  void OnPointerDown() override;
  void OnPointerUp() override;
  /// Switch the curtain's collider off and on (for the room's bindings).
  void DisableCurtain();
  void EnableCurtain();

  CB_REFLECT(CurtainHandler) {
    r.Field("isCurtainOpen", &CurtainHandler::isCurtainOpen);
    r.Method("DisableCurtain", &CurtainHandler::DisableCurtain);
    r.Method("EnableCurtain", &CurtainHandler::EnableCurtain);
  }

 private:
  /// The collider's shape and the picture follow `isCurtainOpen`.
  void ShowState();
  void SetColliderEnabled(bool on);
};

}  // namespace cb
