#include "core/state_saver_and_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "core/character_bar_controller.h"
#include "core/item_mover.h"
#include "core/locker_object.h"
#include "core/main_script.h"
#include "core/progress_keys.h"
#include "core/seat_arrangment_handler.h"
#include "platform/base/log.h"
#include "platform/content/file_reader.h"
#include "platform/physics/collider.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/tween.h"
#include "platform/serializer/atomic_file.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/key_value_store.h"

namespace cb {

namespace {
constexpr float kLoadDelaySeconds = 1;
constexpr const char* kDefaultLayer = "Default_Layer";

int Trunc(float v) { return static_cast<int>(v); }

/// The first position of each object in `list`.
std::unordered_map<const SceneObject*, int> FirstPositions(
    const std::vector<Ref<SceneObject>>& list) {
  std::unordered_map<const SceneObject*, int> first;
  first.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i)
    if (const SceneObject* o = list[i].Get()) first.emplace(o, static_cast<int>(i));
  return first;
}

int LookCount(const StateChangerObject& changer) {
  return static_cast<int>(changer.isSpriteBased ? changer.arrayOfSpritesToChangeWith.size()
                                                : changer.arrayOfAnimatioinClips.size());
}

/// Shifts `renderers` to `layer` so that the first gets `order`, keeping their distances.
template <class R>
void ShiftSoFirstIs(const std::vector<R*>& renderers, int order) {
  if (renderers.empty()) return;
  int delta = order - renderers.front()->sortingOrder;
  for (R* r : renderers) {
    r->sortingLayerName = "Default";
    r->sortingOrder += delta;
  }
}

/// A restored scale is applied only from 0.01 to 100 either way (negative ones face left).
constexpr float kMinScale = 0.01f, kMaxScale = 100;

std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

/// Whether a world point is one the room could have saved: within a background's width of the
/// background (objects are dragged, thrown and panned to only so far). The background's bounds
/// are the ones the touch dispatcher measured for dragging when the scene started.
bool WithinReachOfTheRoom(Vec3 p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  const Bounds& room = MainScript::bgBounds;
  const float reach = room.Size().x;
  if (!MainScript::instance || !(reach > 0)) return true;  // no room to compare with
  return p.x >= room.min.x - reach && p.x <= room.max.x + reach && p.y >= room.min.y - reach &&
         p.y <= room.max.y + reach;
}

/// Step 7 for one object: its saved local position and scale, each only when the room could
/// have produced it. A value a damaged file carries (a scale of 2.3e-10, a point far outside the
/// room) would make the object vanish: it is logged instead, and the object keeps its own.
void RestorePlacement(SceneObject& object, Vec3 local, float scale) {
  Transform& t = object.transform;
  const Vec3 world = t.Parent() ? t.Parent()->TransformPoint(local) : local;
  if (WithinReachOfTheRoom(world))
    t.SetLocalPosition(local);
  else
    Log("Saved position (" + Number(local.x) + ", " + Number(local.y) + ") of " + object.name +
        " is not applied: it is far outside the room");
  if (std::abs(scale) >= kMinScale && std::abs(scale) <= kMaxScale)
    t.SetLocalScale({scale, scale, 1});
  else
    Log("Saved scale " + Number(scale) + " of " + object.name +
        " is not applied: it is not within " + Number(kMinScale) + " to " + Number(kMaxScale) +
        " either way");
}

template <class R>
R* FirstShown(const SceneObject& object) {
  for (R* r : object.GetComponentsInChildren<R>())
    if (r->Enabled()) return r;
  return nullptr;
}

}  // namespace

void StateSaverAndLoader::Awake() { instance = this; }

void StateSaverAndLoader::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// ---- start of the scene --------------------------------------------------------------------

void StateSaverAndLoader::Start() {
  myCamera = Camera::Main();
  savingFileName = World::Current().ActiveSceneName();
  // Without a data folder (it could not be made) nothing is read or written.
  const std::filesystem::path& folder = DataFolder::Path();
  pathName = folder.empty() ? std::string() : (folder / (savingFileName + ".dat")).string();
  Log("Saving Path Name = " + pathName);
  // A file that cannot be used is set aside now, so the scene starts as on a first visit.
  if (!pathName.empty()) pending = ReadUsableFile();
  if (pending) return StartRoutine(LoadTheState());
  FirstVisitLayout();
}

