#pragma once
// The paper volcano of the laboratory: the child joins the printed dots with a pencil, cuts the
// circle out along them with scissors, folds the cut-out circle into a cone with taps, tapes it,
// paints it in a colour of their choice, spoons sugar into a flask, stands the flask in the
// cone, colours vinegar with food colouring and pours it in, and the volcano erupts with foam.
//
// The pencil and the scissors go from dot to dot: each dot is a new drag for the pencil (it
// snaps to the dot and waits), while the scissors cut on in one drag and snip, with sound, only
// while they move. Releasing the scissors mid-cut sends them back to where that drag began; the
// dots cut so far stay cut. The experiment frame (experiment_frame.h) does the input, pick-up,
// release, pouring and the way back to the room.

#include <string>
#include <vector>

#include "experiments/experiment_frame.h"

namespace cb {

class VolcanoExperimentScript : public ExperimentFrame {
 public:
  static inline VolcanoExperimentScript* instance = nullptr;

  /// The sheet with the printed outline.
  Ref<SceneObject> cardboard;
  /// The sheet once the circle is cut out of it.
  SpriteRef cardboardWithHole;
  /// The cut-out circle: hidden until the cut is done, then tapped to fold it.
  Ref<SceneObject> circleCutOff;
  /// The cut-out circle's sprite after each fold, in order.
  std::vector<SpriteRef> foldedSprite;
  /// The outline's dots in drawing order, each with a collider and a sprite.
  std::vector<Ref<SceneObject>> dots;
  /// One cover per segment between consecutive dots over the drawn line; cover k is hidden when
  /// the pencil reaches dot k + 1.
  std::vector<Ref<SceneObject>> mask;
  /// A dot that has been cut; a dot not yet reached.
  SpriteRef redDot;
  SpriteRef greyDot;
  /// The pencil, and the object whose collider is its tip.
  Ref<SceneObject> pencil;
  Ref<SceneObject> pencilCollider;
  /// The scissors, and the object whose collider is the blades' tip.
  Ref<SceneObject> scissors;
  Ref<SceneObject> scissorsCollider;
  /// The plain paper cone.
  Ref<SceneObject> volcanoCut;
  /// The painted cone over the plain one, transparent until painted: its sprite is the body,
  /// child 0 the front, child 1 the crater (its collider receives the flask and the vinegar;
  /// it and its descendants carry the eruption's effects).
  Ref<SceneObject> volcanoColored;
  /// Body and front of the painted cone, one per swatch of paintBarContent.
  std::vector<SpriteRef> backSprite;
  std::vector<SpriteRef> frontSprite;
  /// Where the tape shows on the cone; transparent until taped.
  Ref<SceneObject> tapeArea;
  /// The tape dispenser, its roll, the piece pulled out, and what shows of the piece while it is
  /// in the roll.
  Ref<SceneObject> tape;
  Ref<SceneObject> tapeRoll;
  Ref<SceneObject> tapePiece;
  Ref<SceneObject> tapeMask;
  /// The strip of paint swatches, off the pop-up until the painting.
  Ref<SceneObject> paintBar;
  /// The swatches, each with a collider and its own name (the chosen colour).
  std::vector<Ref<SceneObject>> paintBarContent;
  /// The brush; child 0 is its tip.
  Ref<SceneObject> paintBrush;
  /// The brush tip per swatch.
  std::vector<SpriteRef> brushColor;
  /// The tools of the eruption. Flask child 0 receives the sugar; sugar child 0 is the sugar in
  /// its bowl, child 2 the place the spoon scoops from; spoon child 0 is its hit box, child 1
  /// the spoonful; the food colouring shows child 0's sprite while it pours; the vinegar bottle
  /// shows child 0 at rest and child 1 while it pours, and its child 3 receives the colouring.
  Ref<SceneObject> flask;
  Ref<SceneObject> sugar;
  Ref<SceneObject> spoon;
  Ref<SceneObject> foodColoring;
  Ref<SceneObject> vinegarBottle;
  /// Cutting (looped while the scissors move), tape, brush stroke, dot reached, colouring
  /// dripping (looped), vinegar pouring (looped), the eruption (looped).
  AudioClipRef scissorSound;
  AudioClipRef tapeSound;
  AudioClipRef brushSound;
  AudioClipRef correctSound;
  AudioClipRef foodColoringSound;
  AudioClipRef waterSound;
  AudioClipRef lavaSound;
  /// Entry 0 ("indicator") marks the first dot; entry 1 ("indicator (1)") travels from dot to
  /// dot.
  std::vector<Ref<SceneObject>> indicators;
  /// One per segment: the animation state the travelling hint plays along it.
  std::vector<AnimationRef> indicatorAnimnationClip;
  /// Hints: tap the cut-out circle; the tape piece; the sugar; the flask; the crater; the
  /// vinegar bottle.
  Ref<SceneObject> indicatorForFolding;
  Ref<SceneObject> tapeIndicator;
  Ref<SceneObject> sugarIndicator;
  Ref<SceneObject> flaskIndicator;
  Ref<SceneObject> volcanoIndicator;
  Ref<SceneObject> bottleIndicator;
  /// Tapped when the painting is done.
  Ref<SceneObject> nextArrow;
  /// The sign that tells the child what to do, and its words ("text:" sprites) for each step:
  /// join the dots, cut, fold, pull the tape, stick it, paint, the arrow, sugar, flask,
  /// colouring, vinegar, and the eruption.
  Ref<SceneObject> instructionSign;
  std::vector<SpriteRef> instructionTexts;

