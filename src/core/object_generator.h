#pragma once
// A dispenser that hands out one prepared object per tap (cups from a machine, crayons from a
// box), at its instantiation point or straight into the child's finger. Which object comes next
// is saved with the location.

#include <vector>

#include "platform/content/assets.h"
#include "platform/scene/behaviour.h"

namespace cb {

class ObjectGenerator : public Behaviour {
 public:
  /// The prepared objects, each an interactable.
  std::vector<Ref<SceneObject>> arrayOfObjectsHolding;
  bool isObjectToHideAutoAtStart = false;
  /// The next object to hand out; the saved value.
  int currentIndexToActive = 0;
  Ref<SceneObject> instantiationPoint;
  /// After the last object, start again from the first.
  bool isGenerateInfinite = true;
  /// A handed-out object is dragged at once under the finger.
  bool isObjectPickWhenClick = false;
  AudioClipRef tappingSound;

  void Start() override;
  void OnPointerDown() override;
  void OnPointerUp() override;

  /// The tap: hands out the next object.
  void OnMouseDown();

  CB_REFLECT(ObjectGenerator) {
    r.Field("arrayOfObjectsHolding", &ObjectGenerator::arrayOfObjectsHolding);
    r.Field("isObjectToHideAutoAtStart", &ObjectGenerator::isObjectToHideAutoAtStart);
    r.Field("currentIndexToActive", &ObjectGenerator::currentIndexToActive);
    r.Field("instantiationPoint", &ObjectGenerator::instantiationPoint);
    r.Field("isGenerateInfinite", &ObjectGenerator::isGenerateInfinite);
    r.Field("isObjectPickWhenClick", &ObjectGenerator::isObjectPickWhenClick);
    r.Field("tappingSound", &ObjectGenerator::tappingSound);
    r.Method("OnMouseDown", &ObjectGenerator::OnMouseDown);
  }

 private:
  /// A finite generator that has run out keeps handing out its second child.
  void HandOutSecondChild();
  void HandOut(SceneObject& object);
};

}  // namespace cb
