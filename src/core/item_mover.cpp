#include "core/item_mover.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/camera_controller.h"
#include "core/character_bar_controller.h"
#include "core/interactable.h"
#include "core/main_script.h"
#include "core/placing_object_data.h"
#include "core/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/time.h"

namespace cb {

namespace {
constexpr float kFinishDelay = 0.05f;

struct ToolIndicator {
  std::string_view tag, behaviour, pickUp, release;
};
// Tools that show a guide while they are held, by tag: the behaviour on the tool and its calls.
constexpr std::array<ToolIndicator, 8> kToolIndicators = {{
    {"broom", "CleaningIndicatorScript", "ShowIndicator", "DonotShowIndicator"},
    {"webRemover", "CleaningIndicatorScript", "ShowIndicator", "DonotShowIndicator"},
    {"cloth", "StainRemoverScript", "ShowIndicator", "DonotShowIndicator"},
    {"garbage", "CleaningHandler", "ShowIndicator", "DonotShowIndicator"},
    {"shovel", "ShovelIndicatorScript", "ShowIndicator", "DonotShowIndicator"},
    {"bucket", "WaterPailHandler", "ShowIndicator", "DonotShowIndicator"},
    {"Chalk", "BlackBoardScript", "DrawWithChalk", "DonotDrawWithChalk"},
    {"duster", "BlackBoardScript", "DrawWithChalk", "DonotDrawWithChalk"},
}};
}  // namespace

void ItemMover::Awake() { instance = this; }

void ItemMover::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ItemMover::Start() {
  myCamera = Camera::Main();
  screenMaxHeight = MainScript::maxHeightFromCenter;
}

void ItemMover::Update() {
  const bool carrying = selectedItem && Input::GetMouseButton(0) && CameraController::instance;
  const float depth = carrying ? CameraController::EdgeDepth(Input::MousePosition()) : 0;
  // A finger passing through the band on its way does not pan; one that rests there does.
  restingAtEdge = depth != 0 ? restingAtEdge + Time::DeltaTime() : 0;
  if (restingAtEdge < kEdgeRestSeconds) return;
  if (CameraController::instance->PanTowardsEdge(depth, Time::DeltaTime())) OnTouchMoved();
}

void ItemMover::OnEnable() {
  MainScript::OnMouseDown.Add(this, &ItemMover::OnTouchBegin);
  MainScript::OnMouseMoved.Add(this, &ItemMover::OnTouchMoved);
  MainScript::OnMouseEnded.Add(this, &ItemMover::OnTouchEnded);
}

void ItemMover::OnDisable() {
  MainScript::OnMouseDown.Remove(this, &ItemMover::OnTouchBegin);
  MainScript::OnMouseMoved.Remove(this, &ItemMover::OnTouchMoved);
  MainScript::OnMouseEnded.Remove(this, &ItemMover::OnTouchEnded);
}

Vec3 ItemMover::WorldPoint(Vec2 screen) const {
  Vec3 p = myCamera ? myCamera->ScreenToWorldPoint(screen) : Vec3{screen.x, screen.y, 0};
  return {p.x, p.y, 0};
}

void ItemMover::CallToolIndicator(SceneObject& item, bool pickUp) {
  for (const ToolIndicator& tool : kToolIndicators) {
    if (item.tag != tool.tag) continue;
    for (const auto& c : item.Components())
      if (c->GetType().name == tool.behaviour) c->CallMethod(pickUp ? tool.pickUp : tool.release);
  }
}

void ItemMover::SetAreaCollidersEnabled(SceneObject& item, bool enabled) {
  for (PlacingObjectData* area : item.GetComponentsInChildren<PlacingObjectData>(true))
    for (Collider* c : area->Owner()->GetComponents<Collider>()) c->SetEnabled(enabled);
}

void ItemMover::OnTouchBegin(Vec3 screenPosition) {
  // Where the finger went down, even while dragging is stopped.
  location = WorldPoint(screenPosition.xy());
  if (stop) return;
  // The draggable object drawn on top; the first found wins a tie.
  unsigned mask = 0;
  for (const auto& name : interactableLayer) mask |= Layers::GetMask(name);
  PhysicsWorld* physics = PhysicsWorld::Of(World::Current());
  if (!physics) return;
  Interactable* picked = nullptr;
  int best = -100;
  for (Collider* c : physics->OverlapCircleAll(location.xy(), 0.1f, mask)) {
    auto* candidate = c->Owner()->GetComponent<Interactable>();
    if (!candidate || !candidate->isAllowToDrag) continue;
    int order = candidate->GetHighestSortingOrder();
    if (order > best) {
      best = order;
      picked = candidate;
    }
  }
  if (!picked) return;
  SceneObject& item = *picked->Owner();
  if (picked->tappingSound.IsSet() && SoundManager::instance)
    SoundManager::instance->PlayEffect(picked->tappingSound);
  // Nothing else moves while this object is dragged: not the camera, not a second object.
  CameraController::stop = true;
  stop = true;
  selectedItem = &item;
  // Out of its parent: a point it sat on is free at once.
  item.transform.SetParent(nullptr, true);
  item.transform.SetLocalRotation(picked->originalRotation);
  previousPosition = item.transform.Position();
  picked->OnTouchDown.Raise();
  // Drawn above everything while it is carried.
  for (auto* r : item.GetComponentsInChildren<SpriteRenderer>()) r->sortingLayerName = "Drag_Layer";
  for (auto* r : item.GetComponentsInChildren<SpriteMeshRenderer>())
    r->sortingLayerName = "Drag_Layer";
  // Held at the same spot under the finger, not snapped to its centre.
  offset = item.transform.Position() - WorldPoint(Input::MousePosition());
  // An object never lands in its own areas (a character's hands).
  SetAreaCollidersEnabled(item, false);
  // A lifted object that may change its pose goes back to its resting one.
  if (picked->isAllowToChangeAnimation)
    if (auto* animator = item.GetComponent<Animator>())
      animator->Play(animator->DefaultStateName());
  picked->StopLoopSound();
  // What it was last used on stops playing and may change its pose again.
  if (SceneObject* last = picked->lastInteractedWithObject.Get()) {
    if (auto* animator = last->GetComponent<Animator>()) {
      animator->Play(animator->DefaultStateName());
      if (auto* other = last->GetComponent<Interactable>()) other->isAllowToChangeAnimation = true;
      if (auto* area = last->GetComponent<PlacingObjectData>()) area->StopLoopSound();
      picked->lastInteractedWithObject = nullptr;
    }
  }
  CallToolIndicator(item, true);
}

void ItemMover::OnTouchMoved() {
  SceneObject* item = selectedItem.Get();
  if (!item) return;
  Vec2 pointer = Input::MousePosition();
  curScreenPoint = {pointer.x, pointer.y, 0};
  curPosition = WorldPoint(pointer) + offset;
  float cameraY = myCamera ? myCamera->Owner()->transform.Position().y : 0;
  curPosition.y = mathf::Clamp(curPosition.y, cameraY - screenMaxHeight, cameraY + screenMaxHeight);
  curPosition.z = item->transform.Position().z;
  item->transform.SetPosition(curPosition);
  ChangeMyScaleAccordingToWorld(item);
  // The bar makes room for a character dragged over it.
  if (item->tag == "Character" && CharacterBarController::instance) {
    CharacterBarController::instance->onTouchMove = true;
    CharacterBarController::instance->OnTouchMoved();
  }
}

void ItemMover::ChangeMyScaleAccordingToWorld(SceneObject* item) {
  if (!item) return;
  float y = item->transform.Position().y;
  float t = mathf::Clamp01((TopYLimit + y - TopYLimit) / BottomYLimit);
  float s = minScaling + (maxScaling - minScaling) * t;
  item->transform.SetLocalScale({s, s, s});
}

void ItemMover::OnTouchEnded() {
  if (SceneObject* item = selectedItem.Get()) CallToolIndicator(*item, false);
  StartRoutine(FinishDrop(selectedItem));
}

Routine ItemMover::FinishDrop(Ref<SceneObject> released) {
  // Real seconds: a pop-up that pauses the game as the finger lifts must not hold the drop.
  co_await WaitRealSeconds(kFinishDelay);
  // A thing picked up since (the finger lifted from nothing and went down on it at once) is
  // being dragged: its own release finishes it.
  if (selectedItem && selectedItem != released) co_return;
  Drop();
}

void ItemMover::SettleHeldItem() {
  // Only the scene's drag controller holds an object.
  SceneObject* item = selectedItem.Get();
  if (!item || !instance) return;
  CallToolIndicator(*item, false);
  instance->Drop();
  World::Current().Tweens().Finish(item);
}

void ItemMover::Drop() {
  if (SceneObject* item = selectedItem.Get()) {
    auto* interactable = item->GetComponent<Interactable>();
    selectedItem = nullptr;
    if (interactable) {
      interactable->OnTouchEnded.Raise();
      interactable->InteractedWith();
    }
    SetAreaCollidersEnabled(*item, true);
  }
  CameraController::stop = false;
  stop = false;
}

}  // namespace cb
