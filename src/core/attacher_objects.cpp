#include "core/attacher_objects.h"

#include "core/placing_object_data.h"
#include "platform/base/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/tween.h"

namespace cb {

namespace {
constexpr const char* kDefaultLayer = "Default_Layer";
}

// Each enabling used to make a new thread; one thread per attacher is kept and shown or hidden
// with it instead, so a locker or bar that hides and shows the attacher leaves no extra threads.
void AttacherObjects::OnEnable() {
  if (!threadUsing) return MakeThread();
  threadUsing->Owner()->SetActive(true);
}

void AttacherObjects::OnDisable() {
  if (threadUsing) threadUsing->Owner()->SetActive(false);
}

void AttacherObjects::MakeThread() {
  if (!ThreadPrefab) return;
  SceneObject* thread = World::Current().Instantiate(*ThreadPrefab);
  thread->SetActive(true);
  threadUsing = thread->GetComponent<ThreadRenderer>();
  if (!threadUsing) return;
  threadUsing->TieTo(this);
  if (auto* line = thread->GetComponent<LineRenderer>()) {
    Color c = threadColor;
    c.a = 1;
    line->SetColors(c, c);
    line->SetWidth(threadWidth);
  }
  std::vector<Ref<SceneObject>>& points = threadUsing->arrayOfThreadPoints;
  if (points.empty()) return;
  if (points.front() && startingStaticPoint)
    points.front()->transform.SetPosition(startingStaticPoint->transform.Position());
  endPoint = points.back();
}

void AttacherObjects::Start() {
  Interactable::Start();
  initialPosition = Owner()->transform.LocalPosition();
}

void AttacherObjects::LateUpdate() {
  if (!endPoint || !endingMovingPoint) return;
  endPoint->transform.SetPosition(endingMovingPoint->transform.Position());
  // The thread may come before this object in the frame's late calls.
  if (threadUsing) threadUsing->FollowPoints();
}

void AttacherObjects::InteractedWith() {
  // Dropped close enough to an area it may join: settle there, or fly to its nearest free point.
  auto* sprite = Owner()->GetComponent<SpriteRenderer>();
  float radius = (sprite ? sprite->WorldBounds().Size().x : 0) * 0.25f;
  for (Collider* c : CollidersAround(Owner()->transform.Position(), radius)) {
    auto* area = c->Owner()->GetComponent<PlacingObjectData>();
    if (!area) continue;
    for (std::size_t e = 0; e < arrayOfAreasToCollideWith.size(); ++e) {
      if (arrayOfAreasToCollideWith[e].Get() != c) continue;
      Log("Object is dragged inside an area");
      int p = area->arrayOfPoints.empty()
                  ? -1
                  : FindNearestAvailableChildPointInArea(static_cast<int>(e));
      if (!area->arrayOfPoints.empty() && p < 0) continue;
      PlayARandomPlaceOrItemSound(area->arrayOfObjectPlacedSounds, area->isLoopType,
                                  area->myAudioSource.Get());
      if (p < 0)
        SettleUnder(*area, *area->Owner());
      else
        FlyOntoPoint(*area, *area->arrayOfPoints[static_cast<std::size_t>(p)], false);
      return;
    }
  }
  // Nowhere to go: back where it came from.
  ResetAttacherObject();
}

void AttacherObjects::ResetAttacherObject() {
  ChangeMySortingOrderAccordingToPlace(initSortingOrder, kDefaultLayer);
  Owner()->transform.SetParent(initParent ? &initParent->transform : nullptr, true);
  Owner()->transform.SetLocalScale(originalScale);
  Owner()->transform.SetLocalRotation(originalRotation);
  Tweens::LocalMove(Owner()->transform, initialPosition, 0.25f).OnComplete([] {
    MoveThreadsToLayer(kDefaultLayer);
  });
}

}  // namespace cb
