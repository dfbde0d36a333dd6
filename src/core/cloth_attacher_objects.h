#pragma once
// A clothing item: dropped on a character it dresses the character in the matching dress and
// goes back home, to the same place among its siblings. It can also be put into areas.

#include <string>
#include <vector>

#include "core/interactable.h"
#include "platform/render/sprite_renderer.h"

namespace cb {

class ClothAttacherObjects : public Interactable {
 public:
  /// The item's folded looks, one per dress index.
  std::vector<SpriteRef> arrayOfFoldedTextures;
  /// The matching unfolded looks, in the same order.
  std::vector<SpriteRef> arrayOfUnfoldedTextures;
  /// The dress index this item stands for.
  int currentIndexHolding = 0;
  /// Tag of the collider on a character that accepts this item.
  std::string targetObjectTag;
  /// The item is a pair of trousers (or a skirt): it changes the character's trousers, and
  /// currentIndexHolding counts among them.
  bool isTrousers = false;

  void Start() override;

  void InteractedWith() override;
  /// Settles on the nearest ground below in 0.5 s, then sorts by height.
  void GoToGround();
  /// Shows the unfolded look matching the sprite `dress` shows.
  void resetDressSprite(SceneObject* dress);
  void resetPantSprite();
  /// Shows the folded look of currentIndexHolding.
  void DressSprite();

  CB_REFLECT(ClothAttacherObjects) {
    Interactable::Reflect(r);
    r.Field("arrayOfFoldedTextures", &ClothAttacherObjects::arrayOfFoldedTextures);
    r.Field("arrayOfUnfoldedTextures", &ClothAttacherObjects::arrayOfUnfoldedTextures);
    r.Field("currentIndexHolding", &ClothAttacherObjects::currentIndexHolding);
    r.Field("targetObjectTag", &ClothAttacherObjects::targetObjectTag);
    r.Field("isTrousers", &ClothAttacherObjects::isTrousers);
    r.Method("GoToGround", &ClothAttacherObjects::GoToGround);
    r.Method("resetPantSprite", &ClothAttacherObjects::resetPantSprite);
    r.Method("DressSprite", &ClothAttacherObjects::DressSprite);
  }

 private:
  void GoHome();
  /// Step 1 of the drop: false when the circle found nothing that decides.
  bool ResolveAround();
  /// Step 2 of the drop: false when the ray found nothing that decides.
  bool ResolveBelow();
  void Dress(SceneObject& target);
  /// Onto a free point of an area: the move, then the area's shrink and clip. Found by the ray,
  /// no placed sound plays.
  void PlaceOnPoint(PlacingObjectData& area, SceneObject& point, bool byRay);
  void PlaceInArea(PlacingObjectData& area);
  /// Fits the box collider to the sprite shown now.
  void FitCollider();

  Ref<SpriteRenderer> mySpriteRenderer;
  /// Home: world position, parent and place among the parent's children at start.
  Vec3 previousPosition;
  Ref<SceneObject> parentObject;
  int childNum = 0;
};

}  // namespace cb
