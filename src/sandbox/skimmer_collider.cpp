#include "sandbox/skimmer_collider.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/interactable.h"
#include "core/item_mover.h"
#include "core/sound_manager.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/tween.h"
#include "platform/storage/key_value_store.h"

namespace cb {

namespace {

constexpr float kCaughtScale = 0.5f;
// Where the skimmer holds its net over the can, and how far the can's inside dips.
constexpr float kBesideCanX = 0.5f;
constexpr float kBesideCanY = -0.5f;
constexpr float kInsideDip = 1;
constexpr int kInsideSortingOrder = 3;
// How far below its net the skimmer leaves once the pool is clear.
constexpr float kLeavingDrop = 10;
constexpr float kRestAfterEmptying = 1;

void MoveRenderersTo(SceneObject& object, const char* layer, const int* order = nullptr) {
  for (SpriteRenderer* renderer : object.GetComponentsInChildren<SpriteRenderer>(true)) {
    renderer->sortingLayerName = layer;
    if (order) renderer->sortingOrder = *order;
  }
}

}  // namespace

SceneObject* SkimmerCollider::Skimmer() const { return Owner()->Parent(); }

SceneObject* SkimmerCollider::Net() const {
  SceneObject* skimmer = Skimmer();
  return skimmer && skimmer->ChildCount() > 0 ? skimmer->GetChild(0) : nullptr;
}

void SkimmerCollider::OnTriggerEnter(Collider* other) {
  if (!other || !Net()) return;
  SceneObject& touched = *other->Owner();
  if (touched.tag == "trash") Catch(touched);
  // An empty net has nothing to give the can; a net being emptied is emptied once.
  else if (touched.tag == "Trash" && Net()->ChildCount() > 0 && !emptying)
    EmptyInto(touched);
}

void SkimmerCollider::Catch(SceneObject& trash) {
  SceneObject* net = Net();
  trash.transform.SetParent(&net->transform);
  trash.transform.SetPosition(net->transform.Position());
  trash.transform.SetLocalScale({kCaughtScale, kCaughtScale, 1});
  // Caught once: the piece meets nothing more.
  if (auto* collider = trash.GetComponent<Collider>()) collider->SetEnabled(false);
  SoundManager::Play(skimmerSound);
  // Drawn with the skimmer, which is carried on the drag layer.
  MoveRenderersTo(trash, "Drag_Layer");
}

void SkimmerCollider::SetSkimmerDraggable(bool draggable) {
  if (SceneObject* skimmer = Skimmer())
    if (auto* interactable = skimmer->GetComponent<Interactable>())
      interactable->RestoreAllowToDrag(draggable);
}

void SkimmerCollider::EmptyInto(SceneObject& can) {
  // The skimmer leaves the child's hand and holds its net over the can.
  emptying = true;
  ItemMover::selectedItem = nullptr;
  SetSkimmerDraggable(false);
  const Vec3 canAt = can.transform.Position();
  Transform& skimmer = Skimmer()->transform;
  Ref<SceneObject> canRef(&can);
  Tweens::Move(skimmer, {canAt.x + kBesideCanX, canAt.y + kBesideCanY, 0}, GameManager::gameSpeed)
      .Then([this, canRef]() -> Tween {
        if (!canRef || canRef->ChildCount() == 0) return Tweens::Wait(*Owner(), 0);
        // The net's pieces drop into the can's inside, which dips under their weight.
        SceneObject* inside = canRef->GetChild(0);
        SceneObject* net = Net();
        while (net && net->ChildCount() > 0) {
          SceneObject* piece = net->GetChild(0);
          piece->transform.SetParent(&inside->transform);
          piece->transform.SetPosition(inside->transform.Position());
          tempObject.emplace_back(piece);
        }
        // Counted as they land: a piece caught on the way to the can counts too.
        garbageCount += static_cast<int>(tempObject.size());
        MoveRenderersTo(*inside, "Default_Layer", &kInsideSortingOrder);
        Transform& t = inside->transform;
        return Tweens::LocalMoveY(t, t.LocalPosition().y - kInsideDip, GameManager::gameSpeed);
      })
      .Then([this, canRef]() -> Tween {
        for (const auto& piece : tempObject)
          if (piece) piece->SetActive(false);
        tempObject.clear();
        SoundManager::Play(trashSound);
        if (!canRef || canRef->ChildCount() == 0) return Tweens::Wait(*Owner(), 0);
        Transform& t = canRef->GetChild(0)->transform;
        return Tweens::LocalMoveY(t, t.LocalPosition().y + kInsideDip, GameManager::gameSpeed);
      })
      // A second's rest, part of the emptying: a room saved during it is saved emptied.
      .Then([this] { return Tweens::Wait(*Owner(), kRestAfterEmptying); })
      .OnComplete([this] { Proceed(); });
}

void SkimmerCollider::Proceed() {
  SceneObject* skimmer = Skimmer();
  if (!skimmer) return;
  // Trash emptied on an earlier visit counts too: the restored pool shows it gone.
  const auto emptiedBefore = std::count_if(garbage.begin(), garbage.end(), [](const auto& piece) {
    return piece && !piece->ActiveSelf();
  });
  garbageCount = std::max(garbageCount, static_cast<int>(emptiedBefore));
  if (garbageCount < totalGarbage) {
    emptying = false;
    SetSkimmerDraggable(true);
    if (auto* interactable = skimmer->GetComponent<Interactable>()) interactable->InteractedWith();
    return;
  }
  // The pool is clear: the skimmer goes down out of sight and the chore is done.
  const Vec3 at = skimmer->transform.Position();
  Tweens::Move(skimmer->transform, {at.x, Owner()->transform.Position().y - kLeavingDrop, 0},
               GameManager::gameSpeed)
      .OnComplete([this] {
        emptying = false;
        SetSkimmerDraggable(true);
        if (completePS) {
          if (Camera* camera = Camera::Main()) {
            const Vec3 c = camera->Owner()->transform.Position();
            completePS->GetTransform().SetPosition({c.x, c.y, 0});
          }
          completePS->Play();
        }
        SoundManager::Play(completeSound);
        KeyValueStore::Current().SetInt(Owner()->name, 1);
      });
}

}  // namespace cb
