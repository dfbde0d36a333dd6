#pragma once
// The checklist of a location, shared by the four location controllers: task rows on a paper
// pop-up, a checklist button carrying one tick mark per task, hint indicators over the objects
// that start unfinished tasks, and a next button shown when every task is done. A task is done
// exactly when its flag in the store (the task row's name) is 1; the last task done marks the
// level complete for the selection scene.
//
// Each location's controller derives from this and publishes itself in its own `instance`;
// what differs between locations plugs into the protected steps: the start and the
// introduction, a task found done when the checklist is restored, the checklist landing in its
// button or closed by hand, the next open task, every task done, cleaning, the play pop-up's
// picture and what "yes" starts, and the mini-game forwarding.
//
// The controller holds the room (through the item enabler) for three reasons of its own, each
// at most once: the start until the checklist has landed, the checklist while it is open, and
// the level end while the next button fills. Nothing a pop-up does stops the start or a tick,
// and mini-game entries wait until the room is in free play.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace cb {

class LocationScript : public Behaviour {
 public:
  /// The controller of the scene that is running, whichever location it is (or none).
  static inline LocationScript* current = nullptr;

  /// The task rows of the checklist pop-up, task 0 first. A row's name is its task flag's key;
  /// the image on the row's child 0's child 0 is its tick, drawn by its fill amount.
  std::vector<Ref<SceneObject>> checkListTask;
  /// One entry per task: done on this visit.
  std::vector<bool> checkListTaskComplete;
  /// Opens the checklist; its child i is the small tick mark of task i.
  Ref<Button> checkListButton;
  /// The checklist pop-up; its child 0 is its close button.
  Ref<SceneObject> checkList;
  /// Hint indicator i points at the object that starts task i.
  std::vector<Ref<SceneObject>> indicators;
  /// The way on once every task is done; its image fills up when it is shown.
  Ref<Button> nextButton;
  /// The pop-up that asks whether to start a mini-game: child 1 shows the mini-game, children 2
  /// and 3 are its yes and no buttons.
  Ref<SceneObject> playPopUp;
  /// Objects whose colliders ObjectColliderOff switches off.
  std::vector<Ref<SceneObject>> popupObject;
  /// Arrow hints beside the character bar.
  Ref<SceneObject> leftArrowImages;
  Ref<SceneObject> rightArrowImages;
  /// Finished cleaning jobs that complete the cleaning chore.
  int cleaningTask = 0;
  /// The dirt of the scene.
  std::vector<Ref<SceneObject>> cleaningObjects;
  AudioClipRef checkSound;
  AudioClipRef popSound;
  AudioClipRef paperSound;
  AudioClipRef animSound;
  AudioClipRef buttonSound;
  AudioClipRef endSound;
  AudioClipRef taskCompleteSound;
  Ref<ParticleEffect> buttonPS;
  Ref<ParticleEffect> animPS;
  Ref<ParticleEffect> taskCompletePS;
  Ref<ParticleEffect> levelEndPS;
  /// Said when the room's cleaning is finished, with the level's confetti and a cheer: the
  /// chore is celebrated even where it ticks no task.
  AudioClipRef cleanRoomPraise;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Whether task `taskNumber` is done (its flag is 1); false for a number outside the list.
  bool CheckTheCheckList(int taskNumber) const;
  /// Task `index` has just been done: stores it and plays the tick.
  void ShowNextIndicator(int index);
  /// Shows each hint indicator whose flag is not 1.
  void EnableMinigameIndicator();
  void DisableMinigameIndicator();
  /// One cleaning job is finished.
  void CheckCleaningTask();
  /// Asks whether to start the mini-game whose entry object is `temp`.
  void OpenPlayPopUp(SceneObject* temp);
  /// The play pop-up's yes (true) and no (false).
  void PopButtonPressed(bool pressed);
  void OpenCheckList();
  void CloseCheckList();
  /// Toggles the arrow hints beside the character bar.
  void CharacterButtonPressed();
  /// Switches off the colliders of every object in popupObject.
  void ObjectColliderOff();

  /// Whether the start is over and no tick is pending or shown: the room is the child's.
  bool IsInFreePlay() const;
  /// Whether the start is over (the checklist has landed, or the way on is shown).
  bool HasStarted() const { return startFinished; }
  /// Whether a task's tick is being shown or waits to be.
  bool TickPending() const { return taskComplete || !ticksWaiting.empty(); }

  /// The controller of the open mini-game when `minigameName` is one of `names`, else none:
  /// where a location hands on the buttons of its mini-games' pop-ups.
  static Component* OpenMinigameNamed(std::initializer_list<std::string_view> names);
  /// The start button of an experiment's start pop-up: starts the volcano, the slime or the
  /// balloon when one of them is open; the laboratory and the playground both hand it on here.
  static void StartOpenExperiment();

  /// The location controller's CheckCleaningTask in the classroom, the locker room and the
  /// laboratory; nothing elsewhere.
  static void CheckCleaningTaskOfActiveScene();

  /// Reflects the fields every location controller has; each controller's hook calls it. A
  /// location whose mini-games open without asking has no play pop-up.
  template <class R>
  static void ReflectChecklist(R& r, bool hasPlayPopUp = true);

 protected:
  /// The reasons the controller itself holds the room; each holds it at most once.
  enum class Hold { Start, CheckList, LevelEnd };
  void HoldRoom(Hold reason);
  void ReleaseRoom(Hold reason);

