#include "core/animation_script.h"

#include "platform/render/sprite_renderer.h"

namespace cb {

namespace {
bool CallIn(SceneObject& object, std::string_view typeName, std::string_view operation) {
  // A mini-game's template waits hidden beside its open clone: only the clone is meant.
  if (!object.ActiveSelf()) return false;
  for (const auto& c : object.Components())
    if (!c->IsDestroyed() && c->GetType().name == typeName) return c->CallMethod(operation);
  for (int i = 0; i < object.ChildCount(); ++i)
    if (CallIn(*object.GetChild(i), typeName, operation)) return true;
  return false;
}

void SetOrder(SceneObject* object, int order) {
  if (!object) return;
  if (auto* sprite = object->GetComponent<SpriteRenderer>()) sprite->sortingOrder = order;
}
}  // namespace

bool CallOnOwnerOfType(const SceneObject& from, std::string_view typeName,
                       std::string_view operation) {
  // The mini-game that holds the animated object is the one meant: the template it was cloned
  // from stays in the room, hidden, and may come first in the world.
  for (const SceneObject* above = from.Parent(); above; above = above->Parent())
    for (const auto& c : above->Components())
      if (!c->IsDestroyed() && c->GetType().name == typeName) return c->CallMethod(operation);
  for (Transform* root : World::Current().Roots())
    if (CallIn(root->Owner(), typeName, operation)) return true;
  return false;
}

void AnimationScript::RideEnd() {
  CallOnOwnerOfType(*Owner(), "RollercoasterScript", "RideComplete");
}

void AnimationScript::BalloonInflationComplete() {
  CallOnOwnerOfType(*Owner(), "BalloonInflationExperiment", "BalloonInflated");
}

void AnimationScript::ChangeSortingOrderToLowest() { SetOrders(8, 6, 7); }

void AnimationScript::ChangeSortingOrderToHighest() { SetOrders(11, 9, 10); }

void AnimationScript::SetOrders(int own, int child, int grandchild) {
  SetOrder(Owner(), own);
  SceneObject* first = Owner()->ChildCount() > 1 ? Owner()->GetChild(1) : nullptr;
  SetOrder(first, child);
  SetOrder(first && first->ChildCount() > 0 ? first->GetChild(0) : nullptr, grandchild);
}

}  // namespace cb
