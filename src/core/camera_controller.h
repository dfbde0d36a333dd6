#pragma once
// Sideways panning of a location's camera by swiping on empty parts of the scene, within the
// background's edges. Anything that handles a touch itself blocks panning with `stop`.

#include "platform/behaviour.h"
#include "platform/camera.h"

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
  void OnTouchBegin(Vec3 screenPosition);
  void OnTouchMoved();
  void OnTouchEnded();

  float MinimumCameraX() const { return minimum_CameraX; }
  float MaximumCameraX() const { return maximum_CameraX; }

  CB_REFLECT(CameraController) { (void)r; }

 private:
  Camera* myCamera = nullptr;
  Ref<SceneObject> bgTransform;
  float minimum_CameraX = 0, maximum_CameraX = 0;
  Vec3 TouchStartingPosition, currentTouchPosition, CameraStartingPostion;
  bool onTouchMove = false;
};

}  // namespace cb
