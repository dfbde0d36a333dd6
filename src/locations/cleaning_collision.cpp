/*
 * Answers WipingTool's questions from the parent object, which carries the indicator behaviour
 * with its dirt list and selected flag.
 */
#include "locations/cleaning_collision.h"

#include "core/item_mover.h"
#include "locations/cleaning_indicator_script.h"

namespace cb {

CleaningIndicatorScript* CleaningCollision::Indicator() const {
  SceneObject* tool = Owner()->Parent();
  return tool ? tool->GetComponent<CleaningIndicatorScript>() : nullptr;
}

// Something must be in hand and this tool selected; the two are not compared with each other.
bool CleaningCollision::MayWipe() const {
  const CleaningIndicatorScript* tool = Indicator();
  return ItemMover::selectedItem && tool && tool->toolSelected;
}

Vec3 CleaningCollision::RubbingPosition() const { return Owner()->Parent()->transform.Position(); }

bool CleaningCollision::StopsSoundOnLeaving() const {
  const CleaningIndicatorScript* tool = Indicator();
  return tool && tool->toolSelected;
}

// Needs a parent with the indicator behaviour, which a true MayWipe guarantees.
std::vector<Ref<SceneObject>>& CleaningCollision::Dirt() { return Indicator()->objectsToClean; }

SceneObject& CleaningCollision::Tool() { return *Owner()->Parent(); }

}  // namespace cb