void StateSaverAndLoader::FirstVisitLayout() {
  for (const auto& object : arrayOfInteractableForInitStoringOrder)
    ChangeMySortingOrder(object.Get());
  RefreshPlacingObjects(false);
}

void StateSaverAndLoader::RefreshPlacingObjects(bool logThem) {
  for (const auto& area : arrayOfPlacingObjectsToRefresh) {
    if (!area) continue;
    std::vector<Interactable*> held;
    for (Interactable* item : area->Owner()->GetComponentsInChildren<Interactable>())
      if (item->Owner() != area->Owner()) held.push_back(item);
    if (logThem) {
      std::string line = area->Owner()->name + ":";
      for (Interactable* item : held) line += " " + item->Owner()->name;
      Log(line);
    }
    for (Interactable* item : held) item->InteractedWith();
  }
}

void StateSaverAndLoader::ChangeMySortingOrder(SceneObject* object) {
  if (!object) return;
  int c = std::abs(Trunc(MainScript::maxHeightFromCenter * 100) -
                   Trunc(object->transform.Position().y * 100));
  ShiftSoFirstIs(object->GetComponentsInChildren<SpriteRenderer>(true), c);
  ShiftSoFirstIs(object->GetComponentsInChildren<SpriteMeshRenderer>(true), c);
}

Routine StateSaverAndLoader::ChangeSortingOrder(Ref<Interactable> object, int order,
                                                std::string layer) {
  co_await NextFrame();
  if (object) object->ChangeMySortingOrderAccordingToPlace(order, layer);
}

// ---- saving --------------------------------------------------------------------------------

void StateSaverAndLoader::SaveTheState() {
  Log("State is Saving,...");
  // Left within its first second, the scene still shows the authored layout: what was saved
  // is restored first, so that leaving early loses nothing.
  if (pending) {
    ApplyTheState(*pending);
    pending.reset();
  }
  SettleTheRoom();
  Write(CollectTheState());
}

void StateSaverAndLoader::SaveWhenAtRest() {
  // The sign that the scene has saved state is given only once the file holds the room.
  if (IsAtRest() && Write(CollectTheState()))
    KeyValueStore::Current().SetInt(ProgressKeys::SceneSaved(savingFileName), 1);
}

bool StateSaverAndLoader::IsAtRest() const {
  if (pending || ItemMover::selectedItem || (ItemMover::instance && ItemMover::instance->stop))
    return false;
  // The bar's object is shown while its panel is open, opening or closing.
  if (const CharacterBarController* bar = CharacterBarController::instance;
      bar && bar->Owner()->ActiveInHierarchy())
    return false;
  for (const LockerObject* locker : LockerObject::InTheScene())
    if (locker->CurrentState() != lockerState::close) return false;
  const TweenRunner& tweens = World::Current().Tweens();
  return std::none_of(arrayOfObjectStateToSave.begin(), arrayOfObjectStateToSave.end(),
                      [&](const Ref<Interactable>& item) {
                        return item && item->Owner()->ActiveInHierarchy() &&
                               (tweens.CountOf(item->Owner()) > 0 || CaughtInAMoment(*item));
                      });
}

bool StateSaverAndLoader::Write(const MyLevelData& data) {
  if (pathName.empty()) {
    Log("State not saved: there is no data folder");
    return false;
  }
  if (lastWritten && lastWritten->SameBits(data)) return true;
  std::string reason;
  if (!WriteLevelData(pathName, data, &reason)) return false;
  lastWritten = data;
  return true;
}

void StateSaverAndLoader::SettleTheRoom() {
  // An object held by the finger, or let go a moment ago, would be saved floating on the drag
  // layer: it is let go and lands.
  ItemMover::SettleHeldItem();
  // Litter on its way into a bin is binned and counted, a tool flying off is gone with its job
  // done, a rider reaches the slide's foot, an emptied net's chore is counted.
  World::Current().Tweens().FinishAll();
  for (const auto& ref : arrayOfObjectStateToSave) {
    Interactable* item = ref.Get();
    if (!item || !item->Owner()->ActiveInHierarchy() || !CaughtInAMoment(*item)) continue;
    Log(item->Owner()->name + " is not at rest: it goes back to rest before the room is saved");
    BringToRest(*item);
  }
}

