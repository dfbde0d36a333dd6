#pragma once
// The balloon that blows itself up, the laboratory's third experiment: the child opens a bottle,
// puts a funnel on it, pours in water, yeast and a spoonful of sugar, takes the funnel off,
// closes the bottle, watches it warm in the sun, shakes it five times, opens it again and pulls
// a balloon over its neck. The balloon inflates by itself, and the end of its inflation
// animation (through AnimationScript) ends the experiment.
//
// The lid is tapped to open the bottle and dragged to close it; the funnel is dragged on and
// tapped off. The bottle fills and warms in small timed steps (0.1 s each): the water level to
// 1.7 in steps of 0.05, the thermometer's column to 2.86.

#include <vector>

#include "experiments/experiment_frame.h"

namespace cb {

class BalloonInflationExperiment : public ExperimentFrame {
 public:
  static inline BalloonInflationExperiment* instance = nullptr;

  /// Child 0 carries the collider of the neck (which receives the funnel, the lid and the
  /// balloon); child 1 is the water level, drawn sliced at a size set here; child 2 is the water
  /// of the closed bottle, hidden at first, with the animator state "waterAnimation".
  Ref<SceneObject> bottle;
  /// The lid, named "lid"; a child of the bottle while the bottle is closed.
  Ref<SceneObject> bottleLid;
  /// The funnel, named "funnel"; where it sits on the bottle; the collider of its opening,
  /// which receives the water, the yeast and the sugar.
  Ref<SceneObject> funnel;
  Ref<SceneObject> funnelArea;
  Ref<SceneObject> funnelCollider;
  /// The ingredients and the spoon ("waterBowl", "yeast", "spoon"). The water bowl's child 0 is
  /// its water; the sugar's child 0 is the sugar in its bowl, child 2 carries the collider the
  /// spoon scoops from; the spoon's child 0 carries its hit collider, child 1 is the spoonful.
  Ref<SceneObject> waterBowl;
  Ref<SceneObject> yeast;
  Ref<SceneObject> sugar;
  Ref<SceneObject> spoon;
  /// The balloon, named "balloon", with the animator states "PencilAnimation" (its wiggle) and
  /// "balloonInflationAnimation".
  Ref<SceneObject> balloon;
  /// The instructions, faded in and out; both start transparent.
  Ref<SceneObject> tapToOpenText;
  Ref<SceneObject> tapToShakeText;
  /// Fades in while the bottle warms; its child 0 shows while it warms.
  Ref<SceneObject> sun;
  /// Slides in while the bottle warms; its child 0 is the column, drawn sliced.
  Ref<SceneObject> thermometer;
  /// Pouring water (looped), the lid coming off, the yeast pouring (looped), the bottle shaking
  /// (looped while it rocks), the sugar pouring (looped).
  AudioClipRef waterSound;
  AudioClipRef lidOffSound;
  AudioClipRef yeastSound;
  AudioClipRef shakeSound;
  AudioClipRef sugarSound;
  /// Hints at the bottle (or the funnel on it) and at the sugar.
  Ref<SceneObject> bottleIndicator;
  Ref<SceneObject> sugarIndicator;

  BalloonInflationExperiment();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// The end of the balloon's inflation animation: the experiment ends.
  void BalloonInflated();
  /// The bottle empty and open again, the balloon and the lid back where they started; nothing
  /// in the game calls it.
  void ResetMe();

