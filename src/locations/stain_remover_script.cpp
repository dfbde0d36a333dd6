#include "locations/stain_remover_script.h"

#include "core/item_mover.h"
#include "locations/cleaning_tool.h"

namespace cb {

void StainRemoverScript::ShowIndicator() {
  CleaningTool::ShowHints(objectsToClean, true);
  CleaningTool::SetWiggling(*Owner(), false);
}

void StainRemoverScript::DonotShowIndicator() {
  CleaningTool::ShowHints(objectsToClean, false);
  if (CleaningTool::AnyDirtLeft(objectsToClean)) CleaningTool::SetWiggling(*Owner(), true);
}

bool StainRemoverScript::MayWipe() const {
  // Only the cloth in the child's hand wipes: one lying on a stain stays put while something
  // else is dragged.
  const SceneObject* dragged = ItemMover::selectedItem.Get();
  return dragged && GetTransform().IsChildOf(&dragged->transform);
}

Vec3 StainRemoverScript::RubbingPosition() const {
  return ItemMover::selectedItem->transform.Position();
}

}  // namespace cb
