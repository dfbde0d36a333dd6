#pragma once
// The pool skimmer's net, a trigger on a child of the skimmer (an ordinary draggable object
// whose child 0 is the net). Floating trash it meets rides in the net and collides no more;
// carried into the can, the net is emptied into the can's inside (its child 0). When all the
// pool's trash is in the can, the skimmer leaves downwards, the completion effect plays and
// the chore's key (this object's name) is stored.

#include <vector>

#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/behaviour.h"

namespace cb {

class SkimmerCollider : public Behaviour {
 public:
  /// Trash pieces in the pool.
  int totalGarbage = 0;
  /// The pool's trash, as the scene lists it.
  std::vector<Ref<SceneObject>> garbage;
  AudioClipRef skimmerSound;
  AudioClipRef trashSound;
  AudioClipRef completeSound;
  Ref<ParticleEffect> completePS;

  void OnTriggerEnter(Collider* other) override;
  /// After an emptying: the skimmer settles where it stands, or leaves when the pool is clear.
  void Proceed();

  /// Pieces emptied into the can so far on this visit.
  int GarbageCount() const { return garbageCount; }

  CB_REFLECT(SkimmerCollider) {
    r.Field("totalGarbage", &SkimmerCollider::totalGarbage);
    r.Field("garbage", &SkimmerCollider::garbage);
    r.Field("skimmerSound", &SkimmerCollider::skimmerSound);
    r.Field("trashSound", &SkimmerCollider::trashSound);
    r.Field("completeSound", &SkimmerCollider::completeSound);
    r.Field("completePS", &SkimmerCollider::completePS);
    r.Method("Proceed", &SkimmerCollider::Proceed);
  }

 private:
  SceneObject* Skimmer() const;
  SceneObject* Net() const;
  void Catch(SceneObject& trash);
  void EmptyInto(SceneObject& can);
  void SetSkimmerDraggable(bool draggable);

  /// Pieces being emptied into the can.
  std::vector<Ref<SceneObject>> tempObject;
  int garbageCount = 0;
  /// From touching the can until the skimmer settles or leaves.
  bool emptying = false;
};

}  // namespace cb