bool StateSaverAndLoader::CaughtInAMoment(const Interactable& item) const {
  const SceneObject& object = *item.Owner();
  // Only what is carried or flying draws on the drag layer; a tool that flew out of the room
  // after its last job rests out there.
  if (SavedLayerOf(object) == std::optional<std::string>("Drag_Layer") &&
      MainScript::bgBounds.Contains(object.transform.Position().xy()))
    return true;
  // Carried along by something that moves, under a part the file cannot name (trash in the
  // skimmer's net): saved, it would come back where it was, without what carried it.
  if (RidesOnAnUnlistedPart(object)) return true;
  if (object.Parent() || item.AllowToDragUnblocked() || !item.initAllowToDrag) return false;
  // Held still in the open: only its own flight holds it, unless a generator keeps it there.
  for (ObjectGenerator* generator : World::Current().FindObjectsOfType<ObjectGenerator>(true))
    for (const auto& held : generator->arrayOfObjectsHolding)
      if (held.Get() == &object) return false;
  return true;
}

bool StateSaverAndLoader::RidesOnAnUnlistedPart(const SceneObject& object) const {
  const SceneObject* parent = object.Parent();
  if (!parent || std::any_of(arrayOfAllObjects.begin(), arrayOfAllObjects.end(),
                             [parent](const Ref<SceneObject>& o) { return o.Get() == parent; }))
    return false;
  for (const SceneObject* carrier = parent; carrier; carrier = carrier->Parent())
    if (carrier->GetComponent<Interactable>()) return true;
  return false;
}

void StateSaverAndLoader::BringToRest(Interactable& item) {
  if (item.IsCharacter()) {
    item.RestoreAllowToDrag(true);
    item.InteractedWith();
    return;
  }
  item.ResetMe();
  for (Collider* collider : item.Owner()->GetComponents<Collider>()) collider->SetEnabled(true);
}

bool StateSaverAndLoader::SavedFrozen(const MyLevelData& data) const {
  // A room always leaves something to drag (its characters at least); a save in which nothing
  // that was authored draggable may be dragged was written while a pop-up blocked the room.
  int authoredDraggable = 0;
  for (std::size_t i = 0; i < data.arrayOfIsAllowToDrag.size(); ++i) {
    const Interactable* item = arrayOfObjectStateToSave[i].Get();
    if (!item || !item->initAllowToDrag) continue;
    if (data.arrayOfIsAllowToDrag[i]) return false;
    ++authoredDraggable;
  }
  return authoredDraggable >= kFewestObjectsOfAFrozenRoom;
}

bool StateSaverAndLoader::HealedAllowToDrag(const Interactable& item) {
  // The room's own rules stand (a closed box holds its toys, the bar its characters); a
  // character out in the room can be dragged.
  if (!item.IsCharacter()) return item.isAllowToDrag;
  const CharacterBarController* bar = CharacterBarController::instance;
  if (!bar) return true;
  const auto standing = bar->StandingCharacters();
  return std::find(standing.begin(), standing.end(), &item) == standing.end();
}

std::optional<std::string> StateSaverAndLoader::SavedLayerOf(const SceneObject& object) {
  if (auto* r = FirstShown<SpriteRenderer>(object)) return r->sortingLayerName;
  if (auto* r = FirstShown<SpriteMeshRenderer>(object)) return r->sortingLayerName;
  // Switched off, nothing of it is shown: the layer its renderers will draw on when it is back.
  if (auto* r = object.GetComponentInChildren<SpriteRenderer>(true)) return r->sortingLayerName;
  if (auto* r = object.GetComponentInChildren<SpriteMeshRenderer>(true)) return r->sortingLayerName;
  return std::nullopt;
}