  CB_REFLECT(BalloonInflationExperiment) {
    ReflectFrame(r);
    r.Field("bottle", &BalloonInflationExperiment::bottle).Required();
    r.Field("bottleLid", &BalloonInflationExperiment::bottleLid).Required();
    r.Field("funnel", &BalloonInflationExperiment::funnel).Required();
    r.Field("funnelArea", &BalloonInflationExperiment::funnelArea).Required();
    r.Field("funnelCollider", &BalloonInflationExperiment::funnelCollider).Required();
    r.Field("waterBowl", &BalloonInflationExperiment::waterBowl).Required();
    r.Field("yeast", &BalloonInflationExperiment::yeast).Required();
    r.Field("sugar", &BalloonInflationExperiment::sugar).Required();
    r.Field("spoon", &BalloonInflationExperiment::spoon).Required();
    r.Field("balloon", &BalloonInflationExperiment::balloon).Required();
    r.Field("tapToOpenText", &BalloonInflationExperiment::tapToOpenText).Required();
    r.Field("tapToShakeText", &BalloonInflationExperiment::tapToShakeText).Required();
    r.Field("sun", &BalloonInflationExperiment::sun).Required();
    r.Field("thermometer", &BalloonInflationExperiment::thermometer).Required();
    r.Field("waterSound", &BalloonInflationExperiment::waterSound);
    r.Field("lidOffSound", &BalloonInflationExperiment::lidOffSound);
    r.Field("yeastSound", &BalloonInflationExperiment::yeastSound);
    r.Field("shakeSound", &BalloonInflationExperiment::shakeSound);
    r.Field("sugarSound", &BalloonInflationExperiment::sugarSound);
    r.Field("bottleIndicator", &BalloonInflationExperiment::bottleIndicator);
    r.Field("sugarIndicator", &BalloonInflationExperiment::sugarIndicator);
    r.Method("BalloonInflated", &BalloonInflationExperiment::BalloonInflated);
    r.Method("ResetMe", &BalloonInflationExperiment::ResetMe);
  }

 protected:
  void PrepareFirstStep() override;
  void TouchTools() override;
  bool DropTest(SceneObject& tool) override;
  std::vector<Ref<SceneObject>> TargetHints() const override;
  void BeforeRelease(SceneObject& tool) override;

 private:
  SceneObject& Neck() const { return *bottle->GetChild(0); }
  SceneObject& WaterLevel() const { return *bottle->GetChild(1); }
  SceneObject& ClosedWater() const { return *bottle->GetChild(2); }

  /// The steps, in order. The lid comes off (bringing the funnel, or the balloon on the second
  /// opening); the funnel goes on; water, yeast and sugar go in; the funnel comes off; the lid
  /// goes on and the bottle warms; five shakes; the balloon goes on.
  Routine OpenBottle();
  Routine PlaceFunnel();
  Routine PourWater();
  Routine FillWater();
  Routine PourYeast();
  Routine ScoopSugar();
  Routine PourSugar();
  Routine TakeFunnelAway();
  Routine CloseBottle();
  Routine HeatBottle();
  Routine ShakeBottle();
  Routine PutBalloonOn();

  /// The drop tween of a dragged tool to `to` (z = 0), with the drag ended and its hints hidden.
  Tween DropTo(SceneObject& tool, Vec3 to);
  /// Fades the words of `text` in (and says them) or out.
  Tween ShowText(SceneObject& text, bool shown);
  /// The next tool comes in and waits for the child.
  Routine BringIn(Ref<SceneObject> tool, float x);

  /// The lid may be touched; a touch opens the bottle (otherwise the lid is dragged onto it).
  bool useLid = false;
  bool takeLidOff = false;
  /// While tapFunnel: the funnel is dragged on (true) or tapped away (false).
  bool putFunnel = false;
  bool tapFunnel = false;
  /// The spoon holds sugar.
  bool pourSugar = false;
  /// The bottle may be tapped to shake it.
  bool shakeBottle = false;
  /// The next opening of the bottle brings the balloon instead of the funnel.
  bool putBalloonOnBottle = false;
  /// Shakes so far.
  int tapCount = 0;
  /// The water level's height while it fills, the column's while the bottle warms.
  float sizeY = 0;
  Vec3 spoonPosition;
  Vec3 balloonPosition;
  Vec3 lidPosition;
  Vec3 funnelPosition;
  SpriteRef balloonSprite;
};

}  // namespace cb
