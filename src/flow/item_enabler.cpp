#include "flow/item_enabler.h"

#include <algorithm>

#include "core/camera_controller.h"
#include "core/interactable.h"
#include "core/locker_object.h"
#include "platform/physics/collider.h"
#include "platform/services/application.h"

namespace cb {

namespace {

/// One of the five lists: how its property is read and switched.
struct Switchable {
  std::vector<Ref<SceneObject>>& objects;
  std::vector<int>& alreadyOff;
  bool (*isOn)(SceneObject&);
  void (*set)(SceneObject&, bool);
  /// Whether a property the block switched off goes back on.
  bool (*wantedBack)(SceneObject&);
};

bool ColliderOn(SceneObject& o) {
  auto* c = o.GetComponent<Collider>();
  return c && c->Enabled();
}
void SetCollider(SceneObject& o, bool on) {
  if (auto* c = o.GetComponent<Collider>()) c->SetEnabled(on);
}
bool DragOn(SceneObject& o) {
  auto* i = o.GetComponent<Interactable>();
  return i && i->isAllowToDrag;
}
// The object remembers that its permission is only held off, so that a room saved while
// blocked is saved with the permissions it gets back.
void SetDrag(SceneObject& o, bool on) {
  auto* i = o.GetComponent<Interactable>();
  if (!i) return;
  if (on) {
    i->isAllowToDrag = true;
  } else if (i->isAllowToDrag) {
    i->isAllowToDrag = false;
    i->isHeldOffByItemEnabler = true;
  }
}
// A permission restored from the save while the block held it may have to stay off.
bool DragWantedBack(SceneObject& o) {
  auto* i = o.GetComponent<Interactable>();
  bool wanted = i && i->isHeldOffByItemEnabler;
  if (i) i->isHeldOffByItemEnabler = false;
  return wanted;
}
bool Always(SceneObject&) { return true; }
bool ActiveOn(SceneObject& o) { return o.ActiveSelf(); }
void SetActive(SceneObject& o, bool on) { o.SetActive(on); }
bool LockerOn(SceneObject& o) {
  auto* l = o.GetComponent<LockerObject>();
  return l && l->Enabled();
}
void SetLocker(SceneObject& o, bool on) {
  if (auto* l = o.GetComponent<LockerObject>()) l->SetEnabled(on);
}

template <class Visit>
void ForEachList(EnableDisableItems& e, Visit&& visit) {
  visit(Switchable{e.tapObject, e.tapObjectWhichAreFalse, ColliderOn, SetCollider, Always});
  visit(Switchable{e.dragObject, e.dragObjectWhichAreFalse, DragOn, SetDrag, DragWantedBack});
  visit(Switchable{e.characterObject, e.characterObjectWhichAreFalse, DragOn, SetDrag,
                   DragWantedBack});
  visit(Switchable{e.buttons, e.buttonsWhichAreFalse, ActiveOn, SetActive, Always});
  visit(Switchable{e.lockers, e.lockersObjectWhichAreDisabled, LockerOn, SetLocker, Always});
}

}  // namespace

void EnableDisableItems::Awake() { instance = this; }

void EnableDisableItems::Start() { Application::SetMultiTouchEnabled(false); }

void EnableDisableItems::OnDestroy() {
  if (instance == this) instance = nullptr;
}

bool EnableDisableItems::IsMenuScene() {
  const std::string& scene = World::Current().ActiveSceneName();
  return scene == "1. Main Menu Scene" || scene == "2. Selection Scene";
}

void EnableDisableItems::DisableInteractiveItems() {
  if (blocks++ > 0) return;
  SwitchOff();
}

void EnableDisableItems::EnableInteractiveItems() {
  if (blocks > 1) {
    --blocks;
    return;
  }
  const bool unpaired = blocks == 0;
  blocks = 0;
  SwitchBackOn(unpaired);
}

void EnableDisableItems::SwitchOff() {
  // Remember what was off already, then switch everything off.
  ForEachList(*this, [](const Switchable& list) {
    for (std::size_t i = 0; i < list.objects.size(); ++i) {
      SceneObject* o = list.objects[i].Get();
      if (!o) continue;
      if (!list.isOn(*o)) list.alreadyOff.push_back(static_cast<int>(i));
      list.set(*o, false);
    }
  });
  SetPanning(false);
}

void EnableDisableItems::SwitchBackOn(bool everything) {
  // Everything that was on before the block, and nothing else.
  ForEachList(*this, [everything](const Switchable& list) {
    for (std::size_t i = 0; i < list.objects.size(); ++i) {
      SceneObject* o = list.objects[i].Get();
      if (!o) continue;
      bool wasOff = std::find(list.alreadyOff.begin(), list.alreadyOff.end(),
                              static_cast<int>(i)) != list.alreadyOff.end();
      bool wantedBack = list.wantedBack(*o);
      if (everything || (!wasOff && wantedBack)) list.set(*o, true);
    }
    list.alreadyOff.clear();
  });
  SetPanning(true);
}

void EnableDisableItems::SetPanning(bool on) {
  // The menus have no panning to switch.
  if (IsMenuScene()) return;
  if (auto* camera = Owner()->GetComponent<CameraController>()) camera->SetEnabled(on);
}

}  // namespace cb
