#include "app/game_monkey_watch.h"

#include <algorithm>
#include <cstdio>

#include "core/camera_controller.h"
#include "core/character_bar_controller.h"
#include "core/game_manager.h"
#include "core/interactable.h"
#include "core/item_mover.h"
#include "core/locker_object.h"
#include "core/placing_object_data.h"
#include "core/progress_keys.h"
#include "flow/back_button_script.h"
#include "flow/exit_pop_up.h"
#include "flow/go_to_next_scene_direct.h"
#include "flow/go_to_next_scene_script.h"
#include "flow/item_enabler.h"
#include "flow/main_menu_script.h"
#include "flow/scene_catalogue.h"
#include "flow/scene_leaving.h"
#include "flow/selection_script.h"
#include "flow/setting_script.h"
#include "locations/cleaning_collision.h"
#include "locations/cleaning_handler.h"
#include "locations/cleaning_indicator_script.h"
#include "locations/cleaning_tool.h"
#include "locations/location_script.h"
#include "locations/locker_room_script.h"
#include "locations/minigame_catalogue.h"
#include "locations/minigame_object_script.h"
#include "locations/stain_remover_script.h"
#include "minigames/decoration_button_handler.h"
#include "minigames/open_deoration_pop_up.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"
#include "platform/script/script_runner.h"
#include "platform/storage/key_value_store.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace cb {

