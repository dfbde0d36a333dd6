#pragma once
// The frame of the laboratory's experiments: a pop-up the room's entry clones, opens with
// InitializeGame and starts through the room's start button; the child then works through fixed
// steps, each done by tapping a tool or dragging it onto a target, and the last step ends the
// experiment, records it as played and gives the room back.
//
// What the frame does, once for every experiment:
// - Input: every frame the primary pointer is polled (went down: OnTouchBegin, else went up:
//   OnTouchEnded, else held: OnTouchMoved). `stop` locks out new touches while a step animates.
// - Hit boxes: a tool is touched when its collider's box holds the pointer (IsTouched); a tool
//   reaches a target when their boxes meet (Reaches). Hidden objects and switched-off colliders
//   never count.
// - Pick-up (PickUp), carrying (Carry), the drop test on every move (DropTest), and the release
//   away from any target: hints hidden, the tool back where it was picked up, `stop` cleared.
// - The shared moves: SlideIn, SlideOff (to x = -10), RotateTo, CompletionBurst, ReturnAndLeave,
//   SetSortingLayer (the tool and all its descendants), FadeSprites (its visible sprites),
//   PlayEffects / StopEffects, SetAnimatorOn, ShowHint / HideHint, ShowInstruction (a sign's
//   words shown and said), and the pouring pattern: TipOver, then the routine FinishPouring.
// - The end: TaskComplete (end sound, end effect, a cheer), GoBack (the room's camera, sounds,
//   played flag or hint refresh, items enabled, the pop-up destroyed) and the back button.
//
// An experiment derives from this, publishes itself in its own `instance` (in Awake, cleared in
// OnDestroy), passes its Ending to the constructor, lists ReflectFrame(r) first in its
// reflection hook, calls ExperimentFrame::Start() first when it has a Start of its own, and
// plugs in:
//   PrepareFirstStep()          what StartGame brings in once the start pop-up has closed
//   TouchTools()                the tool tests of OnTouchBegin, in the experiment's order
//   DropTest(tool)              the drop test of the carried tool (true when it succeeded)
//   TargetHints()               the hints a release hides
//   Carry(tool), BeforeRelease(tool), AfterInput()   optional: how a carried tool follows the
//                               pointer, what a release does first, a step after each frame's
//                               input
// A step's chain of tweens and routines ends with Unlock(), which opens touches again unless the
// experiment is on its way out: after the back button, chains and delayed calls already started
// still run to their end, but nothing can be picked up again. Slide-in positions are world x
// values, so an experiment's template stands at world x = 0. Durations are seconds of scaled
// time unless said otherwise.

#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/tween.h"
#include "platform/ui/button.h"

namespace cb {

class ExperimentFrame : public Behaviour {
 public:
  /// The start pop-up: child 1's child 0 shows startingPopTextImage, child 2 is the start
  /// button.
  Ref<SceneObject> startingPop;
  /// The experiment's title, shown on the start pop-up (and said when it is an instruction).
  SpriteRef startingPopTextImage;
  /// The start and back buttons.
  AudioClipRef clickSound;
  /// Touching a tool.
  AudioClipRef tapSound;
  /// The end of a step.
  AudioClipRef completeSound;
  /// The end of the experiment.
  AudioClipRef endSound;
  /// The step-completion burst (moved to where each step ends) and the end effect.
  Ref<ParticleEffect> completePS;
  Ref<ParticleEffect> endPS;
  /// Leaves the experiment; hidden and inert on a first play.
  Ref<Button> backButton;
  /// The experiment's task on the laboratory's checklist.
  int taskNumber = 0;

  void Start() override;
  void Update() override;

  /// From the room's entry, once the clone exists: the start pop-up opens.
  void InitializeGame();
  /// The start button: the pop-up closes, the back button shows on a replay, and the first
  /// step comes in.
  void StartGame();
  /// The back button: the experiment ends where it is, without the finish.
  void BackButtonPressed();
  void OnTouchBegin();
  void OnTouchMoved();
  void OnTouchEnded();
  /// The finish: end sound, end effect and a cheer.
  void TaskComplete();

  template <class R>
  static void ReflectFrame(R& r);

 protected:
  /// How GoBack begins before the screen is covered: a first wait, the finish unless the back
  /// button was pressed, a second wait, and whether the loop sound stops.
  struct Ending {
    float firstWait = 1;
    bool celebrate = true;
    float secondWait = 2;
    bool stopLoop = true;
  };
  explicit ExperimentFrame(Ending steps) : ending(steps) {}

  virtual void PrepareFirstStep() = 0;
  virtual void TouchTools() = 0;
  virtual bool DropTest(SceneObject& tool) = 0;
  virtual std::vector<Ref<SceneObject>> TargetHints() const = 0;
  /// The carried tool follows the pointer: by default its world position is `location`.
  virtual void Carry(SceneObject& tool);
  virtual void BeforeRelease(SceneObject& tool) { (void)tool; }
  virtual void AfterInput() {}

