/*
 * Leads a child through building, painting and setting off a model volcano, one tool at a time.
 * TouchTools picks up the touched tool or runs a tapped step, DropTest matches the dragged
 * object's name to its target, and a hit starts a tween chain or coroutine that prepares what
 * comes next. Progress lives in flags such as connectDots and pourSugar, and in lists whose front
 * entry is the current one and is removed when used. Start copies those lists, because the pencil
 * uses up the dots and the scissors need them again.
 */
#include "experiments/volcano_experiment_script.h"

#include <functional>

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "flow/flow_tweens.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"

namespace cb {

namespace {
/// The pencil's and the scissors' place on the pop-up while they wait to be picked up.
constexpr float kDrawingToolX = -4.45f;
/// How long the pencil and the scissors take to settle on a dot, whatever the game's speed.
constexpr float kSnapSeconds = 0.5f;

// Returns null for an empty reference or a child that is not there. SpriteOf, SetAlpha and
// SetShown accept null in turn, so nested calls such as SetAlpha(ChildOf(x, 0), 1) simply do
// nothing when a part is absent.
SceneObject* ChildOf(const Ref<SceneObject>& object, int index) {
  return object && object->ChildCount() > index ? object->GetChild(index) : nullptr;
}

SpriteRenderer* SpriteOf(SceneObject* object) {
  return object ? object->GetComponent<SpriteRenderer>() : nullptr;
}

void SetAlpha(SceneObject* object, float alpha) {
  if (SpriteRenderer* sprite = SpriteOf(object)) sprite->color.a = alpha;
}

void SetShown(SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void PlayState(SceneObject* object, const std::string& state) {
  if (!object) return;
  if (auto* animator = object->GetComponent<Animator>()) animator->Play(state);
}

// The front of a list is the current item, so erasing it makes the next one current; the old
// front's position or sprite must be read or changed beforehand.
template <class T>
void RemoveFirst(std::vector<T>& list) {
  if (!list.empty()) list.erase(list.begin());
}

void PlayLoop(const AudioClipRef& clip) {
  if (SoundManager::instance) SoundManager::instance->PlayLoop(clip);
}

void StopLoop() {
  if (SoundManager::instance) SoundManager::instance->StopLoop();
}
}  // namespace

VolcanoExperimentScript::VolcanoExperimentScript()
    : ExperimentFrame(
          Ending{.firstWait = 1, .celebrate = true, .secondWait = 2, .stopLoop = true}) {}

void VolcanoExperimentScript::Awake() { instance = this; }

void VolcanoExperimentScript::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void VolcanoExperimentScript::Start() {
  ExperimentFrame::Start();
  doOnce = useScissors = tapTape = putFlask = pourVinegar = connectDots = false;
  backButtonPressed = false;
  cardBoardPosition = cardboard->transform.Position();
  if (SpriteRenderer* sheet = SpriteOf(cardboard)) cardBoardSprite = sheet->sprite;
  if (SpriteRenderer* circle = SpriteOf(circleCutOff)) circleCutOffSprite = circle->sprite;
  flaskPosition = flask->transform.Position();
  // These copies are needed because drawing, cutting and folding remove entries from the working
  // lists; ResetValue and ResetMe fill lists again from here.
  dotsR = dots;
  indicatorsR = indicators;
  indicatorsAnimnationClipR = indicatorAnimnationClip;
  maskR = mask;
  foldedSpriteR = foldedSprite;
}

void VolcanoExperimentScript::PrepareFirstStep() {
  SlideIn(*pencil, kDrawingToolX, 1).OnComplete([this] {
    for (const Ref<SceneObject>& dot : dots)
      if (dot) FadeSprites(*dot, 1, GameManager::gameSpeed);
    SetAnimatorOn(pencil, true);
    // Read after the slide, so it is the pencil's waiting place on the pop-up, to which Halt sends
    // it back before it leaves.
    pencilPosition = pencil->transform.Position();
    Instruct(Step::Dots);
    Unlock();
  });
}

// The tests only store an action and the last one stored runs at the end, so a touch on
// overlapping tools has one effect, not several. The flags tapTape, useTape, putFlask and
// pourVinegar keep their tools closed until the step has come.
void VolcanoExperimentScript::TouchTools() {
  // Every test runs and the last tool touched wins, as when two tools lie over each other.
  std::function<void()> touched;
  if (IsTouched(pencil))
    touched = [this] {
      PickUp(*pencil);
      if (!indicators.empty()) ShowHint(indicators.front());
    };
  if (IsTouched(scissors))
    touched = [this] {
      PickUp(*scissors, false);
      // The first dot's marker shows where to start; the travelling hint keeps out of the way
      // of the blades while they cut.
      if (!indicators.empty()) {
        if (indicators.front()->name == "indicator (1)")
          HideHint(indicators.front());
        else
          ShowHint(indicators.front());
      }
      scissorPosition = scissors->transform.Position();
    };
  if (IsTouched(circleCutOff)) touched = [this] { Fold(); };
  if (tapTape && IsTouched(tape)) touched = [this] { PullTape(); };
  if (useTape && IsTouched(tapePiece))
    touched = [this] {
      PickUp(*tapePiece);
      HideHint(tapeIndicator);
    };
  for (std::size_t i = 0; i < paintBarContent.size(); ++i) {
    const Ref<SceneObject>& swatch = paintBarContent[i];
    // The colour already chosen is skipped, so tapping it again does not repaint; another swatch
    // may still be chosen. The index is captured by value because the action runs after the loop
    // has ended.
    if (swatch && swatch->name != paintName && IsTouched(swatch)) {
      touched = [this, i] { ChooseColour(i); };
      break;
    }
  }
  if (IsTouched(nextArrow)) touched = [this] { LeavePainting(); };
  if (IsTouched(spoon))
    touched = [this] {
      PickUp(*spoon);
      ShowHint(pourSugar ? flaskIndicator : sugarIndicator);
    };
  if (putFlask && IsTouched(flask))
    touched = [this] {
      PickUp(*flask);
      ShowHint(volcanoIndicator);
    };
  if (IsTouched(foodColoring))
    touched = [this] {
      PickUp(*foodColoring);
      ShowHint(bottleIndicator);
    };
  if (pourVinegar && IsTouched(vinegarBottle))
    touched = [this] {
      PickUp(*vinegarBottle);
      ShowHint(volcanoIndicator);
    };
  if (touched) touched();
}

// Tools are told apart by the name of their scene object, so renaming one makes this return false
// for it. The dots must be reached in order, since only the front dot is tested.
bool VolcanoExperimentScript::DropTest(SceneObject& tool) {
  SceneObject* crater = ChildOf(volcanoColored, 1);
  const std::string& name = tool.name;
  if (name == "pencil") {
    if (dots.empty() || !Reaches(pencilCollider, dots.front())) return false;
    PencilReachedDot();
    return true;
  }
  if (name == "scissor") {
    // Runs even when no dot is reached: once the first dot is connected, holding the scissors sets
    // useScissors, which lets AfterInput play the snipping.
    if (connectDots) {
      PlayState(scissors, "scissorAnimation");
      useScissors = true;
    }
    if (dots.empty() || !Reaches(scissorsCollider, dots.front())) return false;
    ScissorsReachedDot();
    return true;
  }
  if (name == "tapePiece") {
    if (!Reaches(tapePiece, tapeArea)) return false;
    StickTape();
    return true;
  }
  if (name == "spoon") {
    // One spoon serves two steps: with pourSugar unset it looks for child 2 of the sugar, and with
    // it set for child 0 of the flask.
    SceneObject* target = pourSugar ? ChildOf(flask, 0) : ChildOf(sugar, 2);
    if (!Reaches(ChildOf(spoon, 0), target)) return false;
    if (pourSugar)
      PourSugar();
    else
      ScoopSugar();
    return true;
  }
  if (name == "flask") {
    if (!Reaches(flask, crater)) return false;
    PutFlask();
    return true;
  }
  if (name == "foodColoring") {
    if (!Reaches(foodColoring, ChildOf(vinegarBottle, 3))) return false;
    ColourVinegar();
    return true;
  }
  if (name == "vinegarBottle") {
    if (!Reaches(vinegarBottle, crater)) return false;
    PourVinegar();
    return true;
  }
  return false;
}

std::vector<Ref<SceneObject>> VolcanoExperimentScript::TargetHints() const {
  return {sugarIndicator, flaskIndicator, volcanoIndicator, bottleIndicator};
}

// Names separate the two hints: "indicator" marks the starting dot and goes away on release,
// "indicator (1)" travels along the outline and comes back if the line has been begun. Clearing
// doOnce lets the snipping start again at the next pick-up.
void VolcanoExperimentScript::BeforeRelease(SceneObject& tool) {
  if (tool.name == "scissor") {
    PlayState(scissors, "PencilAnimation");
    useScissors = false;
  }
  if (!indicators.empty()) {
    SceneObject* hint = indicators.front();
    if (hint->name == "indicator")
      HideHint(hint);
    else if (hint->name == "indicator (1)" && connectDots)
      ShowTravellingHint();
  }
  doOnce = false;
}

void VolcanoExperimentScript::AfterInput() {
  SceneObject* tool = selectedItem;
  if (!connectDots || !useScissors || !tool) return;
  // The scissors snip, with sound, only while they move.
  const bool moving = Vec3::Distance(tool->transform.Position(), scissorPosition) > 0.01f;
  // A move of 0.005 since the last call counts as still, one of 0.02 as moving. doOnce lets the
  // loop start once per movement instead of on each call.
  if (moving && !doOnce) {
    SetAnimatorOn(scissors, true);
    PlayLoop(scissorSound);
    doOnce = true;
  } else if (!moving) {
    SetAnimatorOn(scissors, false);
    StopLoop();
    doOnce = false;
  }
  scissorPosition = tool->transform.Position();
}

void VolcanoExperimentScript::PencilReachedDot() {
  EndDrag();
  HideHint(indicators.empty() ? nullptr : indicators.front().Get());
  const Vec3 dot = dots.front()->transform.Position();
  Tweens::Move(pencil->transform, {dot.x - 0.7f, dot.y + 0.8f, 0}, kSnapSeconds).OnComplete([this] {
    // The first dot only begins the line; each later one takes away a mask and a clip. With four
    // dots that uses three masks and three clips, so both lists are expected to be one shorter
    // than dots.
    if (!connectDots) {
      connectDots = true;
      RemoveFirst(dots);
      RemoveFirst(indicators);
      SetAnimatorOn(pencil, true);
      SoundManager::Play(completeSound);
      ShowTravellingHint();
      Unlock();
      return;
    }
    SoundManager::Play(correctSound);
    if (!mask.empty()) {
      SetShown(mask.front(), false);
      RemoveFirst(mask);
    }
    RemoveFirst(dots);
    RemoveFirst(indicatorAnimnationClip);
    if (!dots.empty()) {
      ShowTravellingHint();
      SetAnimatorOn(pencil, true);
      Unlock();
      return;
    }
    // The outline is drawn: the scissors come next.
    CompletionBurst(*cardboard);
    // connectDots goes back to false so that the scissors must also find the first dot before they
    // start cutting; ResetValue gives them the full set of dots.
    connectDots = false;
    RemoveFirst(indicators);
    ResetValue();
    StartRoutine(Halt());
  });
}

Routine VolcanoExperimentScript::Halt() {
  co_await WaitSeconds{1};
  co_await Until(Tweens::Move(pencil->transform, pencilPosition, GameManager::gameSpeed));
  SetSortingLayer(*pencil, "Default_Layer");
  co_await Until(SlideOff(*pencil));
  co_await Until(SlideIn(*scissors, kDrawingToolX));
  PlayState(scissors, "PencilAnimation");
  SetAnimatorOn(scissors, true);
  Instruct(Step::Cut);
  Unlock();
}

// Two cases: the first dot ends the drag and snaps the scissors onto it, so they must be picked up
// again; after that the dots can be cut in one continuous drag, with no tween or Unlock between
// them.
void VolcanoExperimentScript::ScissorsReachedDot() {
  SceneObject* dot = dots.front();
  if (!connectDots) {
    EndDrag();
    HideHint(indicators.empty() ? nullptr : indicators.front().Get());
    const Vec3 at = dot->transform.Position();
    Tweens::Move(scissors->transform, {at.x, at.y, 0}, kSnapSeconds).OnComplete([this] {
      connectDots = true;
      if (!dots.empty()) ShowSprite(dots.front(), redDot);
      RemoveFirst(dots);
      RemoveFirst(indicators);
      SetAnimatorOn(scissors, true);
      SoundManager::Play(completeSound);
      ShowTravellingHint();
      Unlock();
    });
    return;
  }
  // Cut on the way: the drag goes on.
  SoundManager::Play(correctSound);
  // Coloured before the removal, after which the front is already the next dot.
  ShowSprite(dot, redDot);
  RemoveFirst(dots);
  RemoveFirst(indicatorAnimnationClip);
  if (dots.empty())
    CutDone();
  else
    ShowTravellingHint();
}

void VolcanoExperimentScript::CutDone() {
  EndDrag();
  StopLoop();
  connectDots = false;
  RemoveFirst(indicators);
  useScissors = false;
  ResetValue();
  // The list was empty after the last cut; ResetValue has just refilled it, and without that this
  // loop would fade nothing.
  for (const Ref<SceneObject>& dot : dots)
    if (dot) FadeSprites(*dot, 0, GameManager::gameSpeed);
  ShowSprite(cardboard, cardboardWithHole);
  SetShown(circleCutOff, true);
  Transform& sheet = cardboard->transform;
  Tweens::Move(scissors->transform, scissorPosition, GameManager::gameSpeed)
      .Then([this] {
        SetSortingLayer(*scissors, "Default_Layer");
        return SlideOff(*scissors);
      })
      .Then([&sheet] {
        return Tweens::Move(sheet, sheet.Position() + Vec3{-0.5f, 0.5f, 0}, GameManager::gameSpeed);
      })
      .Then([this] { return SlideOff(*cardboard); })
      .OnComplete([this] {
        CompletionBurst(*cardboard);
        ShowHint(indicatorForFolding);
        Instruct(Step::Fold);
        Unlock();
      });
}

void VolcanoExperimentScript::Fold() {
  // One sprite is used per tap. With three sprites the first two taps bring the hint back and the
  // third schedules NextStep a second later; the list is then empty, so further taps in that
  // second are ignored here.
  if (foldedSprite.empty()) return;
  SoundManager::Play(tapSound);
  ShowSprite(circleCutOff, foldedSprite.front());
  HideHint(indicatorForFolding);
  RemoveFirst(foldedSprite);
  if (!foldedSprite.empty()) {
    ShowHint(indicatorForFolding);
    return;
  }
  stop = true;
  CompletionBurst(*circleCutOff);
  Invoke("NextStep", 1);
}

void VolcanoExperimentScript::NextStep() {
  SetShown(circleCutOff, false);
  SetShown(volcanoCut, true);
  SlideIn(*tape, -2.73f).OnComplete([this] {
    SetAnimatorOn(tape, true);
    tapTape = true;
    Instruct(Step::PullTape);
    Unlock();
  });
}

void VolcanoExperimentScript::PullTape() {
  stop = true;
  SetAnimatorOn(tape, false);
  tape->transform.SetRotation(Quat());
  SoundManager::Play(tapeSound);
  Tweens::RotateBy(tapeRoll->transform, {0, 0, -360}, GameManager::gameSpeed);
  const Vec3 out = tapePiece->transform.Position() + Vec3{1, 0, 0};
  Tweens::Move(tapePiece->transform, {out.x, out.y, 0}, GameManager::gameSpeed).OnComplete([this] {
    SetShown(tapeMask, false);
    // The two flags swap together: the dispenser no longer answers, and the loose piece can now be
    // picked up.
    tapTape = false;
    useTape = true;
    SetAnimatorOn(tapePiece, true);
    ShowHint(tapeIndicator);
    Instruct(Step::StickTape);
    Unlock();
  });
}

void VolcanoExperimentScript::StickTape() {
  EndDrag();
  HideHint(tapeIndicator);
  // The piece stays hidden while it is put back and the dispenser slides off; tapeArea's own
  // sprite shows the stuck strip instead. The 1 subtracted below undoes the 1 that PullTape added:
  // out from x = 2 to 3, back to 2.
  SetShown(tapePiece, false);
  if (SpriteRenderer* stuck = SpriteOf(tapeArea)) stuck->color = Color::White();
  // Back into the roll, where it leaves with the dispenser.
  tapePiece->transform.SetPosition(previousPosition - Vec3{1, 0, 0});
  SetSortingLayer(*tapePiece, "Default_Layer");
  SetShown(tapeMask, true);
  CompletionBurst(*tapeArea);
  SlideOff(*tape)
      .Then([this] {
        SetShown(tapePiece, true);
        return SlideIn(*paintBar, -4.48f);
      })
      .OnComplete([this] {
        for (const Ref<SceneObject>& swatch : paintBarContent)
          if (auto* collider = swatch ? swatch->GetComponent<Collider>() : nullptr)
            collider->SetEnabled(true);
        Instruct(Step::Paint);
        Unlock();
      });
}

void VolcanoExperimentScript::ChooseColour(std::size_t swatch) {
  stop = true;
  SceneObject& chosen = *paintBarContent[swatch];
  paintName = chosen.name;
  SoundManager::Play(tapSound);
  Transform& t = chosen.transform;
  Tweens::Scale(t, 0.7f, GameManager::gameSpeed)
      .Then([&t] { return Tweens::Scale(t, 0.6f, GameManager::gameSpeed); })
      .OnComplete([this, swatch] {
        // The swatch's index also picks from brushColor, backSprite and frontSprite, so these
        // lists must follow the order of paintBarContent. Where one is shorter, the old sprite
        // stays.
        if (swatch < brushColor.size()) ShowSprite(ChildOf(paintBrush, 0), brushColor[swatch]);
        FadeSprites(*paintBrush, 1, GameManager::gameSpeed);
        // Invoke passes no argument, so the choice travels to ColorVolcano in this field.
        colorIndex = swatch;
        Invoke("ColorVolcano", 0.5f);
      });
}

void VolcanoExperimentScript::ColorVolcano() {
  SoundManager::Play(brushSound);
  if (colorIndex < backSprite.size()) ShowSprite(volcanoColored, backSprite[colorIndex]);
  if (colorIndex < frontSprite.size())
    ShowSprite(ChildOf(volcanoColored, 0), frontSprite[colorIndex]);
  FadeSprites(*volcanoColored, 1, GameManager::gameSpeed);
  Transform& brush = paintBrush->transform;
  // Builds a step that reads the brush's position only when it runs, so each stroke starts where
  // the last ended: from x = 1 it goes to -1, 1, -1 and back to 1.
  auto stroke = [&brush](float dx) {
    return [&brush, dx] {
      return Tweens::Move(brush, brush.Position() + Vec3{dx, 0, 0}, GameManager::gameSpeed);
    };
  };
  stroke(-2)()
      .Then(stroke(2))
      .Then(stroke(-2))
      .Then(stroke(2))
      .Then([this] { return FadeSprites(*paintBrush, 0, GameManager::gameSpeed); })
      .OnComplete([this] {
        // The arrow is explained once, when it first shows.
        if (!nextArrow->ActiveSelf()) Instruct(Step::Arrow);
        SetShown(nextArrow, true);
        Unlock();
      });
}

void VolcanoExperimentScript::LeavePainting() {
  stop = true;
  SetShown(volcanoCut, false);
  if (SoundManager::instance) SoundManager::Play(SoundManager::instance->buttonClick);
  Tweens::Scale(nextArrow->transform, 0.0f, GameManager::gameSpeed);
  CompletionBurst(*volcanoCut);
  SlideOff(*paintBar)
      .Then([this] { return SlideIn(*flask, -2.3f); })
      .Then([this] { return SlideIn(*sugar, -3.8f); })
      .OnComplete([this] {
        // Noted after the sugar has slid in, because FillSugar returns the spoon to this place
        // before the sugar leaves.
        spoonPosition = spoon->transform.Position();
        SetAnimatorOn(spoon, true);
        Instruct(Step::Sugar);
        Unlock();
      });
}

void VolcanoExperimentScript::ScoopSugar() {
  EndDrag();
  HideHint(sugarIndicator);
  Transform& s = spoon->transform;
  const Vec3 bowl = sugar->transform.Position();
  Tweens::Move(s, bowl + Vec3{0.5f, 1.5f, 0}, GameManager::gameSpeed)
      .Then([this, &s, bowl] {
        SetSortingLayer(*spoon, "Default_Layer");
        // The spoonful is ordered at 5 and the spoon at 4, so the sugar is drawn on top of the
        // spoon.
        if (SpriteRenderer* spoonful = SpriteOf(ChildOf(spoon, 1))) spoonful->sortingOrder = 5;
        if (SpriteRenderer* own = SpriteOf(spoon)) own->sortingOrder = 4;
        return Tweens::Move(s, bowl + Vec3{0.5f, 1.2f, 0}, GameManager::gameSpeed);
      })
      .Then([this, &s] {
        // Every step answers with a sound, the spoonful too.
        SoundManager::Play(correctSound);
        if (SceneObject* spoonful = ChildOf(spoon, 1))
          Tweens::Scale(spoonful->transform, 1.0f, GameManager::gameSpeed);
        if (SceneObject* heap = ChildOf(sugar, 0))
          Tweens::Scale(heap->transform, 0.8f, GameManager::gameSpeed);
        // Only the tilt is returned: the spoonful grows and the heap shrinks to 0.8 beside it, in
        // the same time.
        return Tweens::Rotate(s, {0, 0, 20}, GameManager::gameSpeed);
      })
      .Then([&s] {
        return Tweens::Move(s, s.Position() + Vec3{0.29f, 1.5f, 0}, GameManager::gameSpeed);
      })
      .OnComplete([this] {
        SetAnimatorOn(spoon, true);
        pourSugar = true;
        Unlock();
      });
}

void VolcanoExperimentScript::PourSugar() {
  EndDrag();
  HideHint(flaskIndicator);
  pourSugar = false;
  Tweens::Move(spoon->transform, flask->transform.Position() + Vec3{0.6f, 3, 0},
               GameManager::gameSpeed)
      .Then([this] { return TipOver(*spoon, 45); })
      .OnComplete([this] {
        PlayEffects(*spoon);
        if (SceneObject* spoonful = ChildOf(spoon, 1))
          Tweens::Scale(spoonful->transform, 0.0f, GameManager::gameSpeed);
        StartRoutine(FillSugar());
      });
}

Routine VolcanoExperimentScript::FillSugar() {
  co_await FinishPouring(spoon, flask);
  SetSortingLayer(*spoon, "Drag_Layer");
  co_await Until(Tweens::Move(spoon->transform, spoonPosition, GameManager::gameSpeed));
  SetSortingLayer(*spoon, "Default_Layer");
  co_await Until(SlideOff(*sugar));
  // Set last, when the sugar has gone; until then a touch on the flask, in view since
  // LeavePainting, is ignored.
  putFlask = true;
  SetAnimatorOn(flask, true);
  Instruct(Step::Flask);
  Unlock();
}

void VolcanoExperimentScript::PutFlask() {
  EndDrag();
  HideHint(volcanoIndicator);
  const Vec3 crater = ChildOf(volcanoColored, 1)->transform.Position();
  Transform& f = flask->transform;
  Tweens::Move(f, crater + Vec3{0, 2, 0}, GameManager::gameSpeed)
      .Then([this, &f, crater] {
        // Changed at the top of the path, before the flask sinks from 2 above the crater to 1.9
        // below it at half size; ResetMe sets the order and the scale again.
        SetSortingLayer(*flask, "Default_Layer");
        if (SpriteRenderer* glass = SpriteOf(flask)) glass->sortingOrder = 14;
        Tweens::Scale(f, 0.5f, GameManager::gameSpeed);
        return Tweens::Move(f, crater + Vec3{0, -1.9f, 0}, GameManager::gameSpeed);
      })
      .Then([this] {
        SoundManager::Play(correctSound);
        return SlideIn(*vinegarBottle, -2.3f);
      })
      .Then([this] { return SlideIn(*foodColoring, -3.8f); })
      .OnComplete([this] {
        SetAnimatorOn(foodColoring, true);
        Instruct(Step::Colouring);
        Unlock();
      });
}

void VolcanoExperimentScript::ColourVinegar() {
  EndDrag();
  HideHint(bottleIndicator);
  const Vec3 neck = ChildOf(vinegarBottle, 0)->transform.Position();
  Tweens::Move(foodColoring->transform, neck + Vec3{-1.2f, 3.5f, 0}, GameManager::gameSpeed)
      .Then([this] { return TipOver(*foodColoring, -120); })
      .OnComplete([this] {
        // Hides the bottle's own sprite and shows child 0, its pouring picture; FillFoodColoring
        // reverses the pair after the pour.
        SetAlpha(foodColoring, 0);
        SetAlpha(ChildOf(foodColoring, 0), 1);
        PlayEffects(*foodColoring);
        PlayLoop(foodColoringSound);
        StartRoutine(FillFoodColoring());
      });
}

Routine VolcanoExperimentScript::FillFoodColoring() {
  co_await FinishPouring(foodColoring, vinegarBottle);
  SetAlpha(foodColoring, 1);
  SetAlpha(ChildOf(foodColoring, 0), 0);
  ReturnAndLeave(*foodColoring).OnComplete([this] {
    SetAnimatorOn(vinegarBottle, true);
    // The vinegar bottle has been in view since PutFlask, but can be picked up only now that the
    // colouring is in.
    pourVinegar = true;
    Instruct(Step::Vinegar);
    Unlock();
  });
}

void VolcanoExperimentScript::PourVinegar() {
  EndDrag();
  HideHint(volcanoIndicator);
  // No way out while the volcano erupts: the finish is about to come.
  backButton->interactable = false;
  if (auto* picture = backButton->Owner()->GetComponent<Image>()) picture->color = {1, 1, 1, 0};
  const Vec3 crater = ChildOf(volcanoColored, 1)->transform.Position();
  Tweens::Move(vinegarBottle->transform, crater + Vec3{-1.7f, 1, 0}, GameManager::gameSpeed)
      .Then([this] { return TipOver(*vinegarBottle, -110); })
      .OnComplete([this] {
        SetShown(ChildOf(vinegarBottle, 0), false);
        SetShown(ChildOf(vinegarBottle, 1), true);
        PlayEffects(*vinegarBottle);
        StartRoutine(FillBowl());
      });
}

Routine VolcanoExperimentScript::FillBowl() {
  co_await WaitSeconds{GameManager::gameSpeed};
  PlayLoop(waterSound);
  co_await FinishPouring(vinegarBottle, volcanoColored);
  SetShown(ChildOf(vinegarBottle, 0), true);
  SetShown(ChildOf(vinegarBottle, 1), false);
  // Nothing awaits this chain: the coroutine ends here and the callback carries on once the bottle
  // has gone, without an Unlock, as no tool is left to use.
  ReturnAndLeave(*vinegarBottle).OnComplete([this] {
    // The eruption, and the way back once it has been seen and cheered.
    PlayEffects(*volcanoColored, true);
    PlayLoop(lavaSound);
    Instruct(Step::Eruption);
    StartRoutine(GoBack());
  });
}

void VolcanoExperimentScript::ResetValue() {
  dots = dotsR;
  indicators = indicatorsR;
  // Dots and indicators are replaced, but the clips are appended: ones still in the list would
  // play first, so the list has to be used up before this is called.
  indicatorAnimnationClip.insert(indicatorAnimnationClip.end(), indicatorsAnimnationClipR.begin(),
                                 indicatorsAnimnationClipR.end());
}

void VolcanoExperimentScript::ResetMe() {
  StopEffects(*volcanoColored);
  for (const Ref<SceneObject>& cover : maskR) {
    mask.push_back(cover);
    SetShown(cover, true);
  }
  indicatorAnimnationClip.insert(indicatorAnimnationClip.end(), indicatorsAnimnationClipR.begin(),
                                 indicatorsAnimnationClipR.end());
  indicators.insert(indicators.end(), indicatorsR.begin(), indicatorsR.end());
  foldedSprite.insert(foldedSprite.end(), foldedSpriteR.begin(), foldedSpriteR.end());
  for (const Ref<SceneObject>& dot : dots) ShowSprite(dot, greyDot);
  cardboard->transform.SetPosition(cardBoardPosition);
  ShowSprite(cardboard, cardBoardSprite);
  paintName.clear();
  SetShown(circleCutOff, false);
  ShowSprite(circleCutOff, circleCutOffSprite);
  if (!backSprite.empty()) ShowSprite(volcanoColored, backSprite.front());
  if (!frontSprite.empty()) ShowSprite(ChildOf(volcanoColored, 0), frontSprite.front());
  // Alpha 0 throughout, so that the fade in ColorVolcano starts from a clear volcano.
  for (SpriteRenderer* sprite : volcanoColored->GetComponentsInChildren<SpriteRenderer>(true))
    sprite->color = {1, 1, 1, 0};
  if (SpriteRenderer* glass = SpriteOf(flask)) glass->sortingOrder = 2;
  flask->transform.SetLocalScale(Vec3::One());
  flask->transform.SetPosition(flaskPosition);
  if (SceneObject* heap = ChildOf(sugar, 0)) heap->transform.SetLocalScale(Vec3::One());
  if (SpriteRenderer* stuck = SpriteOf(tapeArea)) stuck->color = {1, 1, 1, 0};
  // LeavePainting shrinks the arrow to 0, so it needs its size back to be seen again.
  nextArrow->transform.SetLocalScale(Vec3::One());
}

// The value of the step is the index, so instructionTexts must follow the order of the enum; a
// step past the end of the list shows no text.
void VolcanoExperimentScript::Instruct(Step step) {
  const auto index = static_cast<std::size_t>(step);
  if (index < instructionTexts.size()) ShowInstruction(instructionSign, instructionTexts[index]);
}

void VolcanoExperimentScript::ShowTravellingHint() {
  if (indicators.empty()) return;
  ShowHint(indicators.front());
  // The clip's name doubles as the animator state to play; with no clip left the hint is shown as
  // it is.
  if (!indicatorAnimnationClip.empty())
    PlayState(indicators.front(), indicatorAnimnationClip.front().name);
}

void VolcanoExperimentScript::ShowSprite(SceneObject* object, const SpriteRef& sprite) {
  if (SpriteRenderer* renderer = SpriteOf(object)) renderer->sprite = sprite;
}

}  // namespace cb
