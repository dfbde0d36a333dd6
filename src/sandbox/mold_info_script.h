#pragma once
// A sand mold: filled with sand by the shovel, watered by the pail, and then carried by the
// child onto its shape area and turned over there, which leaves a sand shape behind and sends
// the mold home empty. The fourth shape of a round pans the camera to the word bar and starts
// the word game. The mold carries an Interactable and a hint animation; its child 0 is the sand
// fill (drawn sliced, growing from its bottom), child 1 its emblem, child 3 its hint.

#include "platform/content/assets.h"
#include "platform/scene/behaviour.h"

namespace cb {

class MoldInfoScript : public Behaviour {
 public:
  /// World units: the height of the sand when the mold is full, and of the shape it leaves.
  float maxSizeY = 1;
  bool isMoldFull = false;
  bool isMoldWet = false;
  /// The mold has been turned over onto its shape area in this round.
  bool isMoldCreated = false;
  bool moldCreated = false;
  /// Where this mold's sand shape appears, named like the shape; its child 1 is its hint.
  Ref<SceneObject> shapeArea;
  /// The word bar shown after the fourth shape.
  Ref<SceneObject> wordBar;
  /// The upside-down mold shown while it is turned over.
  Ref<SceneObject> flippedMold;
  /// Played when the mold is lifted off its shape.
  AudioClipRef flipSound;

  void Start() override;
  void OnPointerDown() override;
  void OnPointerUp() override;
  void OnCollisionEnter(const Collision& collision) override;

  /// A new round of the sandbox: the mold may be turned over again.
  void ResetMold();

  static constexpr int kFill = 0;
  static constexpr int kEmblem = 1;
  static constexpr int kHint = 3;
  /// The camera's x while the word bar is shown: over the bar, as far as the room's edges let
  /// the camera go.
  static float WordBarCameraX(const SceneObject& wordBar);

  CB_REFLECT(MoldInfoScript) {
    r.Field("maxSizeY", &MoldInfoScript::maxSizeY);
    r.Field("isMoldFull", &MoldInfoScript::isMoldFull);
    r.Field("isMoldWet", &MoldInfoScript::isMoldWet);
    r.Field("isMoldCreated", &MoldInfoScript::isMoldCreated);
    r.Field("moldCreated", &MoldInfoScript::moldCreated);
    r.Field("shapeArea", &MoldInfoScript::shapeArea).Required();
    r.Field("wordBar", &MoldInfoScript::wordBar).Required();
    r.Field("flippedMold", &MoldInfoScript::flippedMold).Required();
    r.Field("flipSound", &MoldInfoScript::flipSound);
    r.Method("ResetMold", &MoldInfoScript::ResetMold);
  }

 private:
  void TurnOver();
  /// The mold's own sprite, its fill and its emblem in `color`.
  void Tint(Color color);
  /// Four shapes are made: the camera goes to the word bar, which opens.
  void ShowWordBar();

  /// Busy with the turning over.
  bool collided = false;
};

}  // namespace cb