namespace {

/// The decoration pop-up of the locker room: shown and hidden, never cloned.
constexpr std::string_view kLockerDecoration = "LockerDecoration";
/// The names of the user-interface buttons that close what covers the main menu without a
/// grown-up: the consent question's no (its yes asks a grown-up), the grown-up gate's cross.
constexpr std::string_view kMenuAnswers[] = {"DeclineButton", "NoButton", "PrivacyOkButton",
                                             "ConsentPrivacyOkButton", "LaterButton",
                                             "CrossButton"};
/// World units a resting object may be off its start, off the ground, or outside the room.
constexpr float kRestTolerance = 0.15f, kRoomMargin = 1;
/// How far inside the edge of a thing's collider a finger picks it up, as a part of its size.
constexpr float kGrabInset = 0.15f;

std::string Path(const SceneObject& object) {
  std::string path = object.name;
  for (const SceneObject* p = object.Parent(); p; p = p->Parent()) path = p->name + "/" + path;
  return path;
}

bool IsBelow(const SceneObject& object, const SceneObject* ancestor) {
  return ancestor && object.transform.IsChildOf(&ancestor->transform);
}

/// A tap on the screen point `screen`, in reference pixels.
std::string TapOn(Vec2 screen) {
  char line[64];
  std::snprintf(line, sizeof line, "tap %.1f %.1f\n",
                screen.x * ScriptRunner::kReferenceWidth / float(Screen::Width()),
                screen.y * ScriptRunner::kReferenceHeight / float(Screen::Height()));
  return line;
}

/// The tap on `object` when the child can tap it now; empty when it is covered or unusable.
std::string TapOnObject(World& world, const SceneObject* object) {
  if (!object) return {};
  for (const TapTarget& t : FindTapTargets(world))
    if (t.object == object) return TapOn(t.screen);
  return {};
}

bool ColliderOn(const SceneObject* o) {
  if (!o || !o->ActiveInHierarchy()) return false;
  const auto* c = o->GetComponent<Collider>();
  return c && c->IsActiveAndEnabled();
}

bool IsLocation(std::string_view scene) {
  return scene == SceneCatalogue::kClassroom || scene == SceneCatalogue::kLockerRoom ||
         scene == SceneCatalogue::kLaboratory || scene == SceneCatalogue::kPlayground;
}

int SceneNumber(std::string_view scene) {
  for (std::size_t i = 0; i < SceneCatalogue::kNumbered.size(); ++i)
    if (SceneCatalogue::kNumbered[i] == scene) return static_cast<int>(i);
  return -1;
}

/// Whether the object leaves the scene when tapped.
bool Leaves(const SceneObject& o) {
  if (o.GetComponent<GoToNextSceneScript>() || o.GetComponent<GoToNextSceneDirect>()) return true;
  World& world = World::Current();
  for (const SettingScript* s : world.FindObjectsOfType<SettingScript>())
    if (s->homeButton && s->homeButton->Owner() == &o) return true;
  for (const SelectionScript* s : world.FindObjectsOfType<SelectionScript>())
    for (const auto& level : s->selectLevel)
      if (level && level->Owner() == &o) return true;
  for (const MainMenuScript* m : world.FindObjectsOfType<MainMenuScript>())
    if (m->playButton && m->playButton->Owner() == &o) return true;
  // The exit question's yes quits the game.
  return o.name == "YesButton" && o.Parent() && o.Parent()->name == "ExitPopBg";
}

/// The button that opens the settings pop-up, a child of the settings' own object.
SceneObject* SettingsButton(const SettingScript& settings) {
  return settings.Owner()->FindChild("SettingButton");
}

bool IsSettingsButton(const SceneObject& o) {
  for (const SettingScript* s : World::Current().FindObjectsOfType<SettingScript>())
    if (SettingsButton(*s) == &o) return true;
  return false;
}

/// The mini-game `o` opens when tapped, or empty: an entry, a locker or the paint box, the
/// play pop-up's yes.
std::string Opens(const SceneObject& o) {
  if (const auto* entry = o.GetComponent<MinigameObjectScript>())
    return entry->objectPopUp ? entry->objectPopUp->name : std::string();
  if (o.GetComponent<OpenDeorationPopUp>() || o.GetComponent<DecorationButtonHandler>())
    return std::string(kLockerDecoration);
  const LocationScript* room = LocationScript::current;
  if (room && room->playPopUp && room->playPopUp->ChildCount() > 2 &&
      room->playPopUp->GetChild(2) == &o)
    return "the play pop-up's yes";
  return {};
}

/// The screen point of the centre of `o`'s collider, which is switched on.
Vec2 ScreenCentre(const Camera& camera, const SceneObject& o) {
  return camera.WorldToScreenPoint(o.GetComponent<Collider>()->WorldBounds().Center());
}

/// A cleaning tool with nothing left to clean: the game sends it off the side of the room.
bool FinishedTool(const SceneObject& o) {
  if (const auto* tool = o.GetComponent<CleaningIndicatorScript>())
    return !CleaningTool::AnyDirtLeft(tool->objectsToClean);
  if (const auto* cloth = o.GetComponent<StainRemoverScript>())
    return !CleaningTool::AnyDirtLeft(cloth->objectsToClean);
  return false;
}

/// Whether the mini-game `entry` is open: its controller on an active copy named like the
/// mini-game, or like a clone of it (the garden's copy keeps the clone's name).
bool MinigameOpen(World& world, const MinigameCatalogue::Entry& entry) {
  if (MinigameCatalogue::OpenController(entry.name)) return true;
  const SceneObject* clone = world.Find(std::string(entry.name) + "(Clone)");
  return clone && MinigameCatalogue::ControllerOn(*clone, entry.controller);
}

/// A cleaning job with work left, as the hints of what is carried show it.
struct CleaningJob {
  /// What the child carries: a tool or a piece of litter.
  SceneObject* carried = nullptr;
  /// The part of it that does the work: a broom's or a brush's wiper, else what is carried.
  const SceneObject* worker = nullptr;
  /// Where it goes: the dirt it still has to clean, or the bins.
  std::vector<const SceneObject*> places;
  /// Rubbed on the places rather than let go in them.
  bool rub = true;
};

std::vector<const SceneObject*> Tappable(const std::vector<Ref<SceneObject>>& objects,
                                         bool dirtOnly) {
  std::vector<const SceneObject*> out;
  for (const Ref<SceneObject>& o : objects)
    if (ColliderOn(o.Get()) && (!dirtOnly || CleaningTool::IsDirty(o))) out.push_back(o.Get());
  return out;
}

/// The jobs of the tools and the litter that can be picked up now and have work left.
std::vector<CleaningJob> CleaningJobs(World& world) {
  std::vector<CleaningJob> jobs;
  for (CleaningIndicatorScript* tool : world.FindObjectsOfType<CleaningIndicatorScript>()) {
    const auto* wiper = tool->Owner()->GetComponentInChildren<CleaningCollision>();
    jobs.push_back({tool->Owner(), wiper ? wiper->Owner() : tool->Owner(),
                    Tappable(tool->objectsToClean, true)});
  }
  for (StainRemoverScript* cloth : world.FindObjectsOfType<StainRemoverScript>())
    jobs.push_back({cloth->Owner(), cloth->Owner(), Tappable(cloth->objectsToClean, true)});
  for (CleaningHandler* litter : world.FindObjectsOfType<CleaningHandler>())
    jobs.push_back({litter->Owner(), litter->Owner(), Tappable(litter->objectsToClean, false),
                    false});
  std::erase_if(jobs, [](const CleaningJob& job) {
    const auto* item = job.carried->GetComponent<Interactable>();
    return job.places.empty() || !item || !item->isAllowToDrag || !ColliderOn(job.carried) ||
           !ColliderOn(job.worker);
  });
  return jobs;
}

}  // namespace