  VolcanoExperimentScript();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// The look of the sheet, the cone and the tools as they were (nothing in the game calls it).
  void ResetMe();
  /// The working lists of dots and hints full again for the next pass.
  void ResetValue();
  /// After the folding: the cone shows and the tape comes in.
  void NextStep();
  /// The cone painted in the chosen colour with two brush strokes.
  void ColorVolcano();

  CB_REFLECT(VolcanoExperimentScript) {
    ReflectFrame(r);
    r.Field("cardboard", &VolcanoExperimentScript::cardboard).Required();
    r.Field("cardboardWithHole", &VolcanoExperimentScript::cardboardWithHole);
    r.Field("circleCutOff", &VolcanoExperimentScript::circleCutOff).Required();
    r.Field("foldedSprite", &VolcanoExperimentScript::foldedSprite);
    r.Field("dots", &VolcanoExperimentScript::dots).Required();
    r.Field("mask", &VolcanoExperimentScript::mask).Required();
    r.Field("redDot", &VolcanoExperimentScript::redDot);
    r.Field("greyDot", &VolcanoExperimentScript::greyDot);
    r.Field("pencil", &VolcanoExperimentScript::pencil).Required();
    r.Field("pencilCollider", &VolcanoExperimentScript::pencilCollider).Required();
    r.Field("scissors", &VolcanoExperimentScript::scissors).Required();
    r.Field("scissorsCollider", &VolcanoExperimentScript::scissorsCollider).Required();
    r.Field("volcanoCut", &VolcanoExperimentScript::volcanoCut).Required();
    r.Field("volcanoColored", &VolcanoExperimentScript::volcanoColored).Required();
    r.Field("backSprite", &VolcanoExperimentScript::backSprite);
    r.Field("frontSprite", &VolcanoExperimentScript::frontSprite);
    r.Field("tapeArea", &VolcanoExperimentScript::tapeArea).Required();
    r.Field("tape", &VolcanoExperimentScript::tape).Required();
    r.Field("tapeRoll", &VolcanoExperimentScript::tapeRoll).Required();
    r.Field("tapePiece", &VolcanoExperimentScript::tapePiece).Required();
    r.Field("tapeMask", &VolcanoExperimentScript::tapeMask).Required();
    r.Field("paintBar", &VolcanoExperimentScript::paintBar).Required();
    r.Field("paintBarContent", &VolcanoExperimentScript::paintBarContent).Required();
    r.Field("paintBrush", &VolcanoExperimentScript::paintBrush).Required();
    r.Field("brushColor", &VolcanoExperimentScript::brushColor);
    r.Field("flask", &VolcanoExperimentScript::flask).Required();
    r.Field("sugar", &VolcanoExperimentScript::sugar).Required();
    r.Field("spoon", &VolcanoExperimentScript::spoon).Required();
    r.Field("foodColoring", &VolcanoExperimentScript::foodColoring).Required();
    r.Field("vinegarBottle", &VolcanoExperimentScript::vinegarBottle).Required();
    r.Field("scissorSound", &VolcanoExperimentScript::scissorSound);
    r.Field("tapeSound", &VolcanoExperimentScript::tapeSound);
    r.Field("brushSound", &VolcanoExperimentScript::brushSound);
    r.Field("correctSound", &VolcanoExperimentScript::correctSound);
    r.Field("foodColoringSound", &VolcanoExperimentScript::foodColoringSound);
    r.Field("waterSound", &VolcanoExperimentScript::waterSound);
    r.Field("lavaSound", &VolcanoExperimentScript::lavaSound);
    r.Field("indicators", &VolcanoExperimentScript::indicators).Required();
    r.Field("indicatorAnimnationClip", &VolcanoExperimentScript::indicatorAnimnationClip);
    r.Field("indicatorForFolding", &VolcanoExperimentScript::indicatorForFolding);
    r.Field("tapeIndicator", &VolcanoExperimentScript::tapeIndicator);
    r.Field("sugarIndicator", &VolcanoExperimentScript::sugarIndicator);
    r.Field("flaskIndicator", &VolcanoExperimentScript::flaskIndicator);
    r.Field("volcanoIndicator", &VolcanoExperimentScript::volcanoIndicator);
    r.Field("bottleIndicator", &VolcanoExperimentScript::bottleIndicator);
    r.Field("nextArrow", &VolcanoExperimentScript::nextArrow).Required();
    r.Field("instructionSign", &VolcanoExperimentScript::instructionSign);
    r.Field("instructionTexts", &VolcanoExperimentScript::instructionTexts);
    r.Method("ResetMe", &VolcanoExperimentScript::ResetMe);
    r.Method("ResetValue", &VolcanoExperimentScript::ResetValue);
    r.Method("NextStep", &VolcanoExperimentScript::NextStep);
    r.Method("ColorVolcano", &VolcanoExperimentScript::ColorVolcano);
  }

