/*
 * Picture and collider shape both follow isCurtainOpen: Start fills it from the store, a tap flips
 * it, and ShowState applies it. There is no slide, so a tap takes effect and is stored at once.
 */
#include "locations/curtain_handler.h"

#include "core/camera_controller.h"
#include "core/progress_keys.h"
#include "locations/prop_picture.h"
#include "platform/physics/box_collider.h"
#include "platform/storage/key_value_store.h"

namespace cb {

namespace {
struct ColliderShape {
  Vec2 offset, size;
};
// Local units of the curtain object.
constexpr ColliderShape kClosed{{0, -1.42222f}, {3.43f, 3.024439f}};
// With the offset as the centre, the closed box spans x from -1.715 to 1.715 and the open one from
// about -1.715 to -1.209, so both share the left edge.
constexpr ColliderShape kOpen{{-1.461859f, -1.42222f}, {0.5062814f, 3.024439f}};
}  // namespace

void CurtainHandler::Start() {
  KeyValueStore& store = KeyValueStore::Current();
  std::string key = ProgressKeys::PropState(Owner()->name);
  int saved = store.GetInt(ProgressKeys::SceneSaved(World::Current().ActiveSceneName()));
  // A flag of 0 resets the stored state to closed. With 1, a stored 0 or 1 is taken over, and
  // another number leaves the field as the scene set it.
  if (saved == 0) {
    isCurtainOpen = false;
    store.SetInt(key, 0);
  } else if (saved == 1) {
    int state = store.GetInt(key);
    if (state == 0 || state == 1) isCurtainOpen = state == 1;
  }
  ShowState();
}

void CurtainHandler::OnPointerDown() {
  CameraController::stop = true;
  isCurtainOpen = !isCurtainOpen;
  ShowState();
  KeyValueStore::Current().SetInt(ProgressKeys::PropState(Owner()->name), isCurtainOpen ? 1 : 0);
}

void CurtainHandler::OnPointerUp() { CameraController::stop = false; }

void CurtainHandler::DisableCurtain() { SetColliderEnabled(false); }

void CurtainHandler::EnableCurtain() { SetColliderEnabled(true); }

void CurtainHandler::ShowState() {
  if (auto* box = Owner()->GetComponent<BoxCollider>()) {
    const ColliderShape& shape = isCurtainOpen ? kOpen : kClosed;
    box->offset = shape.offset;
    box->size = shape.size;
  }
  ShowStatePicture(*Owner(), isCurtainOpen);
}

// ShowState changes the box's shape but not this switch, so a disabled curtain stays disabled when
// its state is shown again.
void CurtainHandler::SetColliderEnabled(bool on) {
  if (auto* box = Owner()->GetComponent<BoxCollider>()) box->SetEnabled(on);
}

}  // namespace cb