std::vector<HeldLock> GameMonkeyWatch::HeldLocks() const {
  std::vector<HeldLock> held;
  // A drag ends with its finger; the others are held while a pop-up or a mini-game is in front.
  if (ItemMover::selectedItem) held.push_back({"the dragged object (ItemMover::selectedItem)"});
  if (CameraController::stop) held.push_back({"the camera pause (CameraController::stop)", true});
  if (EnableDisableItems::instance && EnableDisableItems::instance->IsBlocked())
    held.push_back({"the item block (EnableDisableItems::IsBlocked)", true});
  if (Time::TimeScale() == 0) held.push_back({"the time scale 0", true});
  if (GameManager::gamePaused) held.push_back({"the game pause (GameManager::gamePaused)", true});
  // A leave, once begun, finishes by itself; so does a room's start, unless a pop-up pauses
  // the game meanwhile.
  if (SceneLeaving::HasBegun()) held.push_back({"the leave already begun (SceneLeaving)"});
  if (const LocationScript* room = LocationScript::current; room && !room->HasStarted())
    held.push_back({"the room's start (LocationScript)", Time::TimeScale() == 0});
  if (const LocationScript* room = LocationScript::current; room && room->TickPending())
    held.push_back({"a pending tick (LocationScript)", true});
  return held;
}

bool GameMonkeyWatch::LongAnimationRunning() const {
  return SceneCatalogue::IsActive(SceneCatalogue::kLoading);
}

bool GameMonkeyWatch::WayBackReachable() const {
  // The Back key is the way back everywhere: the locations and the selection leave through it,
  // the main menu opens its exit question with it.
  const World& world = World::Current();
  auto listening = [](const auto& list) {
    for (const auto* b : list)
      if (b->IsActiveAndEnabled()) return true;
    return false;
  };
  return listening(world.FindObjectsOfType<BackButtonScript>()) ||
         listening(world.FindObjectsOfType<ExitPopUp>());
}

void GameMonkeyWatch::Observe(World& world) {
  if (std::string now = Activity(world); !now.empty()) opened.insert(now);
  const LocationScript* room = LocationScript::current;
  const std::string& scene = world.ActiveSceneName();
  if (!room || !IsLocation(scene) || draggableAtStart.contains(scene) || !room->IsInFreePlay())
    return;
  std::vector<std::string>& names = tasks[scene];
  for (const auto& task : room->checkListTask)
    if (task) names.push_back(task->name);
  for (const MinigameObjectScript* entry : world.FindObjectsOfType<MinigameObjectScript>(true))
    if (entry->objectPopUp) offered.insert(entry->objectPopUp->name);
  if (world.FindObjectOfType<DecorationButtonHandler>(true))
    offered.insert(std::string(kLockerDecoration));
  std::vector<std::string>& draggable = draggableAtStart[scene];
  for (const Interactable* item : world.FindObjectsOfType<Interactable>())
    if (item->AllowToDragUnblocked()) draggable.push_back(Path(*item->Owner()));
}

