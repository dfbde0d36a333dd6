#pragma once
// The drawn thread of an attacher: one line vertex per point, following the points every frame.

#include <vector>

#include "platform/render/line_renderer.h"
#include "platform/scene/behaviour.h"

namespace cb {

class ThreadRenderer : public Behaviour {
 public:
  /// The points of the thread, in order.
  std::vector<Ref<SceneObject>> arrayOfThreadPoints;

  void Start() override;
  void LateUpdate() override;

  LineRenderer* Line() const { return lineRenderer.Get(); }
  /// Sets each vertex to the world position of its point.
  void FollowPoints();
  /// The thread belongs to `holder` and goes when it goes.
  void TieTo(Component* holder) {
    tiedTo = holder;
    isTied = true;
  }

  CB_REFLECT(ThreadRenderer) {
    r.Field("arrayOfThreadPoints", &ThreadRenderer::arrayOfThreadPoints);
  }

 private:
  Ref<LineRenderer> lineRenderer;
  int numberOfPoints = 0;
  Ref<Component> tiedTo;
  bool isTied = false;
};

/// Moves the line of every object tagged "Thread" to `layer`.
void MoveThreadsToLayer(const char* layer);

}  // namespace cb
