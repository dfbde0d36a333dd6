#pragma once
// The drag controller of a location: picks up the topmost draggable object under the finger,
// carries it with the finger on the drag layer, scales it by its height on the screen, lets held
// tools show their guides, and on release hands the object to its drop resolution.

#include <vector>

#include "platform/render/camera.h"
#include "platform/scene/behaviour.h"

namespace cb {

class Interactable;

class ItemMover : public Behaviour {
 public:
  static inline ItemMover* instance = nullptr;
  /// The object being dragged; other parts clear it to end a drag early (the release then
  /// runs no drop resolution).
  static inline Ref<SceneObject> selectedItem;
  /// World position of the last object picked up, when it was picked up.
  static inline Vec3 previousPosition;

  /// Layers searched for pick-up (names of physics layers).
  std::vector<std::string> interactableLayer{"InteractableObject"};
  bool stop = false;
  float BottomYLimit = -2;
  float minScaling = 0.4f;
  float maxScaling = 1;
  float TopYLimit = 0;
  std::vector<Ref<SceneObject>> clampingItems;
  std::vector<float> minX, maxX, minY, maxY;

  void Awake() override;
  void Start() override;
  /// While an object is carried to the screen's edge, the camera pans and the object stays
  /// under the finger.
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnTouchBegin(Vec3 screenPosition);
  void OnTouchMoved();
  void OnTouchEnded();
  /// Lets go of the object being dragged, if any, as a release would, and lands it at once:
  /// the scene is about to be saved.
  static void SettleHeldItem();
  /// Scales `item` by its height in the world, as a drag does.
  void ChangeMyScaleAccordingToWorld(SceneObject* item);

  CB_REFLECT(ItemMover) {
    r.Field("interactableLayer", &ItemMover::interactableLayer);
    r.Field("stop", &ItemMover::stop);
    r.Field("BottomYLimit", &ItemMover::BottomYLimit);
    r.Field("minScaling", &ItemMover::minScaling);
    r.Field("maxScaling", &ItemMover::maxScaling);
    r.Field("TopYLimit", &ItemMover::TopYLimit);
    r.Field("clampingItems", &ItemMover::clampingItems);
    r.Field("minX", &ItemMover::minX);
    r.Field("maxX", &ItemMover::maxX);
    r.Field("minY", &ItemMover::minY);
    r.Field("maxY", &ItemMover::maxY);
  }

 private:
  /// The camera's world point for a screen position, z 0.
  Vec3 WorldPoint(Vec2 screen) const;
  /// Calls the pick-up or release operation of the tool behaviour that the dragged object's
  /// tag names (cleaning tools, sandbox tools, chalk and duster).
  static void CallToolIndicator(SceneObject& item, bool pickUp);
  static void SetAreaCollidersEnabled(SceneObject& item, bool enabled);
  /// The release's drop, a moment later, of `released` (what the finger held as it lifted).
  Routine FinishDrop(Ref<SceneObject> released);
  /// The end of a drag: the drop resolution, and the touch locks released.
  void Drop();

  /// A carried object pans the room once the finger has rested this long in an edge band.
  static constexpr float kEdgeRestSeconds = 0.4f;
  /// Seconds the finger has rested in an edge band while carrying.
  float restingAtEdge = 0;
  Camera* myCamera = nullptr;
  float screenMaxHeight = 0;
  Vec3 location, offset, curScreenPoint, curPosition;
};

}  // namespace cb