void GameMonkeyWatch::Judge(TapTarget& target) const {
  if (!target.object) return;
  const SceneObject& o = *target.object;
  if (Leaves(o)) {
    target.leaves = true;
    target.appeal = kLeavingAppeal;
  } else if (IsSettingsButton(o)) {
    target.appeal = kSettingsAppeal;
  } else if (std::string game = Opens(o); !game.empty()) {
    target.appeal = opened.contains(game) ? kOpensAppeal : kNeverOpenedAppeal;
  }
}

std::vector<TapTarget> GameMonkeyWatch::DropSpots(World& world) const {
  std::vector<TapTarget> spots;
  Camera* camera = Camera::Main();
  if (!camera) return spots;
  auto add = [&](const SceneObject* o) {
    if (!ColliderOn(o)) return;
    Vec2 p = camera->WorldToScreenPoint(o->GetComponent<Collider>()->WorldBounds().Center());
    if (p.x >= 0 && p.y >= 0 && p.x < float(Screen::Width()) && p.y < float(Screen::Height()))
      spots.push_back({TapTarget::Kind::Collider, p, o->name, o});
  };
  for (const PlacingObjectData* area : world.FindObjectsOfType<PlacingObjectData>())
    add(area->Owner());
  // The dirt a tool is rubbed on.
  if (const LocationScript* room = LocationScript::current)
    for (const auto& dirt : room->cleaningObjects) add(dirt.Get());
  return spots;
}

std::vector<HintedDrag> GameMonkeyWatch::HintedDrags(World& world) const {
  std::vector<HintedDrag> drags;
  const Camera* camera = Camera::Main();
  // A pop-up in front (the checklist, a mini-game) holds the room's things.
  if (!camera || !IsLocation(world.ActiveSceneName()) || !Unsettled(world).empty() ||
      CameraController::stop || (ItemMover::instance && ItemMover::instance->stop))
    return drags;
  const std::vector<TapTarget> targets = FindTapTargets(world);
  for (const CleaningJob& job : CleaningJobs(world)) {
    auto grab = std::find_if(targets.begin(), targets.end(),
                             [&](const TapTarget& t) { return t.object == job.carried; });
    if (grab == targets.end()) continue;
    // Held as near the working part as the thing allows, so that dirt high on a wall is in
    // reach; the finger goes where the worker lands on the place.
    const Bounds held = job.carried->GetComponent<Collider>()->WorldBounds();
    const Vec3 worker = job.worker->GetComponent<Collider>()->WorldBounds().Center();
    const Vec3 inset = (held.max - held.min) * kGrabInset;
    const Vec2 from = camera->WorldToScreenPoint(
        {std::clamp(worker.x, held.min.x + inset.x, held.max.x - inset.x),
         std::clamp(worker.y, held.min.y + inset.y, held.max.y - inset.y), 0});
    const Vec2 offset = from - ScreenCentre(*camera, *job.worker);
    for (const SceneObject* place : job.places)
      drags.push_back({job.carried->name + (job.rub ? " on " : " into ") + Path(*place), from,
                       ScreenCentre(*camera, *place) + offset, job.rub});
  }
  return drags;
}

std::vector<Vec2> GameMonkeyWatch::Sights(World& world) const {
  std::vector<Vec2> sights;
  const Camera* camera = Camera::Main();
  // Inside an open mini-game, or with a pop-up in front, the room doesn't pan.
  if (!camera || !IsLocation(world.ActiveSceneName()) || !Activity(world).empty() ||
      !Unsettled(world).empty() || CameraController::stop)
    return sights;
  for (const MinigameObjectScript* entry : world.FindObjectsOfType<MinigameObjectScript>())
    if (entry->objectPopUp && !opened.contains(entry->objectPopUp->name) &&
        ColliderOn(entry->Owner()))
      sights.push_back(ScreenCentre(*camera, *entry->Owner()));
  if (const LockerRoomScript* lockers = LockerRoomScript::instance;
      lockers && !opened.contains(std::string(kLockerDecoration)) &&
      ColliderOn(lockers->decorationButton.Get()))
    sights.push_back(ScreenCentre(*camera, *lockers->decorationButton));
  for (const CleaningJob& job : CleaningJobs(world))
    sights.push_back(ScreenCentre(*camera, *job.carried));
  return sights;
}