  /// Whether `object` is touched: shown, its collider on, and its box holds `location`.
  bool IsTouched(const SceneObject* object) const;
  /// Whether the boxes of the colliders of `a` and `b` (both shown and on) meet.
  static bool Reaches(const SceneObject* a, const SceneObject* b);
  /// The tool is taken up: `stop` set, selected, its animator off, its rotation reset (unless
  /// told not to), the tap sound, drawn on "Drag_Layer", and its place kept for the release.
  void PickUp(SceneObject& tool, bool resetRotation = true);
  /// The drag ends: the release that follows does nothing.
  void EndDrag() { selectedItem = nullptr; }
  /// Touches open again, unless the experiment is on its way out.
  void Unlock();
  /// The experiment is on its way out (the back button or the end).
  bool IsLeaving() const { return leaving; }
  /// The back button inert and its picture white and transparent at once: from the last step on
  /// the experiment can only be finished.
  void HideBackButton();

  /// To world x `x` at the object's height, z = 0.
  static Tween SlideIn(SceneObject& object, float x, float duration);
  static Tween SlideIn(SceneObject& object, float x);
  /// Off the left edge of the pop-up.
  static Tween SlideOff(SceneObject& object);
  /// To `degrees` about the axis facing the viewer, the shorter way.
  static Tween RotateTo(SceneObject& object, float degrees);
  /// The completion effect played at `at`, with the complete sound.
  void CompletionBurst(const SceneObject& at);
  /// The tool back where it was picked up (drawn on top on the way), then off the pop-up; the
  /// tween answered is the last, sliding off.
  Tween ReturnAndLeave(SceneObject& tool);
  /// Every renderer of `object` and its descendants, hidden ones included, to `layer`.
  static void SetSortingLayer(SceneObject& object, const std::string& layer);
  /// The sprites of `object` and its shown descendants to `alpha`; answers the first tween.
  static Tween FadeSprites(SceneObject& object, float alpha, float duration);
  /// The particle effects of `object` and its descendants (hidden ones when asked).
  static void PlayEffects(SceneObject& object, bool includeHidden = false);
  static void StopEffects(SceneObject& object);
  static void SetAnimatorOn(SceneObject* object, bool on);
  static void ShowHint(SceneObject* hint);
  static void HideHint(SceneObject* hint);
  /// The sign shows `words` (a "text:" sprite) and the words are said at once: the newest
  /// instruction is the one that matters. An unset sign or unset words show and say nothing.
  static void ShowInstruction(SceneObject* sign, const SpriteRef& words);

  /// The start of a pour, after the tool's drop tween: drawn on "Default_Layer" and tipped to
  /// `angle`; the tween answered is the tipping.
  static Tween TipOver(SceneObject& tool, float angle);
  /// The rest of a pour: a second of pouring, the loop sound and the tool's effects stopped, a
  /// completion burst at `receiver`, a second more, and the tool upright again.
  Routine FinishPouring(Ref<SceneObject> tool, Ref<SceneObject> receiver);
  /// Waits until `tween` has finished: a single tween, not a link of a chain (a chain's end
  /// is told by its OnComplete).
  static Routine Until(Tween tween);

  /// The way back to the room (the frame's steps after the experiment's Ending).
  Routine GoBack();

  /// The tool being carried; none when no drag is under way.
  Ref<SceneObject> selectedItem;
  /// Where the carried tool was picked up.
  Vec3 previousPosition;
  /// Input lock: while set, touch begins are ignored.
  bool stop = true;
  /// The last pointer position in world units, z = 0.
  Vec3 location;
  /// Where the carried tool was after the last move that did not end the drag.
  Vec3 lastPosition;
  /// The experiment is being left through the back button.
  bool backButtonPressed = false;

 private:
  void OpenStartingPop();
  void ShowBackButton();

  Ending ending;
  bool leaving = false;
};

template <class R>
void ExperimentFrame::ReflectFrame(R& r) {
  r.Field("startingPop", &ExperimentFrame::startingPop).Required();
  r.Field("startingPopTextImage", &ExperimentFrame::startingPopTextImage);
  r.Field("clickSound", &ExperimentFrame::clickSound);
  r.Field("tapSound", &ExperimentFrame::tapSound);
  r.Field("completeSound", &ExperimentFrame::completeSound);
  r.Field("endSound", &ExperimentFrame::endSound);
  r.Field("completePS", &ExperimentFrame::completePS);
  r.Field("endPS", &ExperimentFrame::endPS);
  r.Field("backButton", &ExperimentFrame::backButton).Required();
  r.Field("taskNumber", &ExperimentFrame::taskNumber);
  r.Method("InitializeGame", &ExperimentFrame::InitializeGame);
  r.Method("StartGame", &ExperimentFrame::StartGame);
  r.Method("BackButtonPressed", &ExperimentFrame::BackButtonPressed);
  r.Method("TaskComplete", &ExperimentFrame::TaskComplete);
}

}  // namespace cb
