#pragma once
// An object tied by a drawn thread to a fixed point (a balloon on a string, a yo-yo): the thread
// follows it while it is dragged, and it snaps into its areas or springs back home.

#include "core/interactable.h"
#include "core/thread_renderer.h"

namespace cb {

class AttacherObjects : public Interactable {
 public:
  /// The fixed end of the thread.
  Ref<SceneObject> startingStaticPoint;
  /// The point on the object where the thread ends.
  Ref<SceneObject> endingMovingPoint;
  /// The thread to create: it carries a ThreadRenderer and a line renderer.
  Ref<SceneObject> ThreadPrefab;
  Color threadColor = Color::White();
  /// World units: start and end width of the line.
  float threadWidth = 0.05f;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  /// After tweens have moved the object, so the thread's end never lags behind it.
  void LateUpdate() override;

  void InteractedWith() override;
  /// Sends the attacher home in 0.25 s; its thread goes back to "Default_Layer" on arrival.
  void ResetAttacherObject();

  CB_REFLECT(AttacherObjects) {
    Interactable::Reflect(r);
    r.Field("startingStaticPoint", &AttacherObjects::startingStaticPoint);
    r.Field("endingMovingPoint", &AttacherObjects::endingMovingPoint);
    r.Field("ThreadPrefab", &AttacherObjects::ThreadPrefab);
    r.Field("threadColor", &AttacherObjects::threadColor);
    r.Field("threadWidth", &AttacherObjects::threadWidth);
    r.Method("ResetAttacherObject", &AttacherObjects::ResetAttacherObject);
  }

 private:
  void MakeThread();

  Ref<ThreadRenderer> threadUsing;
  /// The thread's last point.
  Ref<SceneObject> endPoint;
  /// Local position at start (home).
  Vec3 initialPosition;
};

}  // namespace cb