std::vector<WayOut> GameMonkeyWatch::WaysOut(World& world) const {
  std::vector<WayOut> ways;
  if (SceneLeaving::HasBegun()) return ways;
  if (WayBackReachable() && !SceneCatalogue::IsActive(SceneCatalogue::kMainMenu))
    ways.push_back({"the Back key", "key escape\n"});
  const LocationScript* room = LocationScript::current;
  for (const GoToNextSceneScript* go : world.FindObjectsOfType<GoToNextSceneScript>()) {
    bool next = room && room->nextButton && room->nextButton->Owner() == go->Owner();
    if (std::string tap = TapOnObject(world, go->Owner()); !tap.empty())
      ways.push_back({next ? "the next button" : "the on-screen back", tap});
  }
  for (const SettingScript* s : world.FindObjectsOfType<SettingScript>()) {
    if (!s->homeButton || SceneCatalogue::IsActive(SceneCatalogue::kMainMenu)) continue;
    // The pop-up opens at once with Home where its layout puts it.
    const auto* home = s->homeButton->Owner()->GetComponent<RectTransform>();
    std::string tap = TapOnObject(world, SettingsButton(*s));
    if (!home || tap.empty()) continue;
    Vec2 centre = s->homeButton->Owner()->transform.TransformPoint(home->Rect().Center()).xy();
    ways.push_back({"Home", tap + "frames 2\n" + TapOn(centre)});
  }
  return ways;
}

std::string GameMonkeyWatch::WayIn(World& world, const std::string& home) const {
  const std::string& scene = world.ActiveSceneName();
  const int homeNumber = SceneNumber(home);
  if (homeNumber < 0 || scene == home || SceneLeaving::HasBegun() ||
      SceneCatalogue::IsActive(SceneCatalogue::kLoading))
    return {};
  if (scene == SceneCatalogue::kMainMenu) {
    if (homeNumber == 0) return {};
    std::vector<TapTarget> targets = FindTapTargets(world);
    for (const MainMenuScript* m : world.FindObjectsOfType<MainMenuScript>())
      for (const TapTarget& t : targets)
        if (m->playButton && t.object == m->playButton->Owner()) return TapOn(t.screen);
    for (const TapTarget& t : targets)
      if (std::find(std::begin(kMenuAnswers), std::end(kMenuAnswers), t.name) !=
          std::end(kMenuAnswers))
        return TapOn(t.screen);
    return {};
  }
  if (scene == SceneCatalogue::kSelection && homeNumber > 1) {
    for (const SelectionScript* s : world.FindObjectsOfType<SelectionScript>()) {
      for (std::size_t level = 0; level < s->selectLevel.size(); ++level) {
        if (level >= s->levelSceneNumber.size() || s->levelSceneNumber[level] != homeNumber)
          continue;
        const int newest = KeyValueStore::Current().GetInt(std::string(ProgressKeys::kCurrentLevel));
        // Where the child has not opened the level yet, the room is started again as the
        // run started it.
        if (static_cast<int>(level) > newest) return "launch \"" + home + "\"\n";
        if (s->selectLevel[level]) return TapOnObject(world, s->selectLevel[level]->Owner());
      }
    }
    return {};
  }
  // Back to the selection, and on to the main menu when that is home.
  return WayBackReachable() ? "key escape\n" : std::string();
}

std::string GameMonkeyWatch::ChecksOnReturn() const {
  return "wait until game settled timeout 30\nwait 1\ncheck game room\n";
}