MyLevelData StateSaverAndLoader::CollectTheState() {
  MyLevelData data(static_cast<int>(arrayOfObjectStateToSave.size()),
                   static_cast<int>(arrayOfAllObjects.size()),
                   static_cast<int>(arrayOfGeneratorsObjects.size()),
                   static_cast<int>(arrayOfSwitcherObjects.size()),
                   static_cast<int>(arrayOfStateChangerObjects.size()));
  // Open lockers and the character bar are closed first: their contents are saved in place.
  if (CharacterBarController* bar = CharacterBarController::instance)
    if (bar->Enabled() && bar->Owner()->ActiveInHierarchy()) bar->ClosePanel();
  for (LockerObject* locker : LockerObject::InTheScene()) locker->LockObjects();
  // Which object hangs under which, as positions in the list of all objects.
  std::unordered_map<const SceneObject*, int> first = FirstPositions(arrayOfAllObjects);
  auto positionOf = [&first](const SceneObject* o) {
    auto it = o ? first.find(o) : first.end();
    return it == first.end() ? -1 : it->second;
  };
  for (std::size_t i = 0; i < arrayOfAllObjects.size(); ++i) {
    const SceneObject* object = arrayOfAllObjects[i].Get();
    data.arrayOfStructure[i].childIndex = object ? positionOf(object) : static_cast<int>(i);
    data.arrayOfStructure[i].parentIndex = object ? positionOf(object->Parent()) : -1;
  }
  // Each object's place, size, sorting and whether it can be dragged or is shown.
  for (std::size_t i = 0; i < arrayOfObjectStateToSave.size(); ++i) {
    Interactable* item = arrayOfObjectStateToSave[i].Get();
    if (!item) continue;
    const Transform& t = item->Owner()->transform;
    // Under a parent the file cannot name, an object comes back without one: it is saved where
    // it is in the world, so that it comes back there.
    const SceneObject* parent = item->Owner()->Parent();
    const Vec3 at = parent && positionOf(parent) < 0 ? t.Position() : t.LocalPosition();
    data.arrayOfPositionsX[i] = at.x;
    data.arrayOfPositionsY[i] = at.y;
    data.arrayOfPositionsZ[i] = at.z;
    data.arrayOfLocalScaleX[i] = t.LocalScale().x;
    data.arrayOfBaseSortingOrder[i] = item->GetLowesetSortingOrder();
    data.arrayOfSortingLayerName[i] = SavedLayerOf(*item->Owner());
    data.arrayOfIsAllowToDrag[i] = item->AllowToDragUnblocked();
    data.arrayOfActiveStatus[i] = item->Owner()->ActiveSelf();
  }
  // How far each generator, switcher and state changer has been used.
  for (std::size_t i = 0; i < arrayOfGeneratorsObjects.size(); ++i)
    if (arrayOfGeneratorsObjects[i])
      data.arrayOfGeneratorObjectUsed[i] = arrayOfGeneratorsObjects[i]->currentIndexToActive;
  for (std::size_t i = 0; i < arrayOfSwitcherObjects.size(); ++i)
    data.arrayOfSwitcherObjectsUsed[i] =
        !arrayOfSwitcherObjects[i] || arrayOfSwitcherObjects[i]->touchCount;
  for (std::size_t i = 0; i < arrayOfStateChangerObjects.size(); ++i)
    if (arrayOfStateChangerObjects[i])
      data.arrayOfStateChangerObjectsUsed[i] = arrayOfStateChangerObjects[i]->touchCount;
  if (myCamera) data.CameraX = myCamera->Owner()->transform.Position().x;
  return data;
}

// ---- reading -------------------------------------------------------------------------------

std::optional<MyLevelData> StateSaverAndLoader::ReadUsableFile() {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  FileRead read = ReadWholeFile(pathName, kMaxLevelDataFileBytes, bytes, &reason);
  if (read == FileRead::Missing) return std::nullopt;
  if (read == FileRead::Refused) {
    SetAside(reason);
    return std::nullopt;
  }
  std::optional<MyLevelData> data = DecodeLevelData(bytes, &reason);
  if (!data) {
    SetAside(reason);
    return std::nullopt;
  }
  if (std::optional<std::string> misfit = WhyItDoesNotFit(*data)) {
    SetAside(*misfit);
    return std::nullopt;
  }
  return data;
}

