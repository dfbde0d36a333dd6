/*
 * Destroys an arriving object tagged "cloud", then drops the front entry of the main camera's
 * cloud list, so clouds must arrive in the order the list holds them.
 */
#include "core/destroy_clouds_script.h"

#include "core/cloud_animation.h"
#include "platform/base/log.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"

namespace cb {

void DestroyCloudsScript::OnTriggerEnter(Collider* other) {
  Log("Destroyed");
  if (!other || other->Owner()->tag != "cloud") return;
  World::Current().Destroy(other->Owner());
  Camera* camera = Camera::Main();
  auto* sky = camera ? camera->Owner()->GetComponent<CloudAnimation>() : nullptr;
  if (sky && !sky->clouds.empty()) sky->clouds.erase(sky->clouds.begin());
}

}  // namespace cb