std::string GameMonkeyWatch::Unsettled(World& world) const {
  if (!IsLocation(world.ActiveSceneName())) return {};
  const LocationScript* room = LocationScript::current;
  if (!room) return "the location has no controller";
  if (!room->IsInFreePlay()) return "the room is not in free play yet";
  if (EnableDisableItems::instance && EnableDisableItems::instance->IsBlocked())
    return "the room is blocked";
  if (ItemMover::selectedItem) return "an object is being dragged";
  return {};
}

std::optional<std::string> GameMonkeyWatch::Check(World& world, const std::string& name) const {
  std::string found;
  if (name == "settled")
    found = Unsettled(world);
  else if (name == "room")
    found = RoomProblems(world);
  else
    found = "no game check named \"" + name + "\" (settled, room)";
  if (found.empty()) return std::nullopt;
  return found;
}

std::string GameMonkeyWatch::RoomProblems(World& world) const {
  std::string out;
  if (!IsLocation(world.ActiveSceneName()) || !LocationScript::current) return out;
  DraggableProblems(world, out);
  RestingProblems(world, out);
  TaskProblems(world, out);
  return out;
}

void GameMonkeyWatch::DraggableProblems(World& world, std::string& out) const {
  auto start = draggableAtStart.find(world.ActiveSceneName());
  if (start == draggableAtStart.end()) return;
  std::multimap<std::string, const Interactable*> now;
  for (const Interactable* item : world.FindObjectsOfType<Interactable>(true))
    now.emplace(Path(*item->Owner()), item);
  const CharacterBarController* bar = CharacterBarController::instance;
  for (const std::string& path : start->second) {
    auto it = now.find(path);
    // Moved elsewhere: it is found by the checks of where things rest.
    if (it == now.end()) continue;
    const Interactable* item = it->second;
    now.erase(it);
    const SceneObject& o = *item->Owner();
    // Gone on purpose (a finished tool, binned litter), standing in the bar.
    if (!o.ActiveInHierarchy() || item->AllowToDragUnblocked()) continue;
    if (bar && IsBelow(o, bar->Owner())) continue;
    bool shut = false;
    for (const SceneObject* p = o.Parent(); p && !shut; p = p->Parent())
      if (const auto* locker = p->GetComponent<LockerObject>())
        shut = locker->CurrentState() == lockerState::close;
    if (!shut) out += path + " could be dragged when the room first started and can't now; ";
  }
}

void GameMonkeyWatch::RestingProblems(World& world, std::string& out) const {
  Camera* camera = Camera::Main();
  const CameraController* pan = CameraController::instance;
  if (!camera || !pan) return;
  const float halfWidth = camera->HalfWidth();
  const float left = pan->MinimumCameraX() - halfWidth - kRoomMargin;
  const float right = pan->MaximumCameraX() + halfWidth + kRoomMargin;
  const float cameraY = camera->Owner()->transform.Position().y;
  const float bottom = cameraY - camera->orthographicSize - kRoomMargin;
  const float top = cameraY + camera->orthographicSize + kRoomMargin;
  std::vector<const Collider*> ground;
  for (const Collider* c : world.FindObjectsOfType<Collider>())
    if (c->Owner()->tag == "Ground") ground.push_back(c);
  char line[160];
  for (const Interactable* item : world.FindObjectsOfType<Interactable>()) {
    const SceneObject& o = *item->Owner();
    if (FinishedTool(o)) continue;
    const Vec3 p = o.transform.Position();
    if (p.x < left || p.x > right || p.y < bottom || p.y > top) {
      std::snprintf(line, sizeof line, " rests outside the room at (%.2f, %.2f); ", p.x, p.y);
      out += Path(o) + line;
      continue;
    }
    if (o.Parent() || (p - item->originalPosition).Length() <= kRestTolerance) continue;
    // On the ground as a drop finds it: the ground under the object's drop circle, or the
    // ground's own height, where a drop straight down lands.
    const float reach = item->boundsArea * 0.25f + kRestTolerance;
    bool onGround = std::any_of(ground.begin(), ground.end(), [&](const Collider* g) {
      Bounds b = g->WorldBounds();
      Vec2 nearest{std::clamp(p.x, b.min.x, b.max.x), std::clamp(p.y, b.min.y, b.max.y)};
      bool over = p.x >= b.min.x - reach && p.x <= b.max.x + reach;
      return (nearest - p.xy()).Length() <= reach ||
             (over && std::abs(p.y - g->Owner()->transform.Position().y) <= kRestTolerance);
    });
    if (!onGround) {
      std::snprintf(line, sizeof line, " rests in mid-air at (%.2f, %.2f) with no parent; ", p.x,
                    p.y);
      out += Path(o) + line;
    }
  }
}

