/*
 * Looks up the main camera's item enabler at each call, so no pointer is kept from one scene to
 * the next; without a camera or enabler both calls do nothing.
 */
#include "flow/room_blocker.h"

#include "flow/item_enabler.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

namespace cb {

namespace {
EnableDisableItems* MainCameraItemEnabler() {
  Camera* camera = Camera::Main();
  return camera ? camera->Owner()->GetComponent<EnableDisableItems>() : nullptr;
}
}  // namespace

void RoomBlocker::Block() {
  if (auto* enabler = MainCameraItemEnabler()) enabler->DisableInteractiveItems();
}

void RoomBlocker::Restore() {
  if (auto* enabler = MainCameraItemEnabler()) enabler->EnableInteractiveItems();
}

}  // namespace cb