std::optional<std::string> StateSaverAndLoader::WhyItDoesNotFit(const MyLevelData& data) const {
  auto count = [](std::size_t n) { return std::to_string(n); };
  // A room grows at the ends of its lists: a file of an earlier, smaller room fits, one of a
  // larger room does not.
  struct List {
    std::size_t saved, scene;
    const char* what;
  };
  for (const List& list : {List{data.arrayOfPositionsX.size(), arrayOfObjectStateToSave.size(),
                                "objects to save"},
                           List{data.arrayOfStructure.size(), arrayOfAllObjects.size(),
                                "objects to place"},
                           List{data.arrayOfGeneratorObjectUsed.size(),
                                arrayOfGeneratorsObjects.size(), "generators"},
                           List{data.arrayOfSwitcherObjectsUsed.size(),
                                arrayOfSwitcherObjects.size(), "switchers"},
                           List{data.arrayOfStateChangerObjectsUsed.size(),
                                arrayOfStateChangerObjects.size(), "state changers"}})
    if (list.saved > list.scene)
      return "it has " + count(list.saved) + " " + list.what + ", the scene only " +
             count(list.scene);
  for (std::size_t i = 0; i < data.arrayOfPositionsX.size(); ++i) {
    const auto& layer = data.arrayOfSortingLayerName[i];
    if (layer && SortingLayerIndex(*layer) < 0)
      return "object " + count(i) + " names an unknown layer \"" + *layer + "\"";
  }
  if (!std::isfinite(data.CameraX)) return "its camera position is not a number";
  for (std::size_t i = 0; i < data.arrayOfGeneratorObjectUsed.size(); ++i) {
    int used = data.arrayOfGeneratorObjectUsed[i];
    const ObjectGenerator* g = arrayOfGeneratorsObjects[i].Get();
    if (g && (used < 0 || used > static_cast<int>(g->arrayOfObjectsHolding.size())))
      return "generator " + count(i) + " is at " + std::to_string(used) + " of " +
             count(g->arrayOfObjectsHolding.size());
  }
  for (std::size_t i = 0; i < data.arrayOfStateChangerObjectsUsed.size(); ++i) {
    int steps = data.arrayOfStateChangerObjectsUsed[i];
    const StateChangerObject* s = arrayOfStateChangerObjects[i].Get();
    if (s && (steps < 0 || steps > LookCount(*s)))
      return "state changer " + count(i) + " took " + std::to_string(steps) + " steps of " +
             std::to_string(LookCount(*s));
  }
  return std::nullopt;
}

void StateSaverAndLoader::SetAside(const std::string& reason) {
  std::filesystem::path aside = FreeNameBeside(pathName, ".unusable");
  std::error_code ec;
  std::filesystem::rename(pathName, aside, ec);
  std::string where =
      ec ? "it could not be moved aside (" + ec.message() + ")" : "set aside as " + aside.string();
  Log("Save file " + pathName + " is not used: " + reason + "; " + where +
      "; the scene starts as on a first visit");
}

// ---- loading -------------------------------------------------------------------------------

Routine StateSaverAndLoader::LoadTheState() {
  Log("State is Loading,...");
  co_await WaitSeconds(kLoadDelaySeconds);
  // The record was read and checked at start; it is used if the file is still there.
  std::error_code ec;
  if (!pending || !std::filesystem::exists(pathName, ec)) co_return;
  MyLevelData data = std::move(*pending);
  pending.reset();
  ApplyTheState(data);
}

