#pragma once
// Clouds that drift across the sky: a new one from a random template every few seconds, each
// moving straight towards `box`, where the cloud remover's trigger takes it away.

#include <vector>

#include "platform/scene/behaviour.h"

namespace cb {

class CloudAnimation : public Behaviour {
 public:
  /// The live clouds, oldest first.
  std::vector<Ref<SceneObject>> clouds;
  std::vector<Ref<SceneObject>> cloudsToInstantiate;
  /// Seconds between two clouds, at least and at most.
  float minDelay = 3;
  float maxDelay = 6;
  /// World y range of new clouds.
  float minY = 2;
  float maxY = 4;
  /// Where the clouds drift to.
  Ref<SceneObject> box;
  /// World units per second.
  float speed = 0.5f;
  Vec3 scaleOfCloud{1, 1, 1};

  void Start() override;
  void Update() override;

  CB_REFLECT(CloudAnimation) {
    r.Field("clouds", &CloudAnimation::clouds);
    r.Field("cloudsToInstantiate", &CloudAnimation::cloudsToInstantiate);
    r.Field("minDelay", &CloudAnimation::minDelay);
    r.Field("maxDelay", &CloudAnimation::maxDelay);
    r.Field("minY", &CloudAnimation::minY);
    r.Field("maxY", &CloudAnimation::maxY);
    r.Field("box", &CloudAnimation::box);
    r.Field("speed", &CloudAnimation::speed);
    r.Field("scaleOfCloud", &CloudAnimation::scaleOfCloud);
  }

 private:
  void MakeCloud();
  Routine WaitForNextCloud();

  bool instantiateCloud = false;
};

}  // namespace cb
