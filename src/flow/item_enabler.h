#pragma once
// The item enabler: while a pop-up, the checklist or a mini-game is in front, every interactive
// object of the room is switched off, and switched back on afterwards. What was already off
// before the block stays off after the restore. Block and restore always come in pairs, and
// pairs nest: a block inside a block changes nothing, and the room comes back with the restore
// that ends the outermost block.

#include <vector>

#include "platform/scene/behaviour.h"

namespace cb {

class EnableDisableItems : public Behaviour {
 public:
  static inline EnableDisableItems* instance = nullptr;

  /// Objects whose 2D collider is switched.
  std::vector<Ref<SceneObject>> tapObject;
  /// Draggable objects whose isAllowToDrag is switched.
  std::vector<Ref<SceneObject>> dragObject;
  /// Characters whose isAllowToDrag is switched.
  std::vector<Ref<SceneObject>> characterObject;
  /// Objects switched on and off as a whole.
  std::vector<Ref<SceneObject>> buttons;
  /// Lockers whose locker behaviour is switched.
  std::vector<Ref<SceneObject>> lockers;
  /// Positions in each list that were already off when the block began.
  std::vector<int> tapObjectWhichAreFalse;
  std::vector<int> dragObjectWhichAreFalse;
  std::vector<int> characterObjectWhichAreFalse;
  std::vector<int> buttonsWhichAreFalse;
  std::vector<int> lockersObjectWhichAreDisabled;

  void Awake() override;
  /// The game follows one finger at a time.
  void Start() override;
  void OnDestroy() override;

  /// Blocks the room.
  void DisableInteractiveItems();
  /// Ends one block; the last one gives back exactly what was on before the first. A restore
  /// without a block switches everything on.
  void EnableInteractiveItems();
  /// Whether a block holds the room.
  bool IsBlocked() const { return blocks > 0; }

  CB_REFLECT(EnableDisableItems) {
    r.Field("tapObject", &EnableDisableItems::tapObject);
    r.Field("dragObject", &EnableDisableItems::dragObject);
    r.Field("characterObject", &EnableDisableItems::characterObject);
    r.Field("buttons", &EnableDisableItems::buttons);
    r.Field("lockers", &EnableDisableItems::lockers);
    r.Method("DisableInteractiveItems", &EnableDisableItems::DisableInteractiveItems);
    r.Method("EnableInteractiveItems", &EnableDisableItems::EnableInteractiveItems);
  }

 private:
  /// Whether the camera controller is left alone in this scene (the menus have no panning).
  static bool IsMenuScene();
  void SwitchOff();
  /// Switches back on what the block switched off, or everything.
  void SwitchBackOn(bool everything);
  /// The camera controller on the same object.
  void SetPanning(bool on);

  /// Blocks not yet ended.
  int blocks = 0;
};

/// The name the rest of the game knows the item enabler by.
using ItemEnabler = EnableDisableItems;

}  // namespace cb
