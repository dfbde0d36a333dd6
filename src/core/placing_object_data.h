#pragma once
// A placement area: a trigger collider into which draggable objects may be dropped (a shelf, a
// seat, a hook, a hand). With points, one object sits on each point (a point is taken while it
// has a child); without, objects become its children where they fall. The area decides the
// sorting of what is placed in it, the placed sound and animations, and tells listeners when an
// object has arrived at a point.

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/base/event.h"
#include "platform/content/assets.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/behaviour.h"

namespace cb {

class PlacingObjectData : public Behaviour {
 public:
  bool isTouchedObjectReset = false;
  bool isToUseWorldSpace = false;
  bool isManualMode = false;
  Ref<SpriteRenderer> objectForReference_SP;
  Ref<SpriteMeshRenderer> objectForReference_SMI;
  int sortingOrderOfPlacingObject = 0;
  std::string sortingLayerNameOfPlacingObject;
  bool isAutoGet = false;
  std::vector<Ref<SceneObject>> arrayOfPoints;
  AnimationRef clipToPlay;
  std::vector<AudioClipRef> arrayOfObjectPlacedSounds;
  bool isLoopType = false;
  float ClipVolume = 0.5f;
  Ref<AudioSource> myAudioSource;
  Ref<Collider> myCollider2D;
  /// Raised when a placed object has finished moving onto a point; carries the point.
  Event<SceneObject*> OnObjectPlaced;

  void OnEnable() override;
  void Start() override;

  /// The lowest sorting order for objects placed here: as configured in manual mode, else just
  /// above the reference renderer (the sprite-mesh one when both are set), read anew each time.
  int getSortingOrderToPlace();
  std::string getSortingLayerNameToPlace();
  void PlayObjectPlacedEvent(SceneObject* point);
  /// Stops the area's own loop, if it has a source.
  void StopLoopSound();

  CB_REFLECT(PlacingObjectData) {
    r.Field("isTouchedObjectReset", &PlacingObjectData::isTouchedObjectReset);
    r.Field("isToUseWorldSpace", &PlacingObjectData::isToUseWorldSpace);
    r.Field("isManualMode", &PlacingObjectData::isManualMode);
    r.Field("objectForReference_SP", &PlacingObjectData::objectForReference_SP);
    r.Field("objectForReference_SMI", &PlacingObjectData::objectForReference_SMI);
    r.Field("sortingOrderOfPlacingObject", &PlacingObjectData::sortingOrderOfPlacingObject);
    r.Field("sortingLayerNameOfPlacingObject", &PlacingObjectData::sortingLayerNameOfPlacingObject);
    r.Field("isAutoGet", &PlacingObjectData::isAutoGet);
    r.Field("arrayOfPoints", &PlacingObjectData::arrayOfPoints);
    r.Field("clipToPlay", &PlacingObjectData::clipToPlay);
    r.Field("arrayOfObjectPlacedSounds", &PlacingObjectData::arrayOfObjectPlacedSounds);
    r.Field("isLoopType", &PlacingObjectData::isLoopType);
    r.Field("ClipVolume", &PlacingObjectData::ClipVolume);
    r.Field("myAudioSource", &PlacingObjectData::myAudioSource);
    r.Field("myCollider2D", &PlacingObjectData::myCollider2D);
    r.Method("StopLoopSound", &PlacingObjectData::StopLoopSound);
  }
};

/// A marker on areas; it has no behaviour.
class PlacingObjectDataEventHandler : public Behaviour {
 public:
  CB_REFLECT(PlacingObjectDataEventHandler) { (void)r; }
};

}  // namespace cb
