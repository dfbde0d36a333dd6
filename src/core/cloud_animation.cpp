/*
 * Makes clouds one after another and moves them towards a shared target. The flag instantiateCloud
 * joins the two halves: Update clears it and makes a cloud, and the wait that MakeCloud starts
 * sets it again.
 */
#include "core/cloud_animation.h"

#include "platform/base/random.h"
#include "platform/time/time.h"

namespace cb {

void CloudAnimation::Start() { instantiateCloud = true; }

void CloudAnimation::Update() {
  if (instantiateCloud) {
    instantiateCloud = false;
    MakeCloud();
  }
  if (!box) return;
  Vec3 target = box->transform.Position();
  float step = speed * Time::DeltaTime();
  for (const auto& cloud : clouds) {
    if (!cloud) continue;
    Vec3 p = cloud->transform.Position();
    Vec3 toTarget = target - p;
    float distance = toTarget.Length();
    // The last step lands on the target instead of passing it, which also avoids dividing by a
    // zero distance. With a step of 0.01 and 5 units to go, the cloud covers 0.002 of the way.
    cloud->transform.SetPosition(distance <= step ? target : p + toTarget * (step / distance));
  }
}

void CloudAnimation::MakeCloud() {
  if (cloudsToInstantiate.empty()) return;
  int pick = Random::Range(0, static_cast<int>(cloudsToInstantiate.size()));
  SceneObject* cloudTemplate = cloudsToInstantiate[static_cast<std::size_t>(pick)].Get();
  if (!cloudTemplate) return;
  Vec3 at{cloudTemplate->transform.Position().x, Random::Range(minY, maxY), 0};
  SceneObject* cloud = World::Current().Instantiate(*cloudTemplate, at, Quat{});
  cloud->SetActive(true);
  cloud->transform.SetLocalScale(scaleOfCloud);
  clouds.emplace_back(cloud);
  StartRoutine(WaitForNextCloud());
}

Routine CloudAnimation::WaitForNextCloud() {
  co_await WaitSeconds(Random::Range(minDelay, maxDelay));
  instantiateCloud = true;
}

}  // namespace cb
