#pragma once
// A classroom door that opens and closes with a tap, with a sound each way. Its state (1 = open)
// is kept under the door's name, which also says which side it is hinged on: "doorClose" and
// "doorClose 2" on one side, "doorClose 1" and "doorClose 3" on the other. A door with any other
// name stays as it is.

#include "platform/content/assets.h"
#include "platform/scene/behaviour.h"

namespace cb {

class SimpleDoorHandler : public Behaviour {
 public:
  AudioClipRef doorOpenSound;
  AudioClipRef doorCloseSound;

  void Start() override;
  void OnPointerDown() override;
  void OnPointerUp() override;

  CB_REFLECT(SimpleDoorHandler) {
    r.Field("doorOpenSound", &SimpleDoorHandler::doorOpenSound);
    r.Field("doorCloseSound", &SimpleDoorHandler::doorCloseSound);
  }

 private:
  /// +1 for a door hinged like "doorClose", -1 like "doorClose 1", 0 for no door of ours.
  int HingeSide() const;
  /// The collider's shape and the picture follow `doorState`; the flag is written when `save`.
  void ShowState(bool save);

  /// Open.
  bool doorState = false;
  /// The scene-saved flag read at start.
  int num = 0;
};

}  // namespace cb