void StateSaverAndLoader::ApplyTheState(const MyLevelData& data) {
  // Each object under the parent it was saved under.
  for (const serializationInfo& entry : data.arrayOfStructure) {
    SceneObject* child = arrayOfAllObjects[static_cast<std::size_t>(entry.childIndex)].Get();
    if (!child) continue;
    SceneObject* parent =
        entry.parentIndex < 0
            ? nullptr
            : arrayOfAllObjects[static_cast<std::size_t>(entry.parentIndex)].Get();
    // Staying under the same parent keeps the object's place among its siblings.
    if (child->Parent() != parent)
      child->transform.SetParent(parent ? &parent->transform : nullptr, true);
  }
  // The camera where the child left it.
  if (myCamera) {
    Vec3 p = myCamera->Owner()->transform.Position();
    myCamera->Owner()->transform.SetPosition({data.CameraX, p.y, p.z});
  }
  for (std::size_t i = 0; i < data.arrayOfGeneratorObjectUsed.size(); ++i)
    if (arrayOfGeneratorsObjects[i])
      arrayOfGeneratorsObjects[i]->currentIndexToActive = data.arrayOfGeneratorObjectUsed[i];
  // Replayed taps are whole taps: the release gives camera panning back.
  for (std::size_t i = 0; i < data.arrayOfSwitcherObjectsUsed.size(); ++i)
    if (SwitcherObject* s = arrayOfSwitcherObjects[i].Get();
        s && !data.arrayOfSwitcherObjectsUsed[i]) {
      s->OnMouseDown();
      s->OnPointerUp();
    }
  for (std::size_t i = 0; i < data.arrayOfStateChangerObjectsUsed.size(); ++i)
    if (StateChangerObject* s = arrayOfStateChangerObjects[i].Get())
      for (int step = 0; step < data.arrayOfStateChangerObjectsUsed[i]; ++step) {
        s->OnMouseDown();
        s->OnPointerUp();
      }
  // Each object back where it was saved, at its saved size; objects the room gained since the
  // file was written start as the scene has them.
  const std::size_t saved = data.arrayOfPositionsX.size();
  if (saved < arrayOfObjectStateToSave.size())
    Log("Save file " + pathName + " holds " + std::to_string(saved) + " of the room's " +
        std::to_string(arrayOfObjectStateToSave.size()) +
        " objects: the others start as on a first visit");
  for (std::size_t i = 0; i < saved; ++i)
    if (Interactable* item = arrayOfObjectStateToSave[i].Get())
      RestorePlacement(*item->Owner(), {data.arrayOfPositionsX[i], data.arrayOfPositionsY[i], 0},
                       data.arrayOfLocalScaleX[i]);
  const bool frozen = SavedFrozen(data);
  if (frozen)
    Log("Save file " + pathName +
        " was written while the room was blocked: its objects are draggable as the room has them");
  for (std::size_t i = 0; i < saved; ++i) {
    Interactable* item = arrayOfObjectStateToSave[i].Get();
    if (!item) continue;
    // Whether it can be dragged, and whether it is shown.
    item->RestoreAllowToDrag(frozen ? HealedAllowToDrag(*item) : data.arrayOfIsAllowToDrag[i]);
    item->Owner()->SetActive(data.arrayOfActiveStatus[i]);
    // A seat is only ever hidden by taking its place.
    if (auto* seat = item->Owner()->GetComponent<SeatArrangmentHandler>();
        seat && !data.arrayOfActiveStatus[i])
      seat->RetakeSavedPlace();
    // A character that can be dragged lands again, what it holds drawn in its hands.
    if (item->isAllowToDrag && item->IsCharacter())
      SettleCharacter(static_cast<CharacterManager&>(*item));
    // An object saved without a layer has nothing to draw and keeps its sorting.
    const auto& layer = data.arrayOfSortingLayerName[i];
    const int base = data.arrayOfBaseSortingOrder[i];
    if (layer) item->ChangeMySortingOrderAccordingToPlace(base + 1, *layer);
    // A file written by an earlier version may hold a moment: something on its way, frozen.
    if (item->Owner()->ActiveInHierarchy() && CaughtInAMoment(*item)) {
      Log("Saved " + item->Owner()->name + " was on its way somewhere: it goes back to rest");
      BringToRest(*item);
      continue;
    }
    if (layer) StartRoutine(ChangeSortingOrder(item, base, *layer));
  }
  // The areas settle what they hold, as a drop would.
  RefreshPlacingObjects(true);
}

void StateSaverAndLoader::SettleCharacter(CharacterManager& character) {
  for (const auto& hand : character.arrayOfHands) {
    if (!hand || hand->ChildCount() == 0) continue;
    SceneObject* point = hand->GetChild(0);
    if (point->ChildCount() != 1) continue;
    auto* area = hand->GetComponent<PlacingObjectData>();
    auto* held = point->GetChild(0)->GetComponent<Interactable>();
    if (!area || !held) continue;
    int order = area->getSortingOrderToPlace();
    Log(hand->name + " " + std::to_string(order));
    held->ChangeMySortingOrderAccordingToPlace(order, kDefaultLayer);
  }
  Log(character.Owner()->name + " Interacted With Called");
  character.InteractedWith();
}

}  // namespace cb
