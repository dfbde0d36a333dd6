/*
 * Runs a location's visit from restore to level end. Start hides the indicators and starts a
 * routine that waits for the saved room, copies the stored task flags into the ticks, then shows
 * the checklist and flies it into its button. After that, ShowNextIndicator stores each finished
 * task and starts a tick: the checklist opens, the row fills, and closing it leads to the next
 * queued tick, the next open task or the level end. Two things keep these flows apart:
 * taskComplete, true from the start of a tick until its checklist has closed, and the per-reason
 * room holds.
 */
#include "locations/location_script.h"

#include <algorithm>

#include "core/camera_controller.h"
#include "core/character_bar_controller.h"
#include "core/game_manager.h"
#include "core/instructions.h"
#include "core/progress_keys.h"
#include "core/sound_manager.h"
#include "core/state_saver_and_loader.h"
#include "flow/flow_tweens.h"
#include "flow/item_enabler.h"
#include "flow/scene_catalogue.h"
#include "flow/scene_leaving.h"
#include "flow/ui_space.h"
#include "locations/cleaning_tool.h"
#include "locations/minigame_catalogue.h"
#include "locations/minigame_object_script.h"
#include "platform/base/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/tween.h"
#include "platform/storage/key_value_store.h"
#include "platform/time/time.h"

