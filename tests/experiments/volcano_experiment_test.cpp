// The paper volcano, built from its template and played with the pointer frame by frame, the way
// a child's finger moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "experiments/volcano_experiment_script.h"
#include "platform/animation/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/minigame_room.h"

namespace cb::testing {
namespace {

/// The room reduced to the camera over the volcano, its enabler, the fader and the sound player
/// (support/minigame_room.h); the volcano's template is cloned as its entry would.
class VolcanoTest : public MinigameRoom {
 protected:
  VolcanoTest() : MinigameRoom({.camera = {0, 45, -10}, .minigameAspect = true, .audio = false}) {}

  void SetUp() override {
    GameManager::cameraPreviousPosition = {0, 0, -10};
    BuildRoom();
  }

  /// What the room's entry does: the room blocked, the template's clone opened, its start
  /// pop-up grown; then the start button and the pencil slid in.
  void Open() {
    // The room is blocked before the experiment appears, as both are touched through the same
    // pointer.
    enabler->DisableInteractiveItems();
    SceneObject* made = loader.InstantiatePrefab(world, "VolcanoExperiment");
    ASSERT_NE(made, nullptr);
    // The same height as the camera, which puts the experiment in view.
    made->transform.SetPosition({0, 45, 0});
    made->SetActive(true);
    volcano = made->GetComponent<VolcanoExperimentScript>();
    ASSERT_EQ(VolcanoExperimentScript::instance, volcano);
    Frame();
    volcano->InitializeGame();
    Wait(0.6f);
    volcano->StartGame();
    Wait(2.1f);
  }

  /// Moves the held pointer to `to` in steps of about 0.1 units, one a frame.
  void Slide(Vec3 from, Vec3 to) {
    const int steps = std::max(1, static_cast<int>(Vec3::Distance(from, to) / 0.1f));
    for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
  }
  void Drag(Vec3 from, Vec3 to) {
    Down(from);
    Slide(from, to);
    Up();
  }

