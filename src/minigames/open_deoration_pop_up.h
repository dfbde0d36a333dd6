#pragma once
// The decoration entry of one locker in the locker room. Tapped in choose-a-locker mode, it opens
// the decoration pop-up for its locker: at once the first time, through the room's play pop-up
// once a locker has been decorated. It also draws the locker's decoration (door paint, two light
// slots, one ornament slot): from the store when the room starts, from the pop-up when a
// decoration is finished, and stores what it draws.
//
// The locker's layout: the object itself draws the inside, child 0 is the closed door and
// child 1 the open one. The closed door's children 0, 1 and 2 are light slot 1, light slot 2 and
// the ornament slot, one further on when the door's child 0 is a stain.

#include <vector>

#include "platform/content/assets.h"
#include "platform/scene/behaviour.h"

namespace cb {

class SpriteRenderer;

class OpenDeorationPopUp : public Behaviour {
 public:
  /// The decoration pop-up (named "LockerDecoration").
  Ref<SceneObject> decorationPopUp;
  /// The room's next button, hidden while the decoration is open.
  Ref<SceneObject> nextButton;
  /// This locker's index in the pop-up's list of lockers.
  int lockerNumber = 0;
  AudioClipRef tapSound;
  /// By light template index.
  std::vector<SpriteRef> lockerLightSprite;
  /// By ornament template index.
  std::vector<SpriteRef> lockerOrnamentSprite;
  /// The closed door, the open door and the inside, by paint index.
  std::vector<SpriteRef> closePaintSprite;
  std::vector<SpriteRef> openPaintSprite;
  std::vector<SpriteRef> insidePaintSprite;
  /// The closed door's child 0 is a stain, which moves the slots one child further.
  bool containsStain = false;

  /// Restores a stored decoration once the room's decoration task is done.
  void Start() override;
  void OnPointerDown() override;
  void OnPointerUp() override;

  /// The common opening steps: the pop-up is shown in front of the camera for this locker and
  /// the room falls silent.
  void OpenGame();
  /// Draws and stores a decoration: the lights (template indices) of slots 1 and 2, whether
  /// each slot shows one, the ornament (template index) and the paint (paint index).
  void UpdateLocker(int lightArea, int lightArea1, bool numAdd, bool numAdd1, int ornamentArea,
                    int paintNumber);

  CB_REFLECT(OpenDeorationPopUp) {
    r.Field("decorationPopUp", &OpenDeorationPopUp::decorationPopUp);
    r.Field("nextButton", &OpenDeorationPopUp::nextButton);
    r.Field("lockerNumber", &OpenDeorationPopUp::lockerNumber);
    r.Field("tapSound", &OpenDeorationPopUp::tapSound);
    r.Field("lockerLightSprite", &OpenDeorationPopUp::lockerLightSprite);
    r.Field("lockerOrnamentSprite", &OpenDeorationPopUp::lockerOrnamentSprite);
    r.Field("closePaintSprite", &OpenDeorationPopUp::closePaintSprite);
    r.Field("openPaintSprite", &OpenDeorationPopUp::openPaintSprite);
    r.Field("insidePaintSprite", &OpenDeorationPopUp::insidePaintSprite);
    r.Field("containsStain", &OpenDeorationPopUp::containsStain);
    r.Method("OpenGame", &OpenDeorationPopUp::OpenGame);
  }

 private:
  /// The closed door's child that is slot `slot` (0, 1: lights, 2: the ornament), or null.
  SceneObject* Slot(int slot) const;
  /// Shows sprite `index` of `sprites` on `renderer`; an index a damaged store made up leaves
  /// it as it is.
  void Draw(SpriteRenderer* renderer, const std::vector<SpriteRef>& sprites, int index,
            const char* what) const;
};

}  // namespace cb