  /// After the checklist was restored: holds the room and shows the checklist; the classroom
  /// shows its introduction first.
  virtual void StartGame();
  /// Shows the checklist and flies it into its button, or the next button at once when the
  /// location is already complete.
  void ShowCheckList();
  /// Whether this location has hint indicators (the locker room has none).
  virtual bool HasIndicators() const { return true; }
  /// Task `task` was found in the store when the checklist was restored, done or not.
  virtual void TaskRestored(int task, bool done) { (void)task, (void)done; }
  /// Task `task` has just been done and stored, before its tick is drawn.
  virtual void TaskDone(int task) { (void)task; }
  /// The checklist has landed in its button and the room is free again.
  virtual void CheckListLanded() { EnableMinigameIndicator(); }
  /// The checklist was closed by hand (no tick pending).
  virtual void CheckListClosedByHand() {}
  /// After a tick, `task` is the first task not done yet.
  virtual void NextOpenTask(int task) { (void)task; }
  /// After the last tick, before the level end is shown.
  virtual void EveryTaskDone() {}
  /// The cleaning count of this location was reached.
  virtual void CleaningCountReached() {}
  /// Shows on the play pop-up which mini-game `temp` opens: the entry's own picture, when it
  /// names one.
  virtual void ShowPlayPopUpPicture(SceneObject& temp);
  /// "Yes" on the play pop-up: starts the mini-game of `iconObject`.
  virtual void StartChosenMinigame();
  /// Clears the arrow hints beside the character bar, including one about to show.
  void StopArrowHints();

  /// The mini-game entry object whose play pop-up is open.
  Ref<SceneObject> iconObject;
  bool characterButtonPressed = false;

 private:
  /// Restores the ticks from the store.
  void ToDisableItems();
  Routine StartAfterOneSecond();
  Routine CloseList();
  /// The start is over: the room is the child's.
  void FinishStart();
  /// Draws the tick of task `index`: the checklist opens, the row fills, the close button
  /// comes.
  void StartTick(int index);
  Routine OpenCheckListToTick();
  void CheckTheTask();
  void SetNextTask();
  void LevelComplete();
  /// Confetti over the room, a cheer and the praise: the cleaning is done.
  void CelebrateCleanRoom();
  /// Whether every task from 0 on is done.
  bool AllTasksDone() const;
  Image* TickImage(int task) const;
  Button* CloseButton() const;
  void SetPlayPopUpButtons(bool interactable);
  void ShowArrowImages(bool shown);
  Routine ShowArrowsLater(int request);

  int currentIndex = 0;
  bool taskComplete = false;
  int cleaningTaskCount = 0;
  /// Tasks done while another tick was being shown, ticked one after another.
  std::vector<int> ticksWaiting;
  bool startFinished = false;
  bool holds[3] = {false, false, false};
  /// Real seconds since the room was last offered a save at rest.
  float sinceRestingSave = 0;
  /// How often the room is saved while it is played and at rest.
  static constexpr float kRestingSaveSeconds = 3;
  /// Saves the room now and then while it is played, when nothing blocks it.
  void SaveNowAndThen();
  /// Which request for arrow hints is the live one; an older one shows nothing.
  int arrowHintRequest = 0;
  bool arrowsShown = false;
};

template <class R>
void LocationScript::ReflectChecklist(R& r, bool hasPlayPopUp) {
  r.Field("checkListTask", &LocationScript::checkListTask).Required();
  r.Field("checkListTaskComplete", &LocationScript::checkListTaskComplete);
  r.Field("checkListButton", &LocationScript::checkListButton);
  r.Field("checkList", &LocationScript::checkList);
  r.Field("indicators", &LocationScript::indicators);
  r.Field("nextButton", &LocationScript::nextButton);
  auto popUp = r.Field("playPopUp", &LocationScript::playPopUp);
  if (hasPlayPopUp) popUp.Required();
  r.Field("popupObject", &LocationScript::popupObject);
  r.Field("leftArrowImages", &LocationScript::leftArrowImages);
  r.Field("rightArrowImages", &LocationScript::rightArrowImages);
  r.Field("cleaningTask", &LocationScript::cleaningTask);
  r.Field("cleaningObjects", &LocationScript::cleaningObjects);
  r.Field("checkSound", &LocationScript::checkSound);
  r.Field("popSound", &LocationScript::popSound);
  r.Field("paperSound", &LocationScript::paperSound);
  r.Field("animSound", &LocationScript::animSound);
  r.Field("buttonSound", &LocationScript::buttonSound);
  r.Field("endSound", &LocationScript::endSound);
  r.Field("taskCompleteSound", &LocationScript::taskCompleteSound);
  r.Field("buttonPS", &LocationScript::buttonPS);
  r.Field("animPS", &LocationScript::animPS);
  r.Field("taskCompletePS", &LocationScript::taskCompletePS);
  r.Field("levelEndPS", &LocationScript::levelEndPS);
  r.Field("cleanRoomPraise", &LocationScript::cleanRoomPraise);
  r.Method("EnableMinigameIndicator", &LocationScript::EnableMinigameIndicator);
  r.Method("DisableMinigameIndicator", &LocationScript::DisableMinigameIndicator);
  r.Method("CheckCleaningTask", &LocationScript::CheckCleaningTask);
  r.Method("ShowNextIndicator", &LocationScript::ShowNextIndicator);
  r.Method("PopButtonPressed", &LocationScript::PopButtonPressed);
  r.Method("OpenCheckList", &LocationScript::OpenCheckList);
  r.Method("CloseCheckList", &LocationScript::CloseCheckList);
  r.Method("CharacterButtonPressed", &LocationScript::CharacterButtonPressed);
  r.Method("ObjectColliderOff", &LocationScript::ObjectColliderOff);
}

}  // namespace cb
