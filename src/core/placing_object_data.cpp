/*
 * Prepares a drop area and answers which sorting a placed object gets. OnEnable gathers points and
 * refreshes the order, Start sets up the collider and optional loop source, and the getters store
 * their results in the fields.
 */
#include "core/placing_object_data.h"

namespace cb {

void PlacingObjectData::OnEnable() {
  if (isAutoGet) {
    // Cleared first so that enabling again does not list the children twice.
    arrayOfPoints.clear();
    for (int i = 0; i < Owner()->ChildCount(); ++i) arrayOfPoints.emplace_back(Owner()->GetChild(i));
  }
  if (!isManualMode) getSortingOrderToPlace();
}

void PlacingObjectData::Start() {
  myCollider2D = Owner()->GetComponent<Collider>();
  // A trigger never blocks physics and is found by overlap and ray queries.
  if (myCollider2D) myCollider2D->isTrigger = true;
  if (isLoopType) {
    myAudioSource = Owner()->AddComponent<AudioSource>();
    myAudioSource->playOnAwake = false;
    myAudioSource->loop = true;
    myAudioSource->volume = ClipVolume;
  }
}

int PlacingObjectData::getSortingOrderToPlace() {
  if (isManualMode) return sortingOrderOfPlacingObject;
  if (objectForReference_SP) sortingOrderOfPlacingObject = objectForReference_SP->sortingOrder + 1;
  // With a sprite at order 4 and a sprite mesh at 9, this later assignment wins and gives 10; with
  // neither, the stored order is returned.
  if (objectForReference_SMI) sortingOrderOfPlacingObject = objectForReference_SMI->sortingOrder + 1;
  return sortingOrderOfPlacingObject;
}

std::string PlacingObjectData::getSortingLayerNameToPlace() {
  if (isManualMode) return sortingLayerNameOfPlacingObject;
  if (objectForReference_SP) sortingLayerNameOfPlacingObject = objectForReference_SP->sortingLayerName;
  if (objectForReference_SMI) sortingLayerNameOfPlacingObject = objectForReference_SMI->sortingLayerName;
  return sortingLayerNameOfPlacingObject;
}

void PlacingObjectData::PlayObjectPlacedEvent(SceneObject* point) { OnObjectPlaced.Raise(point); }

void PlacingObjectData::StopLoopSound() {
  // Areas that are not of loop type get no source from Start.
  if (!myAudioSource) return;
  myAudioSource->Stop();
  myAudioSource->clip = {};
}

}  // namespace cb
