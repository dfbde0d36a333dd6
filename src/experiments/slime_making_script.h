#pragma once
// Slime, the laboratory's second experiment: the child pours water, glue, starch and food
// colouring one after another into a mixing bowl, then puts the spoon in and stirs until the
// liquid has turned into slime, sees the slime in a final pop-up and leaves through an arrow.
//
// Stirring counts only while the spoon moves: a latch captures the spoon's place on one move and
// lets go on the next that finds it moved away, so every second move of a moving spoon is one
// stir; a still spoon, or one pressed against the edge of its stirring rectangle, stirs nothing.
// Each stir lowers the liquid and raises the slime by a tenth; a release keeps what was stirred.
//
// The stirring rectangle and the spoon's places in the bowl are in the coordinates of the
// spoon's parent; the finger is carried into them, so the pop-up may stand anywhere in the room.

#include <vector>

#include "experiments/experiment_frame.h"

namespace cb {

class SlimeMakingScript : public ExperimentFrame {
 public:
  static inline SlimeMakingScript* instance = nullptr;

  /// The tools, named "waterBowl", "glue", "starch", "foodColoring" and "spoon". Child 0 of the
  /// water bowl and of the starch is what they hold (emptied by its height); the food colouring
  /// shows its own sprite at rest and child 0's while pouring; the spoon's child 0 carries the
  /// collider that must reach the bowl.
  Ref<SceneObject> waterBowl;
  Ref<SceneObject> glue;
  Ref<SceneObject> starch;
  Ref<SceneObject> foodColoring;
  Ref<SceneObject> spoon;
  /// Receives every ingredient on its own collider. Child 0 is the liquid (height scale grows to
  /// 1 as water and starch go in, shrinks while stirring), child 1 the slime (grows while
  /// stirring).
  Ref<SceneObject> mixingBowl;
  /// The spoon's stirring rectangle, in its parent's coordinates.
  float sMinX = 3, sMaxX = 5, sMinY = -0.5f, sMaxY = 0.5f;
  /// Pouring water or starch (looped); food colouring dripping (looped).
  AudioClipRef waterSound;
  AudioClipRef foodColoringSound;
  /// One stir of the spoon.
  AudioClipRef stirSound;
  /// What the food colouring does to the liquid's colour (multiplied into its sprite).
  Color foodColoringTint{1, 1, 1, 1};
  /// Shown while an ingredient or the spoon is carried to the bowl.
  Ref<SceneObject> bowlIndicator;
  /// Shown while the spoon is held for stirring.
  Ref<SceneObject> mixingIndicator;
  /// Shown when the slime is done: the slime's picture pulses, then the words fade in.
  Ref<SceneObject> finalPopUp;
  Ref<SceneObject> slimeInPopUp;
  Ref<SceneObject> popUpText;
  /// Leaves the experiment; starts at scale 0 and grows in ShowArrow.
  Ref<SceneObject> arrow;

  SlimeMakingScript();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// The arrow grows in, then touches are open again (for the arrow).
  void ShowArrow();
  /// The ingredients full and the bowl empty and clear again, the final pop-up closed; nothing
  /// in the game calls it.
  void ResetMe();

  CB_REFLECT(SlimeMakingScript) {
    ReflectFrame(r);
    r.Field("waterBowl", &SlimeMakingScript::waterBowl).Required();
    r.Field("glue", &SlimeMakingScript::glue).Required();
    r.Field("starch", &SlimeMakingScript::starch).Required();
    r.Field("foodColoring", &SlimeMakingScript::foodColoring).Required();
    r.Field("spoon", &SlimeMakingScript::spoon).Required();
    r.Field("mixingBowl", &SlimeMakingScript::mixingBowl).Required();
    r.Field("sMinX", &SlimeMakingScript::sMinX);
    r.Field("sMaxX", &SlimeMakingScript::sMaxX);
    r.Field("sMinY", &SlimeMakingScript::sMinY);
    r.Field("sMaxY", &SlimeMakingScript::sMaxY);
    r.Field("waterSound", &SlimeMakingScript::waterSound);
    r.Field("foodColoringSound", &SlimeMakingScript::foodColoringSound);
    r.Field("stirSound", &SlimeMakingScript::stirSound);
    r.Field("foodColoringTint", &SlimeMakingScript::foodColoringTint);
    r.Field("bowlIndicator", &SlimeMakingScript::bowlIndicator);
    r.Field("mixingIndicator", &SlimeMakingScript::mixingIndicator);
    r.Field("finalPopUp", &SlimeMakingScript::finalPopUp).Required();
    r.Field("slimeInPopUp", &SlimeMakingScript::slimeInPopUp).Required();
    r.Field("popUpText", &SlimeMakingScript::popUpText).Required();
    r.Field("arrow", &SlimeMakingScript::arrow).Required();
    r.Method("ShowArrow", &SlimeMakingScript::ShowArrow);
    r.Method("ResetMe", &SlimeMakingScript::ResetMe);
  }

 protected:
  void PrepareFirstStep() override;
  void TouchTools() override;
  bool DropTest(SceneObject& tool) override;
  std::vector<Ref<SceneObject>> TargetHints() const override;
  void Carry(SceneObject& tool) override;

 private:
  /// How each ingredient goes into the bowl.
  struct Pour {
    Vec2 above;   ///< Where it pours from, from the bowl's position.
    float angle;  ///< Degrees it tips to.
  };
  /// An ingredient reached the bowl: it goes above it and tips over; then `pouring` runs.
  void PourIn(SceneObject& ingredient, Pour pour, Routine (SlimeMakingScript::*pouring)());
  Routine FillBowl();
  Routine FillGlue();
  Routine FillWithStarch();
  Routine FillFoodColoring();
  /// The ingredient's return-and-leave, then `next` slides in and waits for the child.
  Routine LeaveThenBringIn(Ref<SceneObject> ingredient, Ref<SceneObject> next);
  /// The spoon reached the bowl: it goes into it and stirring counts.
  void PutSpoonInBowl();
  /// One stir; the last makes the slime.
  void Stir();
  void SlimeDone();
  /// The final pop-up: the slime pulses, the words fade in, the finish plays, the arrow comes.
  void ShowFinalPopUp();
  /// The arrow: the pop-up empties and the way back begins.
  void ArrowPressed();

  /// The spoon's start, for its way back when the slime is done.
  Vec3 spoonPosition;
  /// The spoon may be picked up (after the food colouring).
  bool useSpoon = false;
  /// The spoon is in the bowl and stirring counts.
  bool mix = false;
  /// The stirring latch: 1 once it has captured a place, 0 once the spoon left it.
  int a = 0;
  Vec3 cpos;
};

}  // namespace cb