 protected:
  void PrepareFirstStep() override;
  void TouchTools() override;
  bool DropTest(SceneObject& tool) override;
  std::vector<Ref<SceneObject>> TargetHints() const override;
  void BeforeRelease(SceneObject& tool) override;
  void AfterInput() override;

 private:
  /// The pencil reaches the next dot and is snapped beside it.
  void PencilReachedDot();
  /// The scissors reach the next dot: the first starts the cut, the others are cut on the way.
  void ScissorsReachedDot();
  /// The last dot is cut: the circle comes out and the sheet leaves.
  void CutDone();
  /// One tap on the cut-out circle folds it once more.
  void Fold();
  void PullTape();
  void StickTape();
  void ChooseColour(std::size_t swatch);
  void LeavePainting();
  void ScoopSugar();
  void PourSugar();
  void PutFlask();
  void ColourVinegar();
  void PourVinegar();
  /// The steps the sign speaks for, in the order of instructionTexts.
  enum class Step {
    Dots,
    Cut,
    Fold,
    PullTape,
    StickTape,
    Paint,
    Arrow,
    Sugar,
    Flask,
    Colouring,
    Vinegar,
    Eruption
  };
  void Instruct(Step step);
  /// The travelling hint shows and plays the current segment's animation.
  void ShowTravellingHint();
  /// `sprite` on the sprite renderer of `object`, when it has one.
  static void ShowSprite(SceneObject* object, const SpriteRef& sprite);

  Routine Halt();
  Routine FillSugar();
  Routine FillFoodColoring();
  Routine FillBowl();

  Vec3 pencilPosition;
  Vec3 scissorPosition;
  Vec3 spoonPosition;
  Vec3 cardBoardPosition;
  Vec3 flaskPosition;
  SpriteRef cardBoardSprite;
  SpriteRef circleCutOffSprite;
  std::vector<Ref<SceneObject>> dotsR;
  std::vector<Ref<SceneObject>> indicatorsR;
  std::vector<AnimationRef> indicatorsAnimnationClipR;
  std::vector<Ref<SceneObject>> maskR;
  std::vector<SpriteRef> foldedSpriteR;
  std::string paintName;
  std::size_t colorIndex = 0;
  bool connectDots = false;
  bool useScissors = false;
  bool doOnce = false;
  bool tapTape = false;
  bool useTape = false;
  bool pourSugar = false;
  bool putFlask = false;
  bool pourVinegar = false;
};

}  // namespace cb