namespace cb {

namespace {

int Read(const std::string& key) { return KeyValueStore::Current().GetInt(key); }
void Write(const std::string& key, int value) { KeyValueStore::Current().SetInt(key, value); }

// The key is built from the active scene's name, so one shared class keeps a separate completion
// flag for each location.
std::string ActivityCompleteKey() {
  return ProgressKeys::ActivityComplete(World::Current().ActiveSceneName());
}

void BlockRoom() {
  if (EnableDisableItems::instance) EnableDisableItems::instance->DisableInteractiveItems();
}
void RestoreRoom() {
  if (EnableDisableItems::instance) EnableDisableItems::instance->EnableInteractiveItems();
}

void SetCameraControllerEnabled(bool enabled) {
  if (CameraController::instance) CameraController::instance->SetEnabled(enabled);
}

void SetActive(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void LocationScript::Awake() { current = this; }

// Clears the pointer only if it is still this controller's, because another location's Awake may
// already have replaced it.
void LocationScript::OnDestroy() {
  if (current == this) current = nullptr;
}

// The indicators stay hidden until the checklist lands, so no hint shows while the room is being
// restored.
void LocationScript::Start() {
  taskComplete = false;
  characterButtonPressed = false;
  DisableMinigameIndicator();
  StartRoutine(StartAfterOneSecond());
}

// taskComplete stays true until the checklist of a tick has shrunk its close button and gone, so
// free play resumes only then.
bool LocationScript::IsInFreePlay() const {
  return startFinished && !taskComplete && !SceneLeaving::HasBegun();
}

// Blocks only on the first hold for a reason. Together with ReleaseRoom this pairs one BlockRoom
// with one RestoreRoom, however often either is called.
void LocationScript::HoldRoom(Hold reason) {
  bool& held = holds[static_cast<int>(reason)];
  if (held) return;
  held = true;
  BlockRoom();
}

// Releasing a reason that isn't held does nothing, so FinishStart can be called on every path out
// of the start.
void LocationScript::ReleaseRoom(Hold reason) {
  bool& held = holds[static_cast<int>(reason)];
  if (!held) return;
  held = false;
  RestoreRoom();
}

Routine LocationScript::StartAfterOneSecond() {
  co_await WaitSeconds{1};
  // The tasks done are restored after the saved room, so that the store has the last word: a
  // room saved just before a chore was finished comes back with the chore's dirt gone.
  while (StateSaverAndLoader::instance && StateSaverAndLoader::instance->IsRestoring())
    co_await NextFrame();
  ToDisableItems();
  co_await WaitSeconds{1};
  StartGame();
}

// Fills checkListTaskComplete from the store before StartGame, since SetNextTask later searches
// that vector and not the store.
void LocationScript::ToDisableItems() {
  // The ticks of the tasks done on earlier visits.
  checkListTaskComplete.resize(checkListTask.size(), false);
  for (std::size_t i = 0; i < checkListTask.size(); ++i) {
    const int task = static_cast<int>(i);
    const bool done = CheckTheCheckList(task);
    if (done) {
      if (checkListButton && task < checkListButton->Owner()->ChildCount())
        checkListButton->Owner()->GetChild(task)->SetActive(true);
      // A tick from an earlier visit is drawn full at once; the animated fill belongs to
      // CheckTheTask.
      if (Image* tick = TickImage(task)) tick->SetFillAmount(1);
      checkListTaskComplete[i] = true;
    }
    TaskRestored(task, done);
  }
  // A location finished before is marked complete.
  if (AllTasksDone()) Write(ActivityCompleteKey(), 1);
}

void LocationScript::StartGame() {
  HoldRoom(Hold::Start);
  ShowCheckList();
}

// Opens free play. Each path through ShowCheckList ends here, directly or when the list lands in
// CloseList; without it startFinished would stay false and SaveNowAndThen would never save.
void LocationScript::FinishStart() {
  ReleaseRoom(Hold::Start);
  startFinished = true;
}

// Takes one of three ways: the location is already complete, the checklist or its button is
// absent, or the full fly-in plays. Only the last reaches CheckListLanded, so on the other two
// this start leaves the indicators hidden.
void LocationScript::ShowCheckList() {
  // A complete location shows its way on at once.
  if (Read(ActivityCompleteKey()) != 0) {
    CameraController::stop = false;
    SetActive(checkList, false);
    // The room comes back before the checklist button goes: the item enabler may list the
    // button, and would show it again.
    FinishStart();
    if (checkListButton) checkListButton->Owner()->SetActive(false);
    if (nextButton) {
      if (auto* image = nextButton->Owner()->GetComponent<Image>()) image->SetFillAmount(1);
      nextButton->interactable = true;
    }
    SetCameraControllerEnabled(true);
    return;
  }
  // Otherwise the checklist flies in, pulses and flies into its button.
  SetCameraControllerEnabled(false);
  if (!checkList || !checkListButton) {
    FinishStart();
    return;
  }
  checkList->SetActive(true);
  Instructions::SayShown(checkListTask, Turn::AfterCurrent);
  // Each pulse is a quarter second shorter than the fly-in: with gameSpeed at 1, the move takes 1
  // second and the four pulses 0.75 each. They end at scale 0.8, the size CloseList puts back.
  const float pulse = GameManager::gameSpeed - 0.25f;
  Transform& list = checkList->transform;
  Tweens::LocalMove(list, Vec3{}, GameManager::gameSpeed)
      .Then([&list, pulse] {
        return Tweens::Scale(list, {0.7f, 0.7f, 1}, pulse);
      })
      .Then([&list, pulse] {
        return Tweens::Scale(list, {0.8f, 0.8f, 1}, pulse);
      })
      .Then([&list, pulse] {
        return Tweens::Scale(list, {0.7f, 0.7f, 1}, pulse);
      })
      .Then([&list, pulse] {
        return Tweens::Scale(list, {0.8f, 0.8f, 1}, pulse);
      })
      .OnComplete([this] {
        SoundManager::Play(animSound);
        UiSpace::PlayEffectOver(animPS.Get(), checkList->transform);
        StartRoutine(CloseList());
      });
}

Routine LocationScript::CloseList() {
  co_await WaitSeconds{1};
  Transform& list = checkList->transform;
  // Shrinking and moving run side by side for the same time, so the list vanishes as it reaches
  // the button. Only the move carries the completion step.
  Tweens::Scale(list, Vec3{}, GameManager::gameSpeed);
  Tweens::Move(list, checkListButton->GetTransform().Position(), GameManager::gameSpeed)
      .OnComplete([this] {
        UiSpace::PlayEffectOver(buttonPS.Get(), checkListButton->GetTransform());
        SoundManager::Play(buttonSound);
        // The flight left the list at the button with scale zero. Its resting place and size are
        // put back here because OpenCheckList only activates it and sets neither.
        checkList->transform.SetLocalPosition(Vec3{});
        checkList->transform.SetLocalScale({0.8f, 0.8f, 1});
        checkList->SetActive(false);
        FinishStart();
        checkListButton->interactable = true;
        SetCameraControllerEnabled(true);
        CheckListLanded();
      });
}

// Reads the store on each call, so it also sees tasks done on earlier visits. An empty row counts
// as not done.
bool LocationScript::CheckTheCheckList(int taskNumber) const {
  if (taskNumber < 0 || taskNumber >= static_cast<int>(checkListTask.size()) ||
      !checkListTask[static_cast<std::size_t>(taskNumber)])
    return false;
  return Read(ProgressKeys::Task(checkListTask[static_cast<std::size_t>(taskNumber)]->name)) == 1;
}

// Counts done tasks from 0 and stops at the first open one: with five rows and task 2 open it
// stops at 2, which isn't 5, so the answer is false. An empty list is never complete.
bool LocationScript::AllTasksDone() const {
  std::size_t done = 0;
  while (done < checkListTask.size() && CheckTheCheckList(static_cast<int>(done))) ++done;
  return !checkListTask.empty() && done == checkListTask.size();
}

// Serves both a tap on the button and OpenCheckListToTick; taskComplete tells them apart. If a tap
// comes in the quarter second before a tick opens the list, the routine's own call finds it open
// and returns, so the sound and speech don't repeat.
void LocationScript::OpenCheckList() {
  if (!checkList) return;
  // A tap on the checklist button while it is open (a tick about to show) changes nothing.
  if (holds[static_cast<int>(Hold::CheckList)] && checkList->ActiveSelf()) return;
  checkList->SetActive(true);
  HoldRoom(Hold::CheckList);
  SoundManager::Play(paperSound);
  Instructions::SayShown(checkListTask);
  // A tick is being shown; its close button comes later.
  if (taskComplete) return;
  // The game pauses while the checklist is read.
  if (Button* close = CloseButton()) {
    close->GetTransform().SetLocalScale(Vec3::One());
    close->interactable = true;
  }
  Time::SetTimeScale(0);
}

// Time is set running before the checks below, so a pause begun by OpenCheckList ends even when
// there is no close button to handle.
void LocationScript::CloseCheckList() {
  Time::SetTimeScale(1);
  Button* close = CloseButton();
  if (!close || !checkList) return;
  // After a tick: the checklist goes, then the next tick waiting or the next task.
  if (taskComplete) {
    close->interactable = false;
    Tweens::Scale(close->GetTransform(), Vec3{}, GameManager::gameSpeed).OnComplete([this] {
      if (Button* b = CloseButton()) b->interactable = true;
      // This must come before StartTick, which sets it again for the next tick. If none waits, it
      // stays false and the room returns to free play.
      taskComplete = false;
      checkList->SetActive(false);
      ReleaseRoom(Hold::CheckList);
      SoundManager::Play(paperSound);
      // Ticks come out in the order the tasks were done. The indicators and the next task wait
      // until the queue is empty.
      if (!ticksWaiting.empty()) {
        const int next = ticksWaiting.front();
        ticksWaiting.erase(ticksWaiting.begin());
        StartTick(next);
        return;
      }
      EnableMinigameIndicator();
      SetNextTask();
    });
    return;
  }
  // Read by hand: the checklist goes at once.
  close->interactable = false;
  close->GetTransform().SetLocalScale(Vec3{});
  checkList->SetActive(false);
  ReleaseRoom(Hold::CheckList);
  SoundManager::Play(paperSound);
  CheckListClosedByHand();
}

// Storing comes first, then the TaskDone hook, then the tick, so the hook already finds the flag
// set. If task 3 is done while task 1 is being ticked, 3 is stored now and queued, and
// CloseCheckList starts its tick later.
void LocationScript::ShowNextIndicator(int index) {
  if (index < 0 || index >= static_cast<int>(checkListTask.size())) {
    Log("ShowNextIndicator: there is no task " + std::to_string(index) + " in this location");
    return;
  }
  const auto i = static_cast<std::size_t>(index);
  checkListTaskComplete.resize(checkListTask.size(), false);
  checkListTaskComplete[i] = true;
  // The task is stored at once, whatever happens to its tick.
  Write(ProgressKeys::Task(checkListTask[i]->name), 1);
  if (HasIndicators() && i < indicators.size() && indicators[i])
    Write(ProgressKeys::Indicator(indicators[i]->name), 1);
  TaskDone(index);
  if (AllTasksDone()) {
    Log("Level Complete");
    Write(ActivityCompleteKey(), 1);
    Write(std::string(ProgressKeys::kLevelComplete), 1);
  }
  // One tick at a time: a task done while another is being ticked waits its turn.
  if (taskComplete) {
    ticksWaiting.push_back(index);
    return;
  }
  StartTick(index);
}

// Hides the close button and sets taskComplete before the list opens: OpenCheckList then skips
// both the pause and the button, which returns only once the row has filled.
void LocationScript::StartTick(int index) {
  currentIndex = index;
  if (Button* close = CloseButton()) {
    close->interactable = false;
    close->GetTransform().SetLocalScale(Vec3{});
  }
  taskComplete = true;
  StartRoutine(OpenCheckListToTick());
}

Routine LocationScript::OpenCheckListToTick() {
  co_await WaitSeconds{0.25f};
  OpenCheckList();
  co_await WaitSeconds{0.5f};
  CheckTheTask();
}

// Runs while the checklist is open. currentIndex can't change during the fill, because further
// tasks queue until this tick's list is closed.
void LocationScript::CheckTheTask() {
  SoundManager::Play(checkSound);
  if (checkListButton && currentIndex < checkListButton->Owner()->ChildCount())
    checkListButton->Owner()->GetChild(currentIndex)->SetActive(true);
  Image* tick = TickImage(currentIndex);
  if (!tick) return;
  FlowTweens::Fill(*tick, 1, GameManager::gameSpeed).Then([this] {
    SoundManager::Play(taskCompleteSound);
    // The sparkle lands on the row that was ticked.
    UiSpace::PlayEffectOver(taskCompletePS.Get(),
                            checkListTask[static_cast<std::size_t>(currentIndex)]->transform);
    Button* close = CloseButton();
    Tween grow = Tweens::Scale(close->GetTransform(), Vec3::One(), GameManager::gameSpeed);
    // The button accepts a tap only at full size, so the list can't be closed before the tick has
    // been seen.
    grow.OnComplete([this] {
      if (Button* b = CloseButton()) b->interactable = true;
    });
    return grow;
  });
}

// Called once no tick is waiting. It goes by checkListTaskComplete, which holds both restored
// tasks and those done on this visit.
void LocationScript::SetNextTask() {
  // The first task not done yet is the next one.
  for (std::size_t i = 0; i < checkListTaskComplete.size(); ++i)
    if (!checkListTaskComplete[i]) {
      NextOpenTask(static_cast<int>(i));
      CameraController::stop = false;
      return;
    }
  // Every task is done: the level ends and the next button fills.
  if (!checkListButton || !nextButton) return;
  EveryTaskDone();
  checkListButton->Owner()->SetActive(false);
  LevelComplete();
  // Held until the next button has filled. Without an image to fill, showNextButton runs directly
  // and the hold ends within this same call.
  HoldRoom(Hold::LevelEnd);
  nextButton->Owner()->SetActive(true);
  auto showNextButton = [this] {
    ReleaseRoom(Hold::LevelEnd);
    nextButton->Owner()->SetActive(true);
    nextButton->interactable = true;
  };
  if (auto* image = nextButton->Owner()->GetComponent<Image>())
    FlowTweens::Fill(*image, 1, GameManager::gameSpeed).OnComplete(showNextButton);
  else
    showNextButton();
}

void LocationScript::LevelComplete() {
  SoundManager::Play(endSound);
  if (levelEndPS) levelEndPS->Play();
  if (SoundManager::instance) SoundManager::instance->PlayCheer();
}

// A flag of 1 hides its indicator as well as leaving others shown, so calling this again after a
// task is done brings the hints up to date.
void LocationScript::EnableMinigameIndicator() {
  if (!HasIndicators()) return;
  for (const auto& indicator : indicators)
    if (indicator) indicator->SetActive(Read(ProgressKeys::Indicator(indicator->name)) != 1);
}

void LocationScript::DisableMinigameIndicator() {
  for (const auto& indicator : indicators) SetActive(indicator, false);
}

// Takes the larger of the two counts: if cleaningTaskCount is 0 and FinishedJobs() gives 3, the
// count becomes 3, and a cleaningTask of 3 is reached at once. The count then starts again from 0.
void LocationScript::CheckCleaningTask() {
  // Jobs finished on earlier visits count: the restored room shows them done.
  cleaningTaskCount = std::max(cleaningTaskCount + 1, CleaningTool::FinishedJobs());
  if (cleaningTaskCount != cleaningTask) return;
  cleaningTaskCount = 0;
  CelebrateCleanRoom();
  CleaningCountReached();
}

void LocationScript::CelebrateCleanRoom() {
  if (levelEndPS) levelEndPS->Play();
  if (!SoundManager::instance) return;
  SoundManager::instance->PlayCheer();
  SoundManager::instance->Say({cleanRoomPraise});
}

void LocationScript::CheckCleaningTaskOfActiveScene() {
  using namespace SceneCatalogue;
  if (!current) return;
  if (IsActive(kClassroom) || IsActive(kLockerRoom) || IsActive(kLaboratory))
    current->CheckCleaningTask();
}

// The buttons become usable only when the pop-up is fully grown. The indicators stay hidden until
// the question is answered with no.
void LocationScript::OpenPlayPopUp(SceneObject* temp) {
  if (!temp || !playPopUp) return;
  iconObject = temp;
  // Only the arrow hints stop: the start and a pending tick carry on.
  StopArrowHints();
  DisableMinigameIndicator();
  ShowPlayPopUpPicture(*temp);
  Instructions::SayShown({playPopUp});
  Tweens::Scale(playPopUp->transform, Vec3::One(), GameManager::gameSpeed).OnComplete([this] {
    SetPlayPopUpButtons(true);
  });
}

// An entry without a picture of its own leaves the pop-up's image as it was.
void LocationScript::ShowPlayPopUpPicture(SceneObject& temp) {
  const auto* entry = temp.GetComponent<MinigameObjectScript>();
  if (!entry || !entry->popUpPicture.IsSet() || playPopUp->ChildCount() < 2) return;
  if (auto* image = playPopUp->GetChild(1)->GetComponent<Image>())
    image->sprite = entry->popUpPicture;
}

// The buttons go off first, so a second tap during the shrink can't answer twice. Yes leaves the
// room blocked and starts the game; no brings back the hints and the room.
void LocationScript::PopButtonPressed(bool pressed) {
  SetPlayPopUpButtons(false);
  Tweens::Scale(playPopUp->transform, Vec3{}, GameManager::gameSpeed).OnComplete([this, pressed] {
    if (pressed) {
      if (SoundManager::instance) SoundManager::instance->Say({SoundManager::instance->LetsPlay});
      StartChosenMinigame();
      return;
    }
    EnableMinigameIndicator();
    // The mini-game entry blocked the room before it asked.
    RestoreRoom();
  });
}

void LocationScript::StartChosenMinigame() {
  if (!iconObject) return;
  if (auto* entry = iconObject->GetComponent<MinigameObjectScript>()) entry->OpenGame();
}

void LocationScript::SetPlayPopUpButtons(bool interactable) {
  for (int child : {2, 3}) {
    if (child >= playPopUp->ChildCount()) continue;
    if (auto* button = playPopUp->GetChild(child)->GetComponent<Button>())
      button->interactable = interactable;
  }
}

void LocationScript::CharacterButtonPressed() {
  if (characterButtonPressed) {
    StopArrowHints();
    return;
  }
  characterButtonPressed = true;
  // Each request gets a new number. If request 1 is waiting and a second tap comes after 0.3
  // seconds, StopArrowHints raises the number to 2, and request 1 finds the mismatch at 0.8
  // seconds and ends.
  StartRoutine(ShowArrowsLater(++arrowHintRequest));
}

Routine LocationScript::ShowArrowsLater(int request) {
  co_await WaitSeconds{0.8f};
  if (request != arrowHintRequest) co_return;
  arrowsShown = true;
  ShowArrowImages(true);
}

void LocationScript::StopArrowHints() {
  characterButtonPressed = false;
  arrowsShown = false;
  ++arrowHintRequest;
  ShowArrowImages(false);
}

// Returns none when the open mini-game isn't in the list, so callers must check the result before
// using it.
Component* LocationScript::OpenMinigameNamed(std::initializer_list<std::string_view> names) {
  const std::string& name = GameManager::minigameName;
  for (std::string_view candidate : names)
    if (candidate == name) return MinigameCatalogue::OpenController(name);
  return nullptr;
}

void LocationScript::StartOpenExperiment() {
  if (Component* experiment =
          OpenMinigameNamed({"VolcanoExperiment", "SlimExperiment", "BalloonExperiment"}))
    experiment->CallMethod("StartGame");
}

// Without a character bar both arrows follow `shown` alone.
void LocationScript::ShowArrowImages(bool shown) {
  // An arrow points only where the bar has more characters to scroll into view.
  const CharacterBarController* bar = CharacterBarController::instance;
  SetActive(leftArrowImages, shown && (!bar || bar->CanScrollTowards(-1)));
  SetActive(rightArrowImages, shown && (!bar || bar->CanScrollTowards(+1)));
}

void LocationScript::Update() {
  // The arrows follow the bar as the child scrolls it.
  if (characterButtonPressed && arrowsShown) ShowArrowImages(true);
  SaveNowAndThen();
}

// Counts unscaled time, so the count goes on while the checklist pauses the game. It is reset only
// when a save is asked for: if the 3 seconds run out behind a pop-up, the save comes on the first
// frame the room is free.
void LocationScript::SaveNowAndThen() {
  sinceRestingSave += Time::UnscaledDeltaTime();
  if (sinceRestingSave < kRestingSaveSeconds) return;
  // Only in free play: not while a pop-up, the checklist or a mini-game is in front.
  const EnableDisableItems* enabler = EnableDisableItems::instance;
  if (!IsInFreePlay() || (enabler && enabler->IsBlocked()) || !StateSaverAndLoader::instance)
    return;
  sinceRestingSave = 0;
  StateSaverAndLoader::instance->SaveWhenAtRest();
}

void LocationScript::ObjectColliderOff() {
  for (const auto& object : popupObject)
    if (object)
      if (auto* collider = object->GetComponent<Collider>()) collider->SetEnabled(false);
}

// Gives null when any step of the path to the tick is absent, so callers test the result instead
// of the rows.
Image* LocationScript::TickImage(int task) const {
  if (task < 0 || task >= static_cast<int>(checkListTask.size())) return nullptr;
  const auto& row = checkListTask[static_cast<std::size_t>(task)];
  if (!row || row->ChildCount() == 0 || row->GetChild(0)->ChildCount() == 0) return nullptr;
  return row->GetChild(0)->GetChild(0)->GetComponent<Image>();
}

Button* LocationScript::CloseButton() const {
  if (!checkList || checkList->ChildCount() == 0) return nullptr;
  return checkList->GetChild(0)->GetComponent<Button>();
}

}  // namespace cb
