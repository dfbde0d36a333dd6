/*
 * Runs the balloon experiment as a chain of routines, started by a tap in TouchTools or a
 * successful drop in DropTest, with each stage preparing what the next one needs. The order is lid
 * off, funnel, water, yeast, sugar, funnel away, lid on, heating, shaking, lid off again, balloon.
 * Flags such as takeLidOff, putFunnel and pourSugar decide what a touch on the same tool means at
 * that point, so they are set before Unlock is called. The balloon stage does not call Unlock;
 * BalloonInflated carries on from there and leaves through GoBack. ResetMe restores the water
 * level, the lid and the balloon.
 */
#include "experiments/balloon_inflation_experiment.h"

#include "core/game_manager.h"
#include "core/instructions.h"
#include "core/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"

namespace cb {

namespace {
/// Where the tools come in to.
constexpr float kToolX = -2.4f;
constexpr float kSugarX = -2.5f;
constexpr float kThermometerX = 3.52f;
// Also handed to SlideIn, which here moves the thermometer out again to the right.
constexpr float kThermometerOutX = 10;
/// The water level: its width, its step every 0.1 s and its full height.
constexpr float kWaterWidth = 1.15f;
constexpr float kWaterStep = 0.05f;
constexpr float kFullWater = 1.7f;
/// The thermometer's column: its width, its step every 0.1 s, the height it rises to and the
/// height it is left at.
constexpr float kColumnWidth = 0.95f;
constexpr float kColumnStep = 0.05f;
constexpr float kHotColumn = 2.86f;
constexpr float kColumnAfter = 1.7f;
constexpr int kShakes = 5;

void LoopSound(const AudioClipRef& clip) {
  if (SoundManager::instance) SoundManager::instance->PlayLoop(clip);
}

void StopLoopSound() {
  if (SoundManager::instance) SoundManager::instance->StopLoop();
}

// The target is worked out from the position at the time of the call, so moves in a row must each
// be awaited before the next is made; otherwise the later one starts from a half-finished place.
Tween MoveBy(SceneObject& object, Vec3 by) {
  Transform& t = object.transform;
  return Tweens::Move(t, t.Position() + by, GameManager::gameSpeed);
}

void PlayState(SceneObject& object, const std::string& state) {
  if (auto* animator = object.GetComponent<Animator>()) animator->Play(state);
}

void SetOrder(SceneObject& object, int order) {
  if (auto* sprite = object.GetComponent<SpriteRenderer>()) sprite->sortingOrder = order;
}

// The object must carry a SpriteRenderer, as the result is a reference and there is no fallback;
// SetOrder is the one that tolerates an object without it.
SpriteRenderer& SpriteOf(SceneObject& object) { return *object.GetComponent<SpriteRenderer>(); }
}  // namespace

BalloonInflationExperiment::BalloonInflationExperiment()
    : ExperimentFrame(
          Ending{.firstWait = 1, .celebrate = true, .secondWait = 1, .stopLoop = false}) {}

void BalloonInflationExperiment::Awake() { instance = this; }

void BalloonInflationExperiment::Start() {
  ExperimentFrame::Start();
  // The authored places and the balloon's picture are noted before any step changes them; ResetMe
  // puts them back.
  balloonPosition = balloon->transform.Position();
  if (auto* sprite = balloon->GetComponent<SpriteRenderer>()) balloonSprite = sprite->sprite;
  lidPosition = bottleLid->transform.Position();
}

void BalloonInflationExperiment::OnDestroy() {
  // Cleared only while it still points here, so the end of an older experiment does not wipe out
  // the pointer a newer one has set in Awake.
  if (instance == this) instance = nullptr;
}

void BalloonInflationExperiment::PrepareFirstStep() {
  // The lid answers to a tap only once the text has fully faded in, because the flags are set in
  // the completion callback.
  ShowText(*tapToOpenText, true).OnComplete([this] {
    SetAnimatorOn(bottleLid, true);
    useLid = true;
    takeLidOff = true;
    Unlock();
  });
}

void BalloonInflationExperiment::TouchTools() {
  // Every test runs; where boxes overlap the later tool wins.
  enum class Touched { None, Lid, Funnel, WaterBowl, Yeast, Spoon, Balloon, Bottle };
  Touched touched = Touched::None;
  // The lid and the funnel stay in view during steps that do not use them, so a flag must hold
  // before a touch on them counts.
  if (useLid && IsTouched(bottleLid)) touched = Touched::Lid;
  if (tapFunnel && IsTouched(funnel)) touched = Touched::Funnel;
  if (IsTouched(waterBowl)) touched = Touched::WaterBowl;
  if (IsTouched(yeast)) touched = Touched::Yeast;
  if (IsTouched(spoon)) touched = Touched::Spoon;
  if (IsTouched(balloon)) touched = Touched::Balloon;
  if (shakeBottle && IsTouched(bottle)) touched = Touched::Bottle;

  switch (touched) {
    case Touched::None:
      return;
    case Touched::Lid:
      // The same lid is tapped to open the bottle and dragged to close it; takeLidOff tells the
      // two apart.
      if (takeLidOff) {
        StartRoutine(OpenBottle());
        return;
      }
      PickUp(*bottleLid);
      break;
    case Touched::Funnel:
      // putFunnel is true while the funnel still has to go onto the bottle, so it is dragged; once
      // it is in place the flag is false and a tap takes it away.
      if (!putFunnel) {
        StartRoutine(TakeFunnelAway());
        return;
      }
      PickUp(*funnel);
      break;
    case Touched::WaterBowl:
      PickUp(*waterBowl);
      break;
    case Touched::Yeast:
      PickUp(*yeast);
      break;
    case Touched::Spoon:
      PickUp(*spoon);
      // An empty spoon is bound for the sugar and a full one for the funnel, so only the full one
      // goes on to the bottle hint below.
      if (!pourSugar) {
        ShowHint(sugarIndicator);
        return;
      }
      break;
    case Touched::Balloon:
      PickUp(*balloon);
      break;
    case Touched::Bottle:
      StartRoutine(ShakeBottle());
      return;
  }
  ShowHint(bottleIndicator);
}

// Returns true when the tool reached its target and the routine for that step was started, false
// when it missed or is not a tool of this experiment.
bool BalloonInflationExperiment::DropTest(SceneObject& tool) {
  if (&tool == funnel.Get()) {
    if (!Reaches(funnel, &Neck())) return false;
    StartRoutine(PlaceFunnel());
  } else if (&tool == waterBowl.Get()) {
    if (!Reaches(waterBowl, funnelCollider)) return false;
    StartRoutine(PourWater());
  } else if (&tool == yeast.Get()) {
    if (!Reaches(yeast, funnelCollider)) return false;
    StartRoutine(PourYeast());
  } else if (&tool == spoon.Get()) {
    // The spoon is measured by its first child, not by its whole body, and its target changes with
    // pourSugar in the same way as the routine started below.
    SceneObject* tip = spoon->GetChild(0);
    if (!Reaches(tip, pourSugar ? funnelCollider.Get() : sugar->GetChild(2))) return false;
    StartRoutine(pourSugar ? PourSugar() : ScoopSugar());
  } else if (&tool == bottleLid.Get()) {
    if (!Reaches(bottleLid, &Neck())) return false;
    StartRoutine(CloseBottle());
  } else if (&tool == balloon.Get()) {
    if (!Reaches(balloon, &Neck())) return false;
    StartRoutine(PutBalloonOn());
  } else {
    return false;
  }
  return true;
}

std::vector<Ref<SceneObject>> BalloonInflationExperiment::TargetHints() const {
  return {bottleIndicator, sugarIndicator};
}

void BalloonInflationExperiment::BeforeRelease(SceneObject& tool) {
  // A balloon let go of anywhere but the neck wiggles again where it came from.
  if (&tool == balloon.Get()) PlayState(tool, "PencilAnimation");
}

// Serves both openings of the bottle. The first brings in the funnel; the second, after the
// shaking, finds putBalloonOnBottle set and brings in the balloon instead.
Routine BalloonInflationExperiment::OpenBottle() {
  stop = true;
  useLid = false;
  takeLidOff = false;
  ShowText(*tapToOpenText, false);
  SoundManager::Play(lidOffSound);
  SetAnimatorOn(bottleLid, false);
  // Up off the neck, aside, and down onto the table.
  co_await Until(MoveBy(*bottleLid, {0, 0.5f, 0}));
  co_await Until(MoveBy(*bottleLid, {-1, 0, 0}));
  // Together the three moves shift the lid by -1 in x and -3 in y: from (0, 2) it ends at (-1,
  // -1).
  co_await Until(MoveBy(*bottleLid, {0, -3.5f, 0}));
  bottleLid->transform.SetParent(&Owner()->transform, true);
  if (putBalloonOnBottle) {
    putBalloonOnBottle = false;
    co_await Until(SlideIn(*balloon, kToolX));
    SetAnimatorOn(balloon, true);
    PlayState(*balloon, "PencilAnimation");
    Unlock();
    co_return;
  }
  co_await Until(SlideIn(*funnel, kToolX));
  // Noted after the slide, when the funnel stands at its resting place; TakeFunnelAway returns it
  // there before it leaves.
  funnelPosition = funnel->transform.Position();
  SetAnimatorOn(funnel, true);
  putFunnel = true;
  tapFunnel = true;
  Unlock();
}

Routine BalloonInflationExperiment::PlaceFunnel() {
  const Vec3 area = funnelArea->transform.Position();
  // Goes to a point 1.5 above the neck first and changes layer there, so the funnel is already
  // drawn on the room's layer when it sinks in.
  co_await Until(DropTo(*funnel, area + Vec3{0, 1.5f, 0}));
  SetSortingLayer(*funnel, "Default_Layer");
  co_await Until(Tweens::Move(funnel->transform, {area.x, area.y, 0}, GameManager::gameSpeed));
  putFunnel = false;
  // The funnel stays on the bottle but ignores touches until PourSugar sets this again.
  tapFunnel = false;
  co_await BringIn(waterBowl, kToolX);
}

Routine BalloonInflationExperiment::PourWater() {
  co_await Until(DropTo(*waterBowl, funnelCollider->transform.Position() + Vec3{-1, 1.5f, 0}));
  co_await Until(TipOver(*waterBowl, -110));
  PlayEffects(*waterBowl);
  // The bowl empties while the bottle fills.
  co_await WaitSeconds{GameManager::gameSpeed};
  LoopSound(waterSound);
  SceneObject& water = *waterBowl->GetChild(0);
  const Vec3 s = water.transform.LocalScale();
  // Not awaited, so that the shrinking runs alongside FillWater.
  Tweens::Scale(water.transform, {s.x, 0, s.z}, GameManager::gameSpeed);
  co_await FillWater();
}

Routine BalloonInflationExperiment::FillWater() {
  SpriteRenderer& level = SpriteOf(WaterLevel());
  // From 0 the level needs about 34 steps of 0.05, some 3.4 seconds, to reach 1.7. The sum may end
  // slightly off, so the exact height is set after the loop.
  do {
    co_await WaitSeconds{0.1f};
    sizeY += kWaterStep;
    level.size = {kWaterWidth, sizeY};
  } while (sizeY < kFullWater);
  level.size = {kWaterWidth, kFullWater};
  StopLoopSound();
  StopEffects(*waterBowl);
  CompletionBurst(*bottle);
  co_await Until(RotateTo(*waterBowl, 0));
  co_await Until(ReturnAndLeave(*waterBowl));
  // The bowl is filled again only after it has left, ready for another round.
  waterBowl->GetChild(0)->transform.SetLocalScale(Vec3::One());
  co_await BringIn(yeast, kToolX);
}

Routine BalloonInflationExperiment::PourYeast() {
  co_await Until(DropTo(*yeast, funnelCollider->transform.Position() + Vec3{1, 1.5f, 0}));
  co_await Until(TipOver(*yeast, 110));
  PlayEffects(*yeast);
  LoopSound(yeastSound);
  co_await FinishPouring(yeast, bottle);
  co_await Until(ReturnAndLeave(*yeast));
  co_await Until(SlideIn(*sugar, kSugarX));
  // Taken once the sugar has arrived; PourSugar brings the spoon back to this place before the
  // sugar slides off.
  spoonPosition = spoon->transform.Position();
  SetAnimatorOn(spoon, true);
  Unlock();
}

Routine BalloonInflationExperiment::ScoopSugar() {
  const Vec3 bowl = sugar->transform.Position();
  co_await Until(DropTo(*spoon, bowl + Vec3{0.8f, 2, 0}));
  // Into the bowl, behind its front.
  SetSortingLayer(*spoon, "Default_Layer");
  // The spoon's load is kept one order above the spoon, here 3 and 4 and later 7 and 8, so it is
  // drawn on top of it.
  SetOrder(*spoon, 3);
  SetOrder(*spoon->GetChild(1), 4);
  co_await Until(
      Tweens::Move(spoon->transform, bowl + Vec3{0.8f, 0.8f, 0}, GameManager::gameSpeed));
  // The load grows and the heap in the bowl shrinks to 0.8 while the spoon tilts, as neither
  // scaling is awaited.
  Tweens::Scale(spoon->GetChild(1)->transform, 1.0f, GameManager::gameSpeed);
  Tweens::Scale(sugar->GetChild(0)->transform, 0.8f, GameManager::gameSpeed);
  co_await Until(RotateTo(*spoon, -20));
  co_await Until(MoveBy(*spoon, {0, 2, 0}));
  SetAnimatorOn(spoon, true);
  // From here the spoon counts as full: its next drop is tested against the funnel and starts
  // PourSugar.
  pourSugar = true;
  Unlock();
}

Routine BalloonInflationExperiment::PourSugar() {
  pourSugar = false;
  co_await Until(DropTo(*spoon, funnelCollider->transform.Position() + Vec3{1, 1.5f, 0}));
  co_await Until(TipOver(*spoon, 30));
  PlayEffects(*spoon);
  LoopSound(sugarSound);
  Tweens::Scale(spoon->GetChild(1)->transform, 0.0f, GameManager::gameSpeed);
  co_await FinishPouring(spoon, bottle);
  // Back beside the sugar, over everything on the way, and away with it.
  SetSortingLayer(*spoon, "Drag_Layer");
  SetOrder(*spoon, 7);
  SetOrder(*spoon->GetChild(1), 8);
  co_await Until(Tweens::Move(spoon->transform, spoonPosition, GameManager::gameSpeed));
  SetSortingLayer(*spoon, "Default_Layer");
  co_await Until(SlideOff(*sugar));
  sugar->GetChild(0)->transform.SetLocalScale(Vec3::One());
  // Only now can the funnel be touched again, and with putFunnel false since PlaceFunnel the touch
  // is a tap that removes it.
  SetAnimatorOn(funnel, true);
  tapFunnel = true;
  Unlock();
}

Routine BalloonInflationExperiment::TakeFunnelAway() {
  stop = true;
  putFunnel = true;
  tapFunnel = false;
  SoundManager::Play(tapSound);
  SetAnimatorOn(funnel, false);
  // The stopped animation may leave the funnel tilted, so it is set upright before it is lifted.
  funnel->transform.SetRotation(Quat());
  co_await Until(MoveBy(*funnel, {0, 1, 0}));
  SetSortingLayer(*funnel, "Drag_Layer");
  co_await Until(Tweens::Move(funnel->transform, funnelPosition, GameManager::gameSpeed));
  co_await Until(SlideOff(*funnel));
  SetSortingLayer(*funnel, "Default_Layer");
  SetAnimatorOn(bottleLid, true);
  // takeLidOff has been false since OpenBottle, so this time the lid is dragged rather than
  // tapped.
  useLid = true;
  Unlock();
}

Routine BalloonInflationExperiment::CloseBottle() {
  co_await Until(DropTo(*bottleLid, Neck().transform.Position() + Vec3{0, 0.1f, 0}));
  useLid = false;
  // As a child of the bottle the lid tilts with it when ShakeBottle turns the bottle.
  bottleLid->transform.SetParent(&bottle->transform, true);
  // The growing level gives way to the closed bottle's water, the object whose animation
  // ShakeBottle plays.
  WaterLevel().SetActive(false);
  ClosedWater().SetActive(true);
  // The sun comes out and the thermometer in.
  SlideIn(*thermometer, kThermometerX);
  co_await Until(FadeSprites(*sun, 1, GameManager::gameSpeed));
  sun->GetChild(0)->SetActive(true);
  co_await HeatBottle();
}

Routine BalloonInflationExperiment::HeatBottle() {
  SpriteRenderer& column = SpriteOf(*thermometer->GetChild(0));
  // Starts from the column's present height. From 0 it takes 58 steps, about 5.8 seconds, to pass
  // 2.86; then the column drops to 1.7.
  do {
    co_await WaitSeconds{0.1f};
    sizeY = column.size.y + kColumnStep;
    column.size = {kColumnWidth, sizeY};
  } while (sizeY < kHotColumn);
  column.size = {kColumnWidth, kColumnAfter};
  CompletionBurst(*bottle);
  sun->GetChild(0)->SetActive(false);
  SlideIn(*thermometer, kThermometerOutX);
  co_await Until(FadeSprites(*sun, 0, GameManager::gameSpeed));
  column.size = {kWaterWidth, 0};
  co_await Until(ShowText(*tapToShakeText, true));
  shakeBottle = true;
  Unlock();
}

Routine BalloonInflationExperiment::ShakeBottle() {
  stop = true;
  ++tapCount;
  LoopSound(shakeSound);
  PlayState(ClosedWater(), "waterAnimation");
  // Each turn is a quarter second shorter than a normal move, so gameSpeed must stay above 0.25.
  // At 1 the five turns take 3.75 seconds.
  const float step = GameManager::gameSpeed - 0.25f;
  // The last angle is 0, which leaves the bottle upright for the next tap or step.
  for (float angle : {-5.0f, 5.0f, -5.0f, 5.0f, 0.0f})
    co_await Until(Tweens::Rotate(bottle->transform, {0, 0, angle}, step));
  if (auto* animator = ClosedWater().GetComponent<Animator>()) animator->Rebind();
  StopLoopSound();
  // Taps one to four end here and wait for another; the fifth goes on to the second opening.
  if (tapCount < kShakes) {
    Unlock();
    co_return;
  }
  tapCount = 0;
  shakeBottle = false;
  ShowText(*tapToShakeText, false);
  CompletionBurst(*bottle);
  co_await Until(ShowText(*tapToOpenText, true));
  SetAnimatorOn(bottleLid, true);
  // Steers the next OpenBottle to the balloon; the other flags are the same as for the first
  // opening.
  putBalloonOnBottle = true;
  useLid = true;
  takeLidOff = true;
  Unlock();
}

Routine BalloonInflationExperiment::PutBalloonOn() {
  // The balloon on the neck can only inflate: the way out is the end.
  HideBackButton();
  co_await Until(DropTo(*balloon, Neck().transform.Position() + Vec3{0, -0.1f, 0}));
  SetSortingLayer(*balloon, "Default_Layer");
  SetAnimatorOn(balloon, true);
  PlayState(*balloon, "balloonInflationAnimation");
}

void BalloonInflationExperiment::BalloonInflated() {
  SetAnimatorOn(balloon, false);
  CompletionBurst(*bottle);
  StartRoutine(GoBack());
}

void BalloonInflationExperiment::ResetMe() {
  stop = true;
  tapCount = 0;
  // FillWater adds to this value instead of starting afresh, so the height left by HeatBottle
  // would fill the bottle in a single step.
  sizeY = 0;
  putBalloonOnBottle = false;
  useLid = false;
  takeLidOff = false;
  pourSugar = false;
  shakeBottle = false;
  SpriteOf(WaterLevel()).size = {kWaterWidth, 0};
  WaterLevel().SetActive(true);
  ClosedWater().SetActive(false);
  // Rebinding comes first, so the position and the picture set below have the last word.
  if (auto* animator = balloon->GetComponent<Animator>()) animator->Rebind();
  balloon->transform.SetPosition(balloonPosition);
  SpriteOf(*balloon).sprite = balloonSprite;
  bottleLid->transform.SetPosition(lidPosition);
}

// Common start of every landing: the drag ends and both hints go before the tool is moved. The z
// of the target is ignored and set to 0. The caller awaits the returned tween.
Tween BalloonInflationExperiment::DropTo(SceneObject& tool, Vec3 to) {
  EndDrag();
  HideHint(bottleIndicator);
  HideHint(sugarIndicator);
  return Tweens::Move(tool.transform, {to.x, to.y, 0}, GameManager::gameSpeed);
}

Tween BalloonInflationExperiment::ShowText(SceneObject& text, bool shown) {
  // Only a text that appears is spoken; hiding one is silent.
  if (shown) Instructions::SayShown({&text}, Turn::AfterCurrent);
  return FadeSprites(text, shown ? 1.0f : 0.0f, GameManager::gameSpeed);
}

// Takes the Ref by value because the routine goes on after the call has returned. With no tool it
// ends at once, without Unlock.
Routine BalloonInflationExperiment::BringIn(Ref<SceneObject> tool, float x) {
  if (!tool) co_return;
  co_await Until(SlideIn(*tool, x));
  SetAnimatorOn(tool, true);
  Unlock();
}

}  // namespace cb
