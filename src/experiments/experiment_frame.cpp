/*
 * Runs an experiment from its start pop-up to the return to the room, while the derived class
 * supplies the steps. Two members carry a drag between the touch handlers: PickUp sets
 * selectedItem and stop, moves and releases act only while selectedItem is set, and new touches
 * count only while stop is clear. A step that succeeds therefore ends the drag itself and calls
 * Unlock when its animation is through. Both ways out, the finish and the back button, go through
 * GoBack, which destroys the owner as its last act.
 */
#include "experiments/experiment_frame.h"

#include <memory>

#include "core/game_manager.h"
#include "core/instructions.h"
#include "core/sound_manager.h"
#include "flow/flow_tweens.h"
#include "flow/item_enabler.h"
#include "flow/screen_fader.h"
#include "locations/location_script.h"
#include "locations/minigame_room.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

namespace cb {

namespace {
// Null stands for "cannot be hit", so IsTouched and Reaches answer false for an unset or hidden
// object without checks of their own.
const Collider* HitBoxOf(const SceneObject* object) {
  if (!object || !object->ActiveInHierarchy()) return nullptr;
  const Collider* collider = object->GetComponent<Collider>();
  return collider && collider->IsActiveAndEnabled() ? collider : nullptr;
}

Image* PictureOf(const Button& button) { return button.Owner()->GetComponent<Image>(); }
}  // namespace

// StartGame does not clear this lock, so the first step has to call Unlock once its tool is ready.
void ExperimentFrame::Start() { stop = true; }

void ExperimentFrame::Update() {
  if (GameManager::gamePaused) return;
  MinigameRoom::HandPointerTo(*this);
  AfterInput();
}

void ExperimentFrame::InitializeGame() { OpenStartingPop(); }

void ExperimentFrame::StartGame() {
  SoundManager::Play(clickSound);
  // The button goes inert before the pop-up shrinks, so a second tap during the tween cannot bring
  // in the first step twice.
  if (startingPop->ChildCount() > 2)
    if (auto* start = startingPop->GetChild(2)->GetComponent<Button>()) start->interactable = false;
  Tweens::Scale(startingPop->transform, Vec3{}, GameManager::gameSpeed).OnComplete([this] {
    // A first play can only be finished; a replay may be left at any time.
    if (MinigameRoom::IsPlayedThrough(*Owner())) ShowBackButton();
    PrepareFirstStep();
  });
}

void ExperimentFrame::BackButtonPressed() {
  SoundManager::Play(clickSound);
  stop = true;
  leaving = true;
  // Has to come before GoBack is started, or it would stop that routine too. Tweens already
  // running may still complete and call Unlock, which does nothing once leaving is set.
  StopAllRoutines();
  backButtonPressed = true;
  backButton->interactable = false;
  if (Image* image = PictureOf(*backButton)) FlowTweens::Fade(*image, 0, GameManager::gameSpeed);
  StartRoutine(GoBack());
}

void ExperimentFrame::OnTouchBegin() {
  location = MinigameRoom::PointerInWorld();
  if (stop) return;
  TouchTools();
}

void ExperimentFrame::OnTouchMoved() {
  SceneObject* tool = selectedItem;
  if (!tool) return;
  location = MinigameRoom::PointerInWorld();
  Carry(*tool);
  // Compares the tool's place, not the pointer's: if a Carry override holds the tool still, the
  // drop test is not repeated.
  if (tool->transform.Position() == lastPosition) return;
  if (!DropTest(*tool)) lastPosition = tool->transform.Position();
}

void ExperimentFrame::OnTouchEnded() {
  SceneObject* tool = selectedItem;
  // After a successful drop EndDrag has emptied selectedItem, so the release stops here and the
  // lock is left to the running step.
  if (!tool) return;
  // Runs first, while the tool is still selected and still where the child let go of it.
  BeforeRelease(*tool);
  for (const Ref<SceneObject>& hint : TargetHints()) HideHint(hint);
  SetSortingLayer(*tool, "Default_Layer");
  SetAnimatorOn(tool, true);
  tool->transform.SetPosition(previousPosition);
  if (SoundManager::instance) SoundManager::instance->StopLoop();
  selectedItem = nullptr;
  Unlock();
}

void ExperimentFrame::TaskComplete() { MinigameRoom::Celebrate(endSound, endPS); }

void ExperimentFrame::Carry(SceneObject& tool) { tool.transform.SetPosition(location); }

bool ExperimentFrame::IsTouched(const SceneObject* object) const {
  const Collider* box = HitBoxOf(object);
  return box && box->BoundsContain(location.xy());
}

bool ExperimentFrame::Reaches(const SceneObject* a, const SceneObject* b) {
  const Collider* boxA = HitBoxOf(a);
  const Collider* boxB = HitBoxOf(b);
  return boxA && boxB && boxA->BoundsIntersect(*boxB);
}

// The lock set here does not hinder the drag itself, since moves and releases look at
// selectedItem. The place is recorded before Carry first moves the tool, so a release can put it
// back.
void ExperimentFrame::PickUp(SceneObject& tool, bool resetRotation) {
  stop = true;
  selectedItem = &tool;
  SetAnimatorOn(&tool, false);
  if (resetRotation) tool.transform.SetRotation(Quat());
  SoundManager::Play(tapSound);
  SetSortingLayer(tool, "Drag_Layer");
  previousPosition = tool.transform.Position();
  lastPosition = previousPosition;
}

void ExperimentFrame::Unlock() {
  if (!leaving) stop = false;
}

// The height is read when the tween is made, not when it plays. An object at (-10, 2, 1) sent to x
// = 1 ends at (1, 2, 0).
Tween ExperimentFrame::SlideIn(SceneObject& object, float x, float duration) {
  const Vec3 at = object.transform.Position();
  return Tweens::Move(object.transform, {x, at.y, 0}, duration);
}

Tween ExperimentFrame::SlideIn(SceneObject& object, float x) {
  return SlideIn(object, x, GameManager::gameSpeed);
}

Tween ExperimentFrame::SlideOff(SceneObject& object) { return SlideIn(object, -10); }

Tween ExperimentFrame::RotateTo(SceneObject& object, float degrees) {
  return Tweens::Rotate(object.transform, {0, 0, degrees}, GameManager::gameSpeed);
}

void ExperimentFrame::CompletionBurst(const SceneObject& at) {
  if (completePS) {
    completePS->GetTransform().SetPosition(at.transform.Position());
    completePS->Play();
  }
  SoundManager::Play(completeSound);
}

Tween ExperimentFrame::ReturnAndLeave(SceneObject& tool) {
  SetSortingLayer(tool, "Drag_Layer");
  // SlideOff is made inside the continuation so that it reads the height the tool has after its
  // return. The tool is held by reference and must outlive both moves.
  return Tweens::Move(tool.transform, previousPosition, GameManager::gameSpeed).Then([&tool] {
    SetSortingLayer(tool, "Default_Layer");
    return SlideOff(tool);
  });
}

void ExperimentFrame::SetSortingLayer(SceneObject& object, const std::string& layer) {
  for (Renderer* renderer : object.GetComponentsInChildren<Renderer>(true))
    renderer->sortingLayerName = layer;
}

// The fades start together and last equally long, so the first can stand for all of them in a
// chain. With no visible sprite a wait of the same duration takes its place, and the chain keeps
// its timing.
Tween ExperimentFrame::FadeSprites(SceneObject& object, float alpha, float duration) {
  Tween first;
  bool any = false;
  for (SpriteRenderer* sprite : object.GetComponentsInChildren<SpriteRenderer>()) {
    Tween fade = FlowTweens::Fade(*sprite, alpha, duration);
    if (!any) first = fade;
    any = true;
  }
  return any ? first : Tweens::Wait(object, duration);
}

void ExperimentFrame::PlayEffects(SceneObject& object, bool includeHidden) {
  for (ParticleEffect* effect : object.GetComponentsInChildren<ParticleEffect>(includeHidden))
    effect->Play();
}

void ExperimentFrame::StopEffects(SceneObject& object) {
  for (ParticleEffect* effect : object.GetComponentsInChildren<ParticleEffect>(true))
    effect->Stop();
}

void ExperimentFrame::SetAnimatorOn(SceneObject* object, bool on) {
  if (!object) return;
  if (auto* animator = object->GetComponent<Animator>()) animator->SetEnabled(on);
}

void ExperimentFrame::ShowHint(SceneObject* hint) {
  if (hint) hint->SetActive(true);
}

void ExperimentFrame::HideHint(SceneObject* hint) {
  if (hint) hint->SetActive(false);
}

void ExperimentFrame::ShowInstruction(SceneObject* sign, const SpriteRef& words) {
  if (!sign || words.name.empty()) return;
  if (auto* renderer = sign->GetComponent<SpriteRenderer>()) renderer->sprite = words;
  sign->SetActive(true);
  Instructions::Say({SpriteLibrary::WordsOf(words.name)}, Turn::Now);
}

Tween ExperimentFrame::TipOver(SceneObject& tool, float angle) {
  SetSortingLayer(tool, "Default_Layer");
  return RotateTo(tool, angle);
}

// The caller has already tipped the tool and started its sound and effects. Tool and receiver are
// tested again after the waits, as either may be gone by then. Awaiting the last rotation means
// that a step awaiting this routine goes on with the tool upright.
Routine ExperimentFrame::FinishPouring(Ref<SceneObject> tool, Ref<SceneObject> receiver) {
  co_await WaitSeconds{1};
  if (SoundManager::instance) SoundManager::instance->StopLoop();
  if (tool) StopEffects(*tool);
  if (receiver) CompletionBurst(*receiver);
  co_await WaitSeconds{1};
  if (tool) co_await Until(RotateTo(*tool, 0));
}

// Looks once a frame, so a tween that is already over causes no wait.
Routine ExperimentFrame::Until(Tween tween) {
  // Watched through the heap: clang 14 (the web build's compiler) crashes splitting this
  // coroutine when the tween is kept by value in its frame.
  const auto watched = std::make_unique<Tween>(std::move(tween));
  while (watched->IsActive()) co_await NextFrame{};
}

// Sets leaving itself because a normal finish does not pass through BackButtonPressed. With the
// default Ending it waits 1 second, celebrates and waits 2 more before covering the screen; the
// back button skips the celebration but not the waits.
Routine ExperimentFrame::GoBack() {
  leaving = true;
  stop = true;
  co_await WaitSeconds{ending.firstWait};
  if (ending.celebrate && !backButtonPressed) TaskComplete();
  co_await WaitSeconds{ending.secondWait};
  if (ending.stopLoop && SoundManager::instance) SoundManager::instance->StopLoop();
  // The room comes back behind the covered screen.
  co_await WaitRealSeconds{ScreenFader::CoverScreen()};
  MinigameRoom::RestoreCamera();
  co_await WaitSeconds{0.8f};
  ScreenFader::ClearScreen();
  // The entry silenced the room when the experiment opened.
  if (GameManager::soundState) MinigameRoom::RestoreRoomSounds();
  // The first finish ticks the task; any later way out brings back the room's hints, which the
  // play pop-up hid.
  if (MinigameRoom::IsPlayedThrough(*Owner())) {
    if (LocationScript::current) LocationScript::current->EnableMinigameIndicator();
  } else {
    // StartGame asks for this same mark, so the next time the experiment opens its back button
    // shows.
    MinigameRoom::MarkPlayedThrough(*Owner());
    if (LocationScript::current) LocationScript::current->ShowNextIndicator(taskNumber);
  }
  if (EnableDisableItems::instance) EnableDisableItems::instance->EnableInteractiveItems();
  // Stays last: the routine belongs to the object being destroyed, so no step may follow that uses
  // it.
  World::Current().Destroy(Owner());
}

void ExperimentFrame::OpenStartingPop() {
  if (startingPop->ChildCount() > 1 && startingPop->GetChild(1)->ChildCount() > 0)
    if (auto* image = startingPop->GetChild(1)->GetChild(0)->GetComponent<Image>()) {
      image->sprite = startingPopTextImage;
      image->SetNativeSize();
    }
  Instructions::Say({SpriteLibrary::WordsOf(startingPopTextImage.name)});
  // The callback holds its own reference and tests it, since the pop-up may be gone when the tween
  // ends. The start button wakes only at full size, so StartGame cannot begin shrinking a pop-up
  // that is still growing.
  Ref<SceneObject> pop = startingPop;
  Tweens::Scale(startingPop->transform, Vec3::One(), GameManager::gameSpeed).OnComplete([pop] {
    if (pop && pop->ChildCount() > 2)
      if (auto* start = pop->GetChild(2)->GetComponent<Button>()) start->interactable = true;
  });
}

// Changes both the button and its picture, because a transparent button would still take taps.
// ShowBackButton has to undo both.
void ExperimentFrame::HideBackButton() {
  backButton->interactable = false;
  if (Image* image = PictureOf(*backButton)) image->color = {1, 1, 1, 0};
}

void ExperimentFrame::ShowBackButton() {
  if (Image* image = PictureOf(*backButton)) image->color = Color::White();
  backButton->interactable = true;
}

}  // namespace cb
