/*
 * Copies the points' world positions into the line's vertices, at start and in each LateUpdate,
 * until the component it is tied to is gone.
 */
#include "core/thread_renderer.h"

namespace cb {

void ThreadRenderer::Start() {
  lineRenderer = Owner()->GetComponent<LineRenderer>();
  // Fixed from here on: FollowPoints indexes the list up to this count, so the list must not
  // shrink later.
  numberOfPoints = static_cast<int>(arrayOfThreadPoints.size());
  if (lineRenderer) lineRenderer->SetPositionCount(numberOfPoints);
  FollowPoints();
}

void ThreadRenderer::LateUpdate() {
  // A thread whose attacher was destroyed goes too. (When a scene ends both go together.)
  if (isTied && !tiedTo) return World::Current().Destroy(Owner());
  FollowPoints();
}

void ThreadRenderer::FollowPoints() {
  if (!lineRenderer) return;
  // A missing point is skipped, so its vertex stays where it was last set.
  for (int i = 0; i < numberOfPoints; ++i)
    if (SceneObject* point = arrayOfThreadPoints[static_cast<std::size_t>(i)].Get())
      lineRenderer->SetPosition(i, point->transform.Position());
}

void MoveThreadsToLayer(const char* layer) {
  for (SceneObject* thread : World::Current().FindObjectsWithTag("Thread"))
    if (auto* line = thread->GetComponent<LineRenderer>()) line->sortingLayerName = layer;
}

}  // namespace cb