void GameMonkeyWatch::TaskProblems(World& world, std::string& out) const {
  const LocationScript& room = *LocationScript::current;
  bool allDone = true;
  for (int task = 0; task < static_cast<int>(room.checkListTask.size()); ++task)
    allDone = allDone && room.CheckTheCheckList(task);
  if (allDone) return;
  // The mini-games finish tasks, and a finished one may be played again: every entry stays.
  for (const MinigameObjectScript* entry : world.FindObjectsOfType<MinigameObjectScript>(true))
    if (!ColliderOn(entry->Owner()))
      out += Path(*entry->Owner()) + " (a mini-game's entry) can't be tapped; ";
  const LockerRoomScript* lockers = LockerRoomScript::instance;
  if (!lockers) return;
  const bool clean = room.CheckTheCheckList(LockerRoomScript::kCleaning);
  if (!clean && std::none_of(room.cleaningObjects.begin(), room.cleaningObjects.end(),
                             [](const auto& dirt) { return ColliderOn(dirt.Get()); }))
    out += "the cleaning is not done and no dirt is left to clean; ";
  if (clean && !room.CheckTheCheckList(LockerRoomScript::kDecoration) &&
      !ColliderOn(lockers->decorationButton.Get()))
    out += "the room is clean and the paint box can't be tapped; ";
  if (room.CheckTheCheckList(LockerRoomScript::kDecoration) &&
      !room.CheckTheCheckList(LockerRoomScript::kPutAway))
    for (const auto& thing : lockers->objectToPut) {
      if (!thing || KeyValueStore::Current().GetInt(ProgressKeys::InLocker(thing->name)) == 1)
        continue;
      const auto* item = thing->GetComponent<Interactable>();
      if (!thing->ActiveInHierarchy() || !item || !item->AllowToDragUnblocked())
        out += Path(*thing) + " is not put away and can't be dragged; ";
    }
}

std::string GameMonkeyWatch::Activity(World& world) const {
  if (!IsLocation(world.ActiveSceneName())) return {};
  for (const MinigameCatalogue::Entry& entry : MinigameCatalogue::All())
    if (MinigameOpen(world, entry)) return std::string(entry.name);
  if (const SceneObject* decoration = world.Find(kLockerDecoration);
      decoration && decoration->ActiveInHierarchy())
    return std::string(kLockerDecoration);
  return {};
}

std::string GameMonkeyWatch::ProgressReport() const {
  std::string lines = "monkey: mini-games never opened:";
  std::string never;
  for (const std::string& game : offered)
    if (!opened.contains(game)) never += " " + game;
  lines += never.empty() ? " none" : never;
  lines += "\nmonkey: tasks finished:";
  if (tasks.empty()) lines += " no location played";
  for (const auto& [scene, names] : tasks) {
    int done = 0;
    std::string which;
    for (const std::string& task : names)
      if (KeyValueStore::Current().GetInt(ProgressKeys::Task(task)) == 1) {
        ++done;
        which += " " + task;
      }
    lines += "\n  " + scene + ": " + std::to_string(done) + " of " +
             std::to_string(names.size()) + (which.empty() ? "" : " (" + which.substr(1) + ")");
  }
  return lines;
}

}  // namespace cb
