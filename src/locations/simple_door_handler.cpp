#include "locations/simple_door_handler.h"

#include "core/camera_controller.h"
#include "core/progress_keys.h"
#include "core/sound_manager.h"
#include "locations/prop_picture.h"
#include "platform/physics/box_collider.h"
#include "platform/storage/key_value_store.h"

namespace cb {

namespace {
// Shapes of a door hinged like "doorClose"; the other side mirrors the offsets. Offset y is 0.
// The open door answers a tap anywhere on what is drawn of it: the swung panel and the doorway
// beside it, so that a child closes it where it shows.
constexpr float kClosedOffsetX = 0.495f, kOpenOffsetX = 0.18f;
constexpr Vec2 kClosedSize{0.99f, 1.62f}, kOpenSize{1.62f, 2.03f};
}  // namespace

int SimpleDoorHandler::HingeSide() const {
  const std::string& name = Owner()->name;
  if (name == "doorClose" || name == "doorClose 2") return 1;
  if (name == "doorClose 1" || name == "doorClose 3") return -1;
  return 0;
}

void SimpleDoorHandler::Start() {
  if (HingeSide() == 0) return;
  KeyValueStore& store = KeyValueStore::Current();
  num = store.GetInt(ProgressKeys::SceneSaved(World::Current().ActiveSceneName()));
  if (num == 1) {
    int state = store.GetInt(ProgressKeys::PropState(Owner()->name));
    if (state == 0 || state == 1) doorState = state == 1;
    ShowState(false);
  } else {
    doorState = false;
    ShowState(true);
  }
}

void SimpleDoorHandler::OnPointerDown() {
  if (HingeSide() == 0) return;
  CameraController::stop = true;
  doorState = !doorState;
  ShowState(true);
  if (SoundManager::instance)
    SoundManager::instance->PlayEffect(doorState ? doorOpenSound : doorCloseSound);
}

void SimpleDoorHandler::OnPointerUp() {
  if (HingeSide() != 0) CameraController::stop = false;
}

void SimpleDoorHandler::ShowState(bool save) {
  if (auto* box = Owner()->GetComponent<BoxCollider>()) {
    float side = static_cast<float>(HingeSide());
    box->offset = Vec2{side * (doorState ? kOpenOffsetX : kClosedOffsetX), 0};
    box->size = doorState ? kOpenSize : kClosedSize;
  }
  ShowStatePicture(*Owner(), doorState);
  if (save)
    KeyValueStore::Current().SetInt(ProgressKeys::PropState(Owner()->name), doorState ? 1 : 0);
}

}  // namespace cb