  /// The experiment's object named `name`, shown or hidden.
  SceneObject* Named(const char* name) const {
    // The search starts at the experiment's own root, so it works only while the experiment
    // exists. A name that is not found is recorded as a failure and comes back as null.
    SceneObject* found = Below(*volcano->Owner(), name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Depth first, an object before its children and children in order, so the first match wins when
  // a name occurs twice. Active state is not looked at, which is why hidden objects are found too.
  static SceneObject* Below(SceneObject& o, std::string_view name) {
    if (o.name == name) return &o;
    for (int i = 0; i < o.ChildCount(); ++i)
      if (SceneObject* found = Below(*o.GetChild(i), name)) return found;
    return nullptr;
  }
  static Vec3 At(const SceneObject* o) { return o->transform.Position(); }
  /// Where the finger holds a tool so that `tip` (one of its descendants) lies on `target`.
  static Vec3 HoldSoThat(const SceneObject& tool, const SceneObject& tip, Vec3 target) {
    // With the tool at (2, 1) and its tip at (1.5, 0), the tip's offset is (-0.5, -1). To bring
    // the tip to (4, 3) the finger goes to (4.5, 4). The offset is the one at the time of the
    // call, so the tool should be at rest.
    return target - (At(&tip) - At(&tool));
  }
  /// Dot `i` of the outline, in drawing order.
  SceneObject* Dot(int i) const { return Named(("Dot" + std::to_string(i)).c_str()); }
  std::string SpriteOf(const SceneObject* o) const {
    return o->GetComponent<SpriteRenderer>()->sprite.name;
  }
  float AlphaOf(const SceneObject* o) const { return o->GetComponent<SpriteRenderer>()->color.a; }
  bool Played(std::string_view clip) const { return Count(clip) > 0; }
  int Count(std::string_view clip) const {
    int n = 0;
    for (const auto& s : SoundManager::instance->effectSource->Sounding()) n += s.clip == clip;
    return n;
  }
  std::string Loop() const {
    const auto& source = *SoundManager::instance->loopSource;
    // A stopped source can still have its clip assigned, so IsPlaying decides and silence reads as
    // an empty string.
    return source.IsPlaying() ? source.clip.name : std::string();
  }
  /// The clip the voice says.
  std::string Said() const { return SoundManager::instance->voiceSource->clip.name; }
  Animator* AnimatorOf(const SceneObject* o) const { return o->GetComponent<Animator>(); }

  /// The pencil from dot to dot, one pick-up per dot, up to dot `last`.
  void DrawTo(int last) {
    SceneObject* pencil = Named("pencil");
    SceneObject* tip = volcano->pencilCollider;
    for (int i = 0; i <= last; ++i) {
      Vec3 from = At(pencil);
      Drag(from, HoldSoThat(*pencil, *tip, At(Dot(i))));
      Wait(0.6f);
    }
  }
  /// The scissors picked up and snapped onto the first dot.
  void ScissorsOnFirstDot() {
    Wait(2.6f);
    SceneObject* scissors = Named("scissor");
    Drag(At(scissors), HoldSoThat(*scissors, *volcano->scissorsCollider, At(Dot(0))));
    Wait(0.6f);
  }
  /// The cut along dots 1 to `last` in one drag, still held at the end.
  void CutAlong(int last) {
    SceneObject* scissors = Named("scissor");
    Down(At(scissors));
    for (int i = 1; i <= last; ++i) {
      const Vec3 here = At(scissors);
      Slide(here, HoldSoThat(*scissors, *volcano->scissorsCollider, At(Dot(i))));
    }
  }
  /// From the first pick-up to the painting bar in place.
  void ToPainting() {
    DrawTo(10);
    ScissorsOnFirstDot();
    CutAlong(10);
    Up();
    Wait(2.3f);
    for (int i = 0; i < 3; ++i) {
      Tap(At(Named("CircleCutOff")));
      Wait(0.3f);
    }
    Wait(1.8f);
    Tap(At(Named("Tape")));
    Wait(0.7f);
    SceneObject* piece = Named("tapePiece");
    Drag(At(piece), At(Named("TapeArea")));
    Wait(1.3f);
  }
  void ChooseColour(const char* swatch) {
    Tap(At(Named(swatch)));
    Wait(1.5f + 0.5f + 4 * 0.5f + 0.6f);
  }
  /// From the painting bar to the vinegar bottle ready to pour.
  void ToVinegar() {
    ChooseColour("Red");
    Tap(At(Named("NextArrow")));
    Wait(1.7f);
    SceneObject* spoon = Named("spoon");
    SceneObject* bowl = spoon->GetChild(0);
    Drag(At(spoon), HoldSoThat(*spoon, *bowl, At(Named("Scoop"))));
    Wait(2.2f);
    Drag(At(spoon), HoldSoThat(*spoon, *bowl, At(Named("Mouth"))));
    Wait(4.8f);
    Drag(At(Named("flask")), At(Named("Crater")));
    Wait(2.2f);
    SceneObject* colouring = Named("foodColoring");
    Drag(At(colouring), At(Named("vinegarBottle")->GetChild(3)));
    Wait(4.8f);
  }

  // Null until Open sets it. The experiment removes itself at the end, so nothing may be read
  // through it once the room is back.
  VolcanoExperimentScript* volcano = nullptr;
};

TEST_F(VolcanoTest, ThePencilSnapsToEachDotAndNeedsANewPickUpForTheNext) {
  Open();
  SceneObject* pencil = Named("pencil");
  EXPECT_NEAR(At(pencil).x, -4.45f, 1e-3f);
  EXPECT_NEAR(AlphaOf(Dot(3)), 1, 1e-3f) << "the dots have come up";
  EXPECT_EQ(Said(), "say_join_the_dots") << "what to do is shown and said";
  EXPECT_EQ(SpriteLibrary::WordsOf(SpriteOf(Named("InstructionSign"))),
            "Join the dots with the pencil!");
  const Vec3 home = At(pencil);
  // Dragged onto the first dot and held on: it settles beside the dot, and the release that
  // follows does nothing.
  Down(home);
  EXPECT_TRUE(Named("indicator")->ActiveSelf()) << "the first dot is marked";
  const Vec3 dot0 = At(Dot(0));
  Slide(home, HoldSoThat(*pencil, *volcano->pencilCollider, dot0));
  Wait(0.6f);
  Up();
  EXPECT_NEAR(At(pencil).x, dot0.x - 0.7f, 1e-3f);
  EXPECT_NEAR(At(pencil).y, dot0.y + 0.8f, 1e-3f);
  EXPECT_TRUE(Played("sparkle"));
  EXPECT_TRUE(Named("indicator (1)")->ActiveSelf()) << "the hint travels to the next dot";
  EXPECT_EQ(AnimatorOf(Named("indicator (1)"))->CurrentStateName(), "volcano_hint_segment_0");
  // Moving the finger without a new pick-up draws nothing.
  Down(At(Dot(5)));
  Slide(At(Dot(5)), At(Dot(1)));
  Up();
  EXPECT_TRUE(Named("Mask0")->ActiveSelf());
  // Each further dot shows the line drawn under its segment's cover.
  DrawTo(2);
  EXPECT_FALSE(Named("Mask0")->ActiveSelf());
  EXPECT_FALSE(Named("Mask1")->ActiveSelf());
  EXPECT_TRUE(Named("Mask2")->ActiveSelf());
  EXPECT_GE(Count("chime"), 2);
  EXPECT_EQ(AnimatorOf(Named("indicator (1)"))->CurrentStateName(), "volcano_hint_segment_2");
}

TEST_F(VolcanoTest, ScissorsReleasedMidCutGoBackAndTheDotsCutStayRed) {
  Open();
  DrawTo(10);
  ScissorsOnFirstDot();
  SceneObject* scissors = Named("scissor");
  const Vec3 dragStart = At(scissors);
  EXPECT_EQ(SpriteOf(Dot(0)), "volcano_dot_red");
  CutAlong(3);
  EXPECT_EQ(AnimatorOf(scissors)->CurrentStateName(), "scissorAnimation");
  EXPECT_EQ(Loop(), "snip") << "snipping while they move";
  Up();
  EXPECT_EQ(At(scissors), dragStart) << "back where this drag began";
  EXPECT_EQ(AnimatorOf(scissors)->CurrentStateName(), "PencilAnimation");
  EXPECT_EQ(Loop(), "");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(SpriteOf(Dot(i)), "volcano_dot_red") << i;
  EXPECT_EQ(SpriteOf(Dot(4)), "volcano_dot_grey");
  SceneObject* hint = Named("indicator (1)");
  EXPECT_TRUE(hint->ActiveSelf());
  EXPECT_EQ(AnimatorOf(hint)->CurrentStateName(), "volcano_hint_segment_3")
      << "the hint restarts on the segment still to cut";
  // The cut goes on from there with a new drag, and its end brings the circle out.
  SceneObject* scissorsTip = volcano->scissorsCollider;
  Down(At(scissors));
  for (int i = 4; i <= 10; ++i)
    Slide(At(scissors), HoldSoThat(*scissors, *scissorsTip, At(Dot(i))));
  Up();
  EXPECT_TRUE(Named("CircleCutOff")->ActiveSelf());
  EXPECT_EQ(SpriteOf(Named("Cardboard")), "volcano_sheet_hole");
  Wait(2.3f);
  EXPECT_NEAR(At(Named("Cardboard")).x, -10, 1e-3f);
  EXPECT_TRUE(Named("FoldHint")->ActiveSelf());
}

TEST_F(VolcanoTest, ScissorsHeldStillStopSnippingAndStartAgainWhenMoved) {
  Open();
  DrawTo(10);
  ScissorsOnFirstDot();
  SceneObject* scissors = Named("scissor");
  Down(At(scissors));
  Slide(At(scissors), At(scissors) + Vec3{0.5f, -0.2f, 0});
  EXPECT_TRUE(AnimatorOf(scissors)->Enabled());
  EXPECT_EQ(Loop(), "snip");
  Wait(0.3f);  // held still
  EXPECT_FALSE(AnimatorOf(scissors)->Enabled());
  EXPECT_EQ(Loop(), "");
  Move(At(scissors) + Vec3{0.1f, -0.1f, 0});
  EXPECT_TRUE(AnimatorOf(scissors)->Enabled());
  EXPECT_EQ(Loop(), "snip");
}

TEST_F(VolcanoTest, EachNewColourRepaintsTheConeAndTheChosenOneDoesNothing) {
  Open();
  ToPainting();
  SceneObject* cone = Named("VolcanoColored");
  // The coloured cone is already there but fully transparent. Painting sets its sprite and brings
  // its alpha up to 1.
  EXPECT_EQ(AlphaOf(cone), 0) << "not painted yet";
  ChooseColour("Blue");
  EXPECT_EQ(SpriteOf(cone), "volcano_body_blue");
  EXPECT_EQ(SpriteOf(cone->GetChild(0)), "volcano_front_blue");
  EXPECT_NEAR(AlphaOf(cone), 1, 1e-3f);
  EXPECT_EQ(Count("paper"), 1) << "the brush strokes";
  EXPECT_TRUE(Named("NextArrow")->ActiveSelf());
  const Vec3 brush = At(Named("PaintBrush"));
  // The count of "paper" must stay at 1, which shows that the brush did not set out again for the
  // same colour.
  Tap(At(Named("Blue")));
  Wait(1);
  EXPECT_EQ(Count("paper"), 1) << "the colour already chosen does nothing";
  Tap(At(Named("Green")));
  // 2.3 seconds after the tap the brush is away from its resting place. The 2 seconds that follow
  // let it finish before the sprite is checked.
  Wait(1.5f + 0.5f + 0.3f);
  EXPECT_NE(At(Named("PaintBrush")), brush) << "the brush strokes again";
  Wait(2);
  EXPECT_EQ(SpriteOf(cone), "volcano_body_green");
  EXPECT_EQ(Count("paper"), 2);
}

TEST_F(VolcanoTest, TapsEveryFrameDuringAStepAreIgnored) {
  Open();
  ToPainting();
  SceneObject* swatch = Named("Orange");
  const int taps = Count("pop");
  for (int i = 0; i < 120; ++i) {
    Tap(At(swatch));
  }
  EXPECT_EQ(Count("pop"), taps + 1) << "one choice, then locked until it has painted";
  EXPECT_EQ(SpriteOf(Named("VolcanoColored")), "volcano_body_orange");
  EXPECT_NEAR(swatch->transform.LocalScale().x, 0.6f, 1e-3f);
}

TEST_F(VolcanoTest, TheVinegarHidesTheBackButtonOfAReplayThenTheEruptionAndTheFinish) {
  // Stored before Open, so the experiment starts as a replay and shows its back button.
  store.SetInt("VolcanoExperiment", 1);
  Open();
  ToPainting();
  ToVinegar();
  Button* back = volcano->backButton;
  EXPECT_TRUE(back->interactable) << "a replay may be left until the vinegar goes in";
  Drag(At(Named("vinegarBottle")), At(Named("Crater")));
  EXPECT_FALSE(back->interactable);
  EXPECT_EQ(back->Owner()->GetComponent<Image>()->color.a, 0);
  // Times from the drop of the vinegar: the pouring sound at 1.5 seconds, the eruption at 5.5, the
  // fanfare by 6.6, silence by 8.7 and the room back by 11.7.
  Wait(1 + 0.5f);
  EXPECT_EQ(Loop(), "water_loop");
  Wait(4);
  auto* foam = Named("Foam")->GetComponent<ParticleEffect>();
  EXPECT_TRUE(foam->IsPlaying()) << "the eruption";
  EXPECT_EQ(Loop(), "fizz_loop");
  EXPECT_EQ(Said(), "say_it_erupts");
  Wait(1.1f);
  EXPECT_TRUE(Played("fanfare"));
  Wait(2.1f);
  EXPECT_EQ(Loop(), "") << "the eruption's sound stops before the room comes back";
  Wait(3);
  EXPECT_EQ(store.GetInt("VolcanoExperiment"), 1);
  // The desk and the static instance lie outside the experiment, so they can still be read after
  // it has gone.
  EXPECT_TRUE(desk->GetComponent<BoxCollider>()->Enabled());
  EXPECT_EQ(VolcanoExperimentScript::instance, nullptr);
}

TEST_F(VolcanoTest, AReplayCanBeLeftAtOnceWithoutTheFinish) {
  store.SetInt("VolcanoExperiment", 1);
  Open();
  Button* back = volcano->backButton;
  EXPECT_TRUE(back->interactable);
  EXPECT_EQ(back->Owner()->GetComponent<Image>()->color.a, 1);
  volcano->BackButtonPressed();
  EXPECT_FALSE(back->interactable);
  Down(At(Named("pencil")));
  EXPECT_FALSE(Named("indicator")->ActiveSelf()) << "nothing is picked up on the way out";
  Up();
  Wait(5);
  EXPECT_FALSE(Played("fanfare"));
  EXPECT_EQ(store.GetInt("VolcanoExperiment"), 1);
  EXPECT_EQ(camera->Owner()->transform.Position(), Vec3(0, 0, -10));
  EXPECT_TRUE(desk->GetComponent<BoxCollider>()->Enabled());
  EXPECT_EQ(VolcanoExperimentScript::instance, nullptr);
}

}  // namespace
}  // namespace cb::testing
