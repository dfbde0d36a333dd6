#pragma once
// Sideways panning of a location's camera by swiping on empty parts of the scene, within the
// background's edges. Anything that handles a touch itself blocks panning with `stop`. A finger
// that carries an object and rests near the left or right edge of the screen pans the camera
// towards that side, so that things can be carried to the far end of the room.

#include "platform/render/camera.h"
#include "platform/scene/behaviour.h"

namespace cb {

class CameraController : public Behaviour {
 public:
  static inline CameraController* instance = nullptr;
  /// Panning is blocked while a behaviour handles a touch.
  static inline bool stop = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// The limits of the camera's x from the background's edges and the visible width.
  void SetCameraRelatedSettings();
  /// Pans within the edges of `background` (a sprite) instead of the room's, while a mini-game
  /// that is wider than the screen is open; null gives the room's edges back.
  void PanWithin(SceneObject* background);
  void OnTouchBegin(Vec3 screenPosition);
  void OnTouchMoved();
  void OnTouchEnded();

  /// How far `finger` (screen pixels) is into the band at the left (negative) or right
  /// (positive) edge of the screen: 0 outside, 1 at the very edge.
  static float EdgeDepth(Vec2 finger);
  /// Pans towards the side of `depth` (see EdgeDepth) for `seconds`, within the room's limits;
  /// answers whether the camera moved.
  bool PanTowardsEdge(float depth, float seconds);
  /// The band at each side of the screen that pans, as a part of the screen's width.
  static constexpr float kEdgeBand = 0.1f;
  /// World units a second at the very edge; slower further in.
  static constexpr float kEdgePanSpeed = 7;

  float MinimumCameraX() const { return minimum_CameraX; }
  float MaximumCameraX() const { return maximum_CameraX; }

  CB_REFLECT(CameraController) { (void)r; }

 private:
  Camera* myCamera = nullptr;
  /// The picture whose edges bound the panning: the room's background, or an open mini-game's.
  Ref<SceneObject> bgTransform;
  float minimum_CameraX = 0, maximum_CameraX = 0;
  Vec3 TouchStartingPosition, currentTouchPosition, CameraStartingPostion;
  bool onTouchMove = false;
};

}  // namespace cb
