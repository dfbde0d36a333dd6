/*
 * Restores a two-position knob from the key-value store at start, then flips it on a tap by moving
 * the knob, changing its parent's sprite and storing 0 or 1. Start has to run before a tap,
 * because it records the off position that switching off returns to.
 */
#include "core/switch_script.h"

#include "core/camera_controller.h"
#include "core/progress_keys.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/key_value_store.h"

namespace cb {

namespace {
constexpr float kOnOffset = 0.3f;
}

void SwitchScript::Start() {
  previousPosition = Owner()->transform.Position();
  KeyValueStore& store = KeyValueStore::Current();
  std::string knobKey = ProgressKeys::PropState(Owner()->name);
  int saved = store.GetInt(ProgressKeys::SceneSaved(World::Current().ActiveSceneName()));
  // With the scene flag at 0 a knob value left in the store is overwritten with 0; it is obeyed
  // only when the flag is 1.
  if (saved == 0) {
    ShowSprite(0);
    Owner()->transform.SetPosition(previousPosition);
    store.SetInt(knobKey, 0);
  } else if (saved == 1) {
    int knob = store.GetInt(knobKey);
    if (knob == 0) {
      ShowSprite(0);
      Owner()->transform.SetPosition(previousPosition);
    } else if (knob == 1) {
      ShowSprite(1);
      MoveToOn();
    }
  }
}

void SwitchScript::OnPointerDown() { OnMouseDown(); }

void SwitchScript::OnPointerUp() { CameraController::stop = false; }

void SwitchScript::OnMouseDown() {
  CameraController::stop = true;
  KeyValueStore& store = KeyValueStore::Current();
  std::string knobKey = ProgressKeys::PropState(Owner()->name);
  int knob = store.GetInt(knobKey);
  if (knob == 0) {
    ShowSprite(1);
    MoveToOn();
    store.SetInt(knobKey, 1);
  } else if (knob == 1) {
    ShowSprite(0);
    Owner()->transform.SetPosition(previousPosition);
    store.SetInt(knobKey, 0);
  }
}

void SwitchScript::ShowSprite(int index) {
  SceneObject* plate = Owner()->Parent();
  auto* renderer = plate ? plate->GetComponent<SpriteRenderer>() : nullptr;
  if (renderer && index < static_cast<int>(switchSprite.size()))
    renderer->sprite = switchSprite[static_cast<std::size_t>(index)];
}

// Adds to the current x, so the knob must stand at its off place: 1.0 becomes 1.3, and a second
// call would give 1.6.
void SwitchScript::MoveToOn() {
  Vec3 p = Owner()->transform.Position();
  Owner()->transform.SetPosition({p.x + kOnOffset, p.y, 0});
}

}  // namespace cb
