/*
 * Runs one decorating session, from the start pop-up to the finished locker. InitializeGame sizes
 * the records, StartGame slides the panels in, and presses then open categories, drag copies of
 * templates or choose a paint. Used categories are marked until Check brings up the next arrow,
 * whose press leads through GoBack to ResetMe. `stop` locks out new presses during slides, drags,
 * landings and category changes, and the step that ends such a wait has to clear it.
 */
#include "minigames/locker_decoration_script.h"

#include <algorithm>
#include <string>

#include "core/decor_object.h"
#include "core/game_manager.h"
#include "core/instructions.h"
#include "core/progress_keys.h"
#include "core/sound_manager.h"
#include "flow/flow_tweens.h"
#include "flow/item_enabler.h"
#include "locations/locker_room_script.h"
#include "locations/minigame_room.h"
#include "minigames/open_deoration_pop_up.h"
#include "platform/base/log.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/storage/key_value_store.h"

namespace cb {

namespace {
/// Where the panels come to rest in front of the camera, local x.
constexpr float kPreviewX = 2.55f, kItemsX = -2.42f, kButtonsX = -4.56f;
/// Seconds touches stay locked while one category gives way to another.
constexpr float kCategorySwitchSeconds = 1;
/// Seconds between the next arrow shrinking away and the room coming back.
constexpr float kGoBackDelay = 1;
/// How much the preview grows when it is tapped.
constexpr float kPreviewBounce = 1.04f;
/// The paint shown when the pop-up opens: the lockers' own colour.
constexpr std::size_t kUndecoratedPaint = 1;

Collider* ColliderOf(const SceneObject* object) {
  return object ? object->GetComponent<Collider>() : nullptr;
}

void SetLayer(SceneObject& object, const std::string& layer) {
  for (SpriteRenderer* sprite : object.GetComponentsInChildren<SpriteRenderer>(true))
    sprite->sortingLayerName = layer;
}

void SetActive(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void LockerDecorationScript::Awake() { instance = this; }

void LockerDecorationScript::Start() { stop = true; }

void LockerDecorationScript::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LockerDecorationScript::Update() { MinigameRoom::HandPointerTo(*this); }

// Sizes the records afresh: one use mark per category button, one number and one flag per light
// area. Only three categories are ever marked, so a fourth button would keep the next arrow from
// appearing. The panels' places are noted here, before StartGame moves them, for ResetMe to put
// back.
void LockerDecorationScript::InitializeGame() {
  stop = true;
  pressed.assign(buttons.size(), false);
  num.assign(lightArea.size(), 0);
  numAdd.assign(lightArea.size(), false);
  itemPosition = itemSlide->transform.Position();
  buttonPosition = buttonSlide->transform.Position();
  MinigameRoom::OpenStartingPop(*startingPop, startingPopTextImage);
}

void LockerDecorationScript::StartGame() {
  Ref<LockerDecorationScript> self = this;
  MinigameRoom::CloseStartingPop(*startingPop, [self] {
    if (!self) return;
    // The preview, the items and the category buttons come in one after another.
    SlideTo(*self->popupObject, kPreviewX)
        .Then([self] { return SlideTo(*self->itemSlide, kItemsX); })
        .Then([self] { return SlideTo(*self->buttonSlide, kButtonsX); })
        .OnComplete([self] {
          if (self) self->stop = false;
        });
  });
}

// Changes local x alone. `gameSpeed` is passed as a duration, so a larger value makes the slide
// slower.
Tween LockerDecorationScript::SlideTo(SceneObject& panel, float x) {
  Transform& t = panel.transform;
  return Tweens::LocalMove(t, {x, t.LocalPosition().y, t.LocalPosition().z},
                           GameManager::gameSpeed);
}

void LockerDecorationScript::OnTouchBegin() {
  location = MinigameRoom::PointerInWorld();
  if (stop) return;
  // One press answers one thing, in this order of precedence.
  if (int k = HitIn(buttons); k >= 0) return OpenCategory(k);
  if (int i = HitIn(lights); i >= 0) return PickUp(Held::Light, lights, i);
  if (int i = HitIn(ornaments); i >= 0) return PickUp(Held::Ornament, ornaments, i);
  if (int i = HitIn(paints); i >= 0) return ChoosePaint(i);
  // Only a shown arrow counts: at scale 0 its box is a point that a tap could still meet.
  if (Collider* arrow = ColliderOf(nextArrow.Get());
      justOnce && arrow && arrow->BoundsContain(location.xy()))
    return NextArrowPressed();
  // The preview answers a tap of its own with a little bounce, decorations and all.
  if (locker->WorldBounds().Contains(location.xy())) BouncePreview();
}

void LockerDecorationScript::BouncePreview() {
  // A second tap during the bounce is dropped, as it would take the enlarged scale for the resting
  // one: from rest 1 the peak is 1.04, and a tap there would aim for 1.0816 and come back to 1.04.
  // `stop` is left alone, so decorating can go on meanwhile.
  if (previewBouncing) return;
  previewBouncing = true;
  SoundManager::Play(tapSound);
  Transform& t = popupObject->transform;
  const Vec3 rest = t.LocalScale();
  const float half = DecorObject::kBounceSeconds / 2;
  Ref<LockerDecorationScript> self = this;
  Tweens::Scale(t, rest * kPreviewBounce, half)
      .Then([&t, rest, half] { return Tweens::Scale(t, rest, half); })
      .OnComplete([self] {
        if (self) self->previewBouncing = false;
      });
}

// Tests boxes, not exact shapes; where two overlap, the earlier in the list wins.
int LockerDecorationScript::HitIn(const std::vector<Ref<SceneObject>>& list) const {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (Collider* c = ColliderOf(list[i].Get()); c && c->BoundsContain(location.xy()))
      return static_cast<int>(i);
  return -1;
}

SceneObject* LockerDecorationScript::Group(int k) const {
  return k >= 0 && k < itemSlide->ChildCount() ? itemSlide->GetChild(k) : nullptr;
}

void LockerDecorationScript::OpenCategory(int k) {
  SceneObject& button = *buttons[static_cast<std::size_t>(k)];
  stop = true;
  SoundManager::Play(tapSound);
  // The open category is known by its button's name, so the buttons need distinct names.
  if (button.name == buttonName) {
    stop = false;
    return;
  }
  Instructions::SayShown({&button});
  // An empty name means that no group is open yet; `previousIndex` cannot tell, since it is 0 then
  // as well.
  if (buttonName.empty()) {
    index = k;
    Proceed();
    return;
  }
  // The open group gives way at once; the chosen one comes after a pause that keeps a flurry of
  // taps from mixing two groups.
  if (SceneObject* open = Group(previousIndex)) {
    FlowTweens::FadeAll(*open, 0, GameManager::gameSpeed);
    open->SetActive(false);
  }
  index = k;
  Invoke("Proceed", kCategorySwitchSeconds);
}

// Takes its choice from `index`, which PickUp also writes for template numbers. The two do not
// clash, because `stop` keeps presses out until this has run and the open group is then remembered
// in `previousIndex`.
void LockerDecorationScript::Proceed() {
  if (SceneObject* group = Group(index)) {
    group->SetActive(true);
    FlowTweens::FadeAll(*group, 1, GameManager::gameSpeed);
  }
  if (index >= 0 && static_cast<std::size_t>(index) < buttons.size() && buttons[index])
    buttonName = buttons[static_cast<std::size_t>(index)]->name;
  previousIndex = index;
  stop = false;
}

// `stop` stays on from here until the copy has landed or been let go, so one item is held at a
// time. `index` becomes the template number that TryPlaceLight or TryPlaceOrnament records.
void LockerDecorationScript::PickUp(Held kind, const std::vector<Ref<SceneObject>>& templates,
                                    int i) {
  const SceneObject& original = *templates[static_cast<std::size_t>(i)];
  stop = true;
  SoundManager::Play(tapSound);
  SceneObject* copy = World::Current().Instantiate(
      original, original.transform.Position(), original.transform.Rotation(), &Owner()->transform);
  copy->name = original.name;
  // A template still fading in lends the copy its faint colour, which would stay on the locker.
  for (SpriteRenderer* sprite : copy->GetComponentsInChildren<SpriteRenderer>(true))
    sprite->color.a = 1;
  SetLayer(*copy, "Drag_Layer");
  selectedItem = copy;
  selectedKind = kind;
  index = i;
  lastPosition = copy->transform.Position();
  ShowHints(kind, true);
}

void LockerDecorationScript::ShowHints(Held kind, bool shown) {
  if (kind == Held::Light)
    for (const Ref<SceneObject>& hint : lightIndicators) SetActive(hint, shown);
  else
    SetActive(ornamentsIndicators, shown);
}

// A paint needs no drag: it counts as used and shows on the preview at once. Its number is kept
// even when `lockerSprite` has no entry for it, and the preview then keeps its look.
void LockerDecorationScript::ChoosePaint(int i) {
  stop = true;
  SoundManager::Play(tapSound);
  // Swatches are named after their colours, as the voice's colour clips are.
  if (SoundManager::instance)
    SoundManager::instance->Say(
        {AudioClipRef{{"color_" + paints[static_cast<std::size_t>(i)]->name}}});
  MarkUsed(kPaints);
  paintNum = i;
  if (static_cast<std::size_t>(i) < lockerSprite.size())
    locker->sprite = lockerSprite[static_cast<std::size_t>(i)];
  stop = false;
}

void LockerDecorationScript::OnTouchMoved() {
  if (!selectedItem) return;
  location = MinigameRoom::PointerInWorld();
  Transform& held = selectedItem->transform;
  held.SetPosition(location);
  // Areas are tested during the drag, not on release, and only after a real change of place.
  if (held.Position() == lastPosition) return;
  const bool placed = selectedKind == Held::Light ? TryPlaceLight() : TryPlaceOrnament();
  if (!placed) lastPosition = held.Position();
}

// The collider boxes have to overlap; the finger itself may still be outside the area. A light
// that meets both areas goes to the lower number.
bool LockerDecorationScript::TryPlaceLight() {
  Collider* held = ColliderOf(selectedItem.Get());
  if (!held) return false;
  for (std::size_t a = 0; a < lightArea.size() && a < num.size(); ++a) {
    SceneObject* area = lightArea[a].Get();
    Collider* c = ColliderOf(area);
    if (!c || !c->BoundsIntersect(*held)) continue;
    ShowHints(Held::Light, false);
    // Light template 2 on an empty area 1 gives num[1] = 2 and numAdd[1] = true. The flag is
    // needed because a number of 0 may mean template 0 or no light at all.
    num[a] = index;
    if (area->ChildCount() == 0) numAdd[a] = true;
    Place(*area, [this](bool wasEmpty) {
      if (wasEmpty) MarkUsed(kLights);
    });
    return true;
  }
  return false;
}

bool LockerDecorationScript::TryPlaceOrnament() {
  Collider* held = ColliderOf(selectedItem.Get());
  Collider* area = ColliderOf(ornamentArea.Get());
  if (!held || !area || !area->BoundsIntersect(*held)) return false;
  ShowHints(Held::Ornament, false);
  ornamentNum = index;
  Place(*ornamentArea, [this](bool wasEmpty) {
    if (wasEmpty) MarkUsed(kOrnaments);
  });
  return true;
}

void LockerDecorationScript::Place(SceneObject& area, std::function<void(bool wasEmpty)> landed) {
  Ref<SceneObject> copy = selectedItem;
  // Cleared before the flight, so that the finger's later moves and release no longer reach the
  // copy; OnTouchEnded would otherwise destroy it in the air.
  selectedItem = nullptr;
  const bool wasEmpty = area.ChildCount() == 0;
  // The newest decoration replaces the one the area held.
  for (int c = 0; c < area.ChildCount(); ++c) World::Current().Destroy(area.GetChild(c));
  Ref<SceneObject> at = &area;
  Ref<LockerDecorationScript> self = this;
  Tweens::Move(copy->transform, area.transform.Position(), GameManager::gameSpeed)
      .OnComplete([self, copy, at, wasEmpty, landed = std::move(landed)] {
        // `landed` holds a bare `this`, so it may run only after the script is known to be there.
        if (!self || !copy || !at) return;
        copy->transform.SetParent(&at->transform);
        SetLayer(*copy, "Default_Layer");
        MinigameRoom::PlayAt(self->completePS.Get(), at->transform.Position());
        SoundManager::Play(self->completeSound);
        landed(wasEmpty);
        self->stop = false;
      });
}

void LockerDecorationScript::OnTouchEnded() {
  if (!selectedItem) return;
  // Let go anywhere but on its area, a decoration is gone.
  ShowHints(Held::Light, false);
  ShowHints(Held::Ornament, false);
  if (SoundManager::instance) SoundManager::instance->StopLoop();
  World::Current().Destroy(selectedItem.Get());
  selectedItem = nullptr;
  stop = false;
}

// The range test also covers the time before InitializeGame, when `pressed` is empty. A category
// already marked returns early, so Check is not repeated for it.
void LockerDecorationScript::MarkUsed(int category) {
  const auto c = static_cast<std::size_t>(category);
  if (c >= pressed.size() || pressed[c]) return;
  pressed[c] = true;
  Check();
}

void LockerDecorationScript::Check() {
  // all_of is true for an empty list, so without the second test the arrow would come up with
  // nothing used. `justOnce` also tells OnTouchBegin that the arrow may be pressed.
  if (justOnce || pressed.empty()) return;
  if (!std::all_of(pressed.begin(), pressed.end(), [](bool used) { return used; })) return;
  justOnce = true;
  Tweens::Scale(nextArrow->transform, 1.0f, GameManager::gameSpeed);
}

// Touches stay locked from here until the slides of the next StartGame have ended.
void LockerDecorationScript::NextArrowPressed() {
  stop = true;
  SoundManager::Play(tapSound);
  TaskComplete();
  Ref<LockerDecorationScript> self = this;
  Tweens::Scale(nextArrow->transform, 0.0f, GameManager::gameSpeed).OnComplete([self] {
    if (self) self->Invoke("GoBack", kGoBackDelay);
  });
}

void LockerDecorationScript::TaskComplete() { MinigameRoom::Celebrate(endSound, endPS.Get()); }

void LockerDecorationScript::GoBack() {
  const auto n = static_cast<std::size_t>(GameManager::lockerNumber);
  SceneObject* chosen = n < lockers.size() ? lockers[n].Get() : nullptr;
  if (auto* entry = chosen ? chosen->GetComponent<OpenDeorationPopUp>() : nullptr) {
    // A missing entry reads as 0 and unlit. With template 2 on the first area alone, the locker is
    // given 2, 0, true, false, then the ornament and paint numbers.
    auto light = [this](std::size_t a) { return a < num.size() ? num[a] : 0; };
    auto lit = [this](std::size_t a) { return a < numAdd.size() && numAdd[a]; };
    entry->UpdateLocker(light(0), light(1), lit(0), lit(1), ornamentNum, paintNum);
  } else {
    Log("Locker decoration: locker number " + std::to_string(n) +
        " is no locker with a decoration entry in the pop-up's list; the decoration is not kept");
  }
  if (Camera* camera = Camera::Main()) camera->SetAspect(GameManager::defaultCameraAspect);
  // Has to follow UpdateLocker, because it empties the light records handed over there.
  ResetMe();
  if (GameManager::soundState) MinigameRoom::RestoreRoomSounds();
  if (EnableDisableItems::instance) EnableDisableItems::instance->EnableInteractiveItems();
  if (!MinigameRoom::IsPlayedThrough(*Owner())) {
    MinigameRoom::MarkPlayedThrough(*Owner());
    if (LockerRoomScript::instance) LockerRoomScript::instance->ShowNextIndicator(taskNumber);
  }
  Owner()->SetActive(false);
}

// Relies on InitializeGame having noted the panels' places. `ornamentNum` and `paintNum` keep
// their old values; with three category buttons the arrow returns only after both have been chosen
// again.
void LockerDecorationScript::ResetMe() {
  pressed.clear();
  num.clear();
  numAdd.clear();
  itemSlide->transform.SetPosition(itemPosition);
  buttonSlide->transform.SetPosition(buttonPosition);
  for (int k = 0; k < itemSlide->ChildCount(); ++k) {
    SceneObject* group = itemSlide->GetChild(k);
    group->SetActive(false);
    // Left transparent, so that Proceed can fade the group in from nothing.
    for (SpriteRenderer* sprite : group->GetComponentsInChildren<SpriteRenderer>(true))
      sprite->color = {1, 1, 1, 0};
  }
  std::vector<SceneObject*> areas;
  for (const Ref<SceneObject>& area : lightArea) areas.push_back(area.Get());
  areas.push_back(ornamentArea.Get());
  // A decoration left behind would make Place report a filled area, and the next session's first
  // one there would not mark its category as used.
  for (SceneObject* area : areas)
    if (area && area->ChildCount() == 1) World::Current().Destroy(area->GetChild(0));
  const auto n = static_cast<std::size_t>(GameManager::lockerNumber);
  if (n < lockers.size() && lockers[n])
    KeyValueStore::Current().SetInt(ProgressKeys::LockerDecorated(lockers[n]->name), 1);
  if (kUndecoratedPaint < lockerSprite.size()) locker->sprite = lockerSprite[kUndecoratedPaint];
  previousIndex = 0;
  justOnce = false;
  // With no name kept, the next category tapped opens at once, as the first of a session.
  buttonName.clear();
}

}  // namespace cb
