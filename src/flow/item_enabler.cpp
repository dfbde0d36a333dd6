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
void SetDrag(SceneObject& o, bool on) {
  if (auto* i = o.GetComponent<Interactable>()) i->isAllowToDrag = on;
}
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
  visit(Switchable{e.tapObject, e.tapObjectWhichAreFalse, ColliderOn, SetCollider});
  visit(Switchable{e.dragObject, e.dragObjectWhichAreFalse, DragOn, SetDrag});
  visit(Switchable{e.characterObject, e.characterObjectWhichAreFalse, DragOn, SetDrag});
  visit(Switchable{e.buttons, e.buttonsWhichAreFalse, ActiveOn, SetActive});
  visit(Switchable{e.lockers, e.lockersObjectWhichAreDisabled, LockerOn, SetLocker});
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
  // 1.
  ForEachList(*this, [](const Switchable& list) {
    for (std::size_t i = 0; i < list.objects.size(); ++i) {
      SceneObject* o = list.objects[i].Get();
      if (!o) continue;
      if (!list.isOn(*o)) list.alreadyOff.push_back(static_cast<int>(i));
      list.set(*o, false);
    }
  });
  // 2.
  if (!IsMenuScene())
    if (auto* camera = Owner()->GetComponent<CameraController>()) camera->SetEnabled(false);
}

void EnableDisableItems::EnableInteractiveItems() {
  // 1. and 2.
  ForEachList(*this, [](const Switchable& list) {
    for (std::size_t i = 0; i < list.objects.size(); ++i) {
      SceneObject* o = list.objects[i].Get();
      bool wasOff = std::find(list.alreadyOff.begin(), list.alreadyOff.end(),
                              static_cast<int>(i)) != list.alreadyOff.end();
      if (o && !wasOff) list.set(*o, true);
    }
    list.alreadyOff.clear();
  });
  // 3.
  if (!IsMenuScene())
    if (auto* camera = Owner()->GetComponent<CameraController>()) camera->SetEnabled(true);
}

}  // namespace cb
