/*
 * Runs an experiment in which four ingredients are poured into a bowl in a fixed order and then
 * stirred with a spoon. TouchTools chooses what is picked up, Carry moves it, and DropTest decides
 * whether it has reached its goal; a hit there starts a tween chain or coroutine that plays the
 * step and calls Unlock when the next one may begin. The flags useSpoon and mix hold the progress:
 * the first opens the spoon, the second turns dragging into stirring. ShowArrow, reached through a
 * delayed call, opens the way to ArrowPressed and GoBack.
 */
#include "experiments/slime_making_script.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/instructions.h"
#include "core/sound_manager.h"
#include "platform/render/sprite_renderer.h"

namespace cb {

namespace {
/// Where the spoon goes above the bowl and into it, in its parent's coordinates.
constexpr Vec3 kAboveBowl{4, 1.75f, 0};
constexpr Vec3 kInBowl{4, -0.04f, 0};
/// What one stir moves from the liquid to the slime.
constexpr float kStir = 0.1f;

/// The pulses of the final pop-up and the fade of its words.
float PulseStep() { return GameManager::gameSpeed - 0.25f; }

void LoopSound(const AudioClipRef& clip) {
  if (SoundManager::instance) SoundManager::instance->PlayLoop(clip);
}

void StopLoopSound() {
  if (SoundManager::instance) SoundManager::instance->StopLoop();
}

/// The object's height scale to `height` over gameSpeed, its width and depth kept.
Tween ScaleHeight(SceneObject& object, float height) {
  const Vec3 s = object.transform.LocalScale();
  return Tweens::Scale(object.transform, {s.x, height, s.z}, GameManager::gameSpeed);
}

/// The liquid's colour to `to` over `duration`.
Tween Tint(SceneObject& liquid, Color to, float duration) {
  auto* r = liquid.GetComponent<SpriteRenderer>();
  // Without a sprite a wait of the same length stands in, so a chain built on the result keeps its
  // timing.
  if (!r) return Tweens::Wait(liquid, duration);
  return Tweens::Value<Color>(
      liquid, *r, [r] { return r->color; }, [r](Color c) { r->color = c; }, to, duration);
}

void SetAlpha(SceneObject* object, float alpha) {
  if (!object) return;
  if (auto* sprite = object->GetComponent<SpriteRenderer>()) sprite->color.a = alpha;
}
}  // namespace

SlimeMakingScript::SlimeMakingScript()
    : ExperimentFrame(
          Ending{.firstWait = 0.8f, .celebrate = false, .secondWait = 0, .stopLoop = false}) {}

void SlimeMakingScript::Awake() { instance = this; }

void SlimeMakingScript::Start() {
  ExperimentFrame::Start();
  // Taken in world coordinates; SlimeDone therefore sends the spoon back with Move, while the
  // places in the bowl use LocalMove.
  spoonPosition = spoon->transform.Position();
}

void SlimeMakingScript::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SlimeMakingScript::PrepareFirstStep() {
  SlideIn(*waterBowl, -2.4f).OnComplete([this] {
    SetAnimatorOn(waterBowl, true);
    Unlock();
  });
}

void SlimeMakingScript::TouchTools() {
  // Every test runs; where boxes overlap the later tool wins.
  SceneObject* touched = nullptr;
  for (SceneObject* tool : {waterBowl.Get(), glue.Get(), starch.Get(), foodColoring.Get()})
    if (IsTouched(tool)) touched = tool;
  if (useSpoon && IsTouched(spoon)) touched = spoon;
  // Until it has grown in, the arrow's box is a point; a touch there must not end the
  // experiment before the slime is made.
  if (arrow->transform.LocalScale().x > 0 && IsTouched(arrow)) touched = arrow;
  if (!touched) return;

  if (touched == arrow.Get()) {
    ArrowPressed();
    return;
  }
  PickUp(*touched);
  if (touched == spoon.Get() && mix) {
    // In the bowl the spoon stays among the bowl's layers while it stirs.
    SetSortingLayer(*spoon, "Default_Layer");
    ShowHint(mixingIndicator);
  } else {
    ShowHint(bowlIndicator);
  }
}

void SlimeMakingScript::Carry(SceneObject& tool) {
  // The stirring latch looks at where the tool was before this move places it.
  const Vec3 before = tool.transform.Position();
  // With the spoon moving from P0 to P1 to P2, the first call stores P0 and sets a to 1, the
  // second finds P1 and sets a to 0, the third stores P2 and sets a to 1 again. DropTest stirs
  // only while a is 1.
  if (a == 0) {
    cpos = before;
    a = 1;
  }
  if (cpos != before) a = 0;

  if (!mix) {
    ExperimentFrame::Carry(tool);
    return;
  }
  const Transform* parent = tool.transform.Parent();
  const Vec3 local = parent ? parent->InverseTransformPoint(location) : location;
  // With the default rectangle a finger at local (5.6, 0.2) puts the spoon at (5, 0.2). std::clamp
  // needs each minimum to be no greater than its maximum, which values set through the reflected
  // fields must respect.
  tool.transform.SetLocalPosition(
      {std::clamp(local.x, sMinX, sMaxX), std::clamp(local.y, sMinY, sMaxY), 0});
}

bool SlimeMakingScript::DropTest(SceneObject& tool) {
  if (&tool == spoon.Get()) {
    if (mix) {
      if (a != 1) return false;
      Stir();
      // A stir is not a failed test: the place the spoon was kept for the next comparison stays.
      return true;
    }
    if (!Reaches(spoon->GetChild(0), mixingBowl)) return false;
    PutSpoonInBowl();
    return true;
  }
  if (!Reaches(&tool, mixingBowl)) return false;
  // The choice fixes three things per ingredient: the pouring place relative to the bowl, the
  // tilt, and the routine that continues. Over a bowl at (4, -1) the water goes to (3, 2) and tips
  // to -110 degrees.
  if (&tool == waterBowl.Get())
    PourIn(tool, {{-1, 3}, -110}, &SlimeMakingScript::FillBowl);
  else if (&tool == glue.Get())
    PourIn(tool, {{0, 3}, -180}, &SlimeMakingScript::FillGlue);
  else if (&tool == starch.Get())
    PourIn(tool, {{-1, 3}, -110}, &SlimeMakingScript::FillWithStarch);
  else if (&tool == foodColoring.Get())
    PourIn(tool, {{-2, 3}, -120}, &SlimeMakingScript::FillFoodColoring);
  else
    return false;
  return true;
}

std::vector<Ref<SceneObject>> SlimeMakingScript::TargetHints() const {
  return {bowlIndicator, mixingIndicator};
}

// The pour is captured by value because the chain runs on after this call has returned; the
// ingredient is captured by reference and has to live until the chain ends. Effects and routine
// start only once the tool is tipped, so nothing flows during the approach.
void SlimeMakingScript::PourIn(SceneObject& ingredient, Pour pour,
                               Routine (SlimeMakingScript::*pouring)()) {
  EndDrag();
  HideHint(bowlIndicator);
  const Vec3 bowl = mixingBowl->transform.Position();
  Tweens::Move(ingredient.transform, {bowl.x + pour.above.x, bowl.y + pour.above.y, 0},
               GameManager::gameSpeed)
      .Then([&ingredient, pour] { return TipOver(ingredient, pour.angle); })
      .OnComplete([this, &ingredient, pouring] {
        PlayEffects(ingredient);
        StartRoutine((this->*pouring)());
      });
}

Routine SlimeMakingScript::FillBowl() {
  co_await WaitSeconds{1};
  LoopSound(waterSound);
  // Not awaited: the water bowl empties while the next line fills the mixing bowl, both over
  // gameSpeed, so they end together.
  ScaleHeight(*waterBowl->GetChild(0), 0);
  co_await Until(ScaleHeight(*mixingBowl->GetChild(0), 1));
  StopLoopSound();
  StopEffects(*waterBowl);
  CompletionBurst(*mixingBowl);
  // The empty bowl is held over the mixing bowl a moment before it is put back.
  co_await WaitSeconds{1};
  co_await Until(RotateTo(*waterBowl, 0));
  co_await LeaveThenBringIn(waterBowl, glue);
}

Routine SlimeMakingScript::FillGlue() {
  co_await WaitSeconds{1};
  StopEffects(*glue);
  CompletionBurst(*mixingBowl);
  co_await Until(RotateTo(*glue, 0));
  co_await LeaveThenBringIn(glue, starch);
}

Routine SlimeMakingScript::FillWithStarch() {
  co_await WaitSeconds{1};
  LoopSound(waterSound);
  ScaleHeight(*starch->GetChild(0), 0);
  co_await Until(ScaleHeight(*mixingBowl->GetChild(0), 1));
  StopLoopSound();
  StopEffects(*starch);
  CompletionBurst(*mixingBowl);
  co_await WaitSeconds{1};
  co_await Until(RotateTo(*starch, 0));
  co_await LeaveThenBringIn(starch, foodColoring);
}

// No ingredient follows, so this routine does not use LeaveThenBringIn: it sets useSpoon itself,
// without which TouchTools ignores the spoon, and then unlocks.
Routine SlimeMakingScript::FillFoodColoring() {
  // The bottle shows its dripping picture while it pours.
  SetAlpha(foodColoring, 0);
  SetAlpha(foodColoring->GetChild(0), 1);
  LoopSound(foodColoringSound);
  // The drops colour the liquid while they fall.
  Tint(*mixingBowl->GetChild(0), foodColoringTint, 1);
  co_await FinishPouring(foodColoring, mixingBowl);
  SetAlpha(foodColoring, 1);
  SetAlpha(foodColoring->GetChild(0), 0);
  co_await Until(ReturnAndLeave(*foodColoring));
  SetAnimatorOn(spoon, true);
  useSpoon = true;
  Unlock();
}

// The references are taken by value so that the coroutine keeps its own copies while suspended.
// With an empty next it ends without Unlock, so touches stay as the caller left them.
Routine SlimeMakingScript::LeaveThenBringIn(Ref<SceneObject> ingredient, Ref<SceneObject> next) {
  if (ingredient) co_await Until(ReturnAndLeave(*ingredient));
  if (!next) co_return;
  co_await Until(SlideIn(*next, -2.4f));
  SetAnimatorOn(next, true);
  Unlock();
}

// mix is set only when the spoon has come down, so no stir is counted on the way. The layer
// changes at the turning point above the bowl: Drag_Layer on the way there, Default_Layer on the
// way in.
void SlimeMakingScript::PutSpoonInBowl() {
  EndDrag();
  HideHint(bowlIndicator);
  SetSortingLayer(*spoon, "Drag_Layer");
  Transform& t = spoon->transform;
  Tweens::LocalMove(t, kAboveBowl, GameManager::gameSpeed)
      .Then([this, &t] {
        SetSortingLayer(*spoon, "Default_Layer");
        return Tweens::LocalMove(t, kInBowl, GameManager::gameSpeed);
      })
      .OnComplete([this] {
        SetAnimatorOn(spoon, true);
        previousPosition = spoon->transform.Position();
        mix = true;
        Unlock();
      });
}

void SlimeMakingScript::Stir() {
  SoundManager::Play(stirSound);
  Transform& liquid = mixingBowl->GetChild(0)->transform;
  Transform& slime = mixingBowl->GetChild(1)->transform;
  // From a slime height of 0, the first stir gives 0.1 and the tenth brings it to about 1, which
  // ends the stirring.
  const float liquidHeight = liquid.LocalScale().y - kStir;
  const float slimeHeight = slime.LocalScale().y + kStir;
  liquid.SetLocalScale({1, liquidHeight, 1});
  slime.SetLocalScale({1, slimeHeight, 1});
  if (slimeHeight >= 1) SlimeDone();
}

void SlimeMakingScript::SlimeDone() {
  mixingBowl->GetChild(0)->transform.SetLocalScale({1, 0, 1});
  mixingBowl->GetChild(1)->transform.SetLocalScale({1, 1, 1});
  mix = false;
  HideHint(mixingIndicator);
  CompletionBurst(*mixingBowl);
  EndDrag();
  // The slime is made: from here on the experiment can only be finished.
  HideBackButton();

  Transform& t = spoon->transform;
  Tweens::LocalMove(t, kAboveBowl, GameManager::gameSpeed)
      .Then([this, &t] {
        SetSortingLayer(*spoon, "Drag_Layer");
        return Tweens::Move(t, spoonPosition, GameManager::gameSpeed);
      })
      .OnComplete([this] {
        SetSortingLayer(*spoon, "Default_Layer");
        useSpoon = false;
        mixingBowl->GetChild(1)->SetActive(false);
        finalPopUp->SetActive(true);
        ShowFinalPopUp();
      });
}

// Five pulses and the fade take one step each: with gameSpeed at 1 a step is 0.75, so the words
// are in after 4.5 seconds. gameSpeed is used as a duration here and has to stay above 0.25.
void SlimeMakingScript::ShowFinalPopUp() {
  Transform& t = slimeInPopUp->transform;
  const float step = PulseStep();
  Tweens::Scale(t, 1.5f, step)
      .Then([&t, step] { return Tweens::Scale(t, 1.0f, step); })
      .Then([&t, step] { return Tweens::Scale(t, 1.5f, step); })
      .Then([&t, step] { return Tweens::Scale(t, 1.0f, step); })
      .Then([&t, step] { return Tweens::Scale(t, 1.5f, step); })
      .Then([this, step] {
        Instructions::SayShown({popUpText}, Turn::AfterCurrent);
        return FadeSprites(*popUpText, 1, step);
      })
      .OnComplete([this] {
        TaskComplete();
        // The name must match the one the header registers with r.Method.
        Invoke("ShowArrow", 1);
      });
}

void SlimeMakingScript::ShowArrow() {
  Tweens::Scale(arrow->transform, 1.0f, GameManager::gameSpeed).OnComplete([this] { Unlock(); });
}

void SlimeMakingScript::ArrowPressed() {
  stop = true;
  if (SoundManager::instance) SoundManager::Play(SoundManager::instance->buttonClick);
  Tweens::Scale(arrow->transform, 0.0f, GameManager::gameSpeed)
      .Then([this] {
        // Shrinks beside the fade; only the fade is returned, so it decides when the way back
        // starts.
        Tweens::Scale(slimeInPopUp->transform, 0.0f, GameManager::gameSpeed);
        return FadeSprites(*popUpText, 0, GameManager::gameSpeed);
      })
      .OnComplete([this] { StartRoutine(GoBack()); });
}

// Only appearances are restored here; mix and useSpoon are already cleared by SlimeDone.
void SlimeMakingScript::ResetMe() {
  waterBowl->GetChild(0)->transform.SetLocalScale(Vec3::One());
  starch->GetChild(0)->transform.SetLocalScale(Vec3::One());
  finalPopUp->SetActive(false);
  slimeInPopUp->transform.SetLocalScale({});
  mixingBowl->GetChild(0)->transform.SetLocalScale({1, 0, 0});
  if (auto* liquid = mixingBowl->GetChild(0)->GetComponent<SpriteRenderer>())
    liquid->color = Color::White();
  mixingBowl->GetChild(1)->transform.SetLocalScale({1, 0, 0});
  mixingBowl->GetChild(1)->SetActive(true);
}

}  // namespace cb
