// The experiment frame on the smallest experiment there is: one cup poured into one bowl, with
// the pointer played frame by frame.

#include "experiments/experiment_frame.h"

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/progress_keys.h"
#include "core/sound_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "support/minigame_room.h"

namespace cb::testing {
namespace {

/// A cup that slides in, is carried to a bowl and poured into it, which ends the experiment.
class CupExperiment : public ExperimentFrame {
 public:
  CupExperiment() : ExperimentFrame(Ending{1, true, 2, true}) {}

  Ref<SceneObject> cup;
  Ref<SceneObject> bowl;
  Ref<SceneObject> bowlHint;
  AudioClipRef pourSound{"pour"};
  /// Drop tests run so far.
  int dropTests = 0;

  bool Carrying() const { return selectedItem != nullptr; }

  CB_REFLECT(CupExperiment) { ReflectFrame(r); }

 protected:
  void PrepareFirstStep() override {
    // The cup keeps refusing touches while it slides, since Unlock runs when the slide completes.
    SlideIn(*cup, -2).OnComplete([this] { Unlock(); });
  }
  void TouchTools() override {
    if (!IsTouched(cup)) return;
    PickUp(*cup);
    ShowHint(bowlHint);
  }
  // Called as the carried tool moves. Returning false leaves the drag running, so the next move
  // tests again; returning true means that the experiment has taken the tool over.
  bool DropTest(SceneObject& tool) override {
    ++dropTests;
    if (!Reaches(&tool, bowl)) return false;
    // The drag has to end before the tween starts, or finger and tween would both move the cup. It
    // also makes the later release harmless.
    EndDrag();
    HideHint(bowlHint);
    // The cup pours from one unit left of the bowl and two above it: for a bowl at (3, 38) that is
    // (2, 40). Moving, tipping and pouring are chained, so each begins when the one before it has
    // finished.
    Tweens::Move(cup->transform, bowl->transform.Position() + Vec3{-1, 2, 0},
                 GameManager::gameSpeed)
        .Then([this] { return TipOver(*cup, -110); })
        .OnComplete([this] {
          PlayEffects(*cup);
          if (SoundManager::instance) SoundManager::instance->PlayLoop(pourSound);
          StartRoutine(Pour());
        });
    return true;
  }
  // Tells the frame which hints belong to the targets, so that it can hide them after a failed
  // release. This class hides its hint itself just on a successful drop.
  std::vector<Ref<SceneObject>> TargetHints() const override { return {bowlHint}; }

 private:
  // Runs as a routine so that leaving early can stop it partway. The finish is chained to the end
  // of the cup's exit and therefore cannot begin while the cup is still on its way.
  Routine Pour() {
    co_await FinishPouring(cup, bowl);
    ReturnAndLeave(*cup).OnComplete([this] { StartRoutine(GoBack()); });
  }
};

/// The cup's experiment in a laboratory reduced to its checklist (support/minigame_room.h),
/// the room blocked as an entry leaves it; the experiment is its task 2.
class ExperimentFrameTest : public MinigameRoom {
 protected:
  ExperimentFrameTest()
      : MinigameRoom({.room = "Laboratory",
                      .tasks = {"Task0", "Task1", "Task2"},
                      .camera = {0, 40, -10},
                      .minigameAspect = true,
                      .seed = 5,
                      .ui = false,
                      .animation = false,
                      .audio = false}) {}

  void SetUp() override {
    // The camera is expected back at this position when the experiment is over, so it differs from
    // the room's own camera position.
    GameManager::cameraPreviousPosition = {3, 0, -10};
    ASSERT_NO_FATAL_FAILURE(BuildRoom());
    // Takes the one block on the room that the experiment has to end when it closes.
    enabler->DisableInteractiveItems();

    root = world.CreateObject("CupExperiment");
    root->transform.SetPosition({0, 40, 0});
    // The root stays inactive while components and references are put together, and is activated
    // at the end of the set-up.
    root->SetActive(false);
    experiment = root->AddComponent<CupExperiment>();
    experiment->clickSound = AudioClipRef{"click"};
    experiment->tapSound = AudioClipRef{"pop"};
    experiment->completeSound = AudioClipRef{"chime"};
    experiment->endSound = AudioClipRef{"fanfare"};
    experiment->taskNumber = 2;
    experiment->completePS = Child("Burst")->AddComponent<ParticleEffect>();
    experiment->endPS = Child("End")->AddComponent<ParticleEffect>();

    SceneObject* pop = Child("StartingPop");
    // The pop-up starts at scale zero and grows to 1 when the game is initialised. Its button is
    // locked until then.
    pop->transform.SetLocalScale(Vec3{});
    Child("Dim", pop);
    Child("TextImage", Child("Board", pop))->AddComponent<Image>();
    start = Child("StartButton", pop)->AddComponent<Button>();
    start->interactable = false;
    experiment->startingPop = pop;
    SceneObject* back = Child("BackButton");
    // The back button is hidden by its alpha and locked separately, so a replay has to change
    // both.
    back->AddComponent<Image>()->color = {1, 1, 1, 0};
    experiment->backButton = back->AddComponent<Button>();
    experiment->backButton->interactable = false;

    SceneObject* cup = Child("cup");
    cup->transform.SetPosition({-10, 39, 0});
    cup->AddComponent<SpriteRenderer>()->sortingLayerName = "Default_Layer";
    cup->AddComponent<BoxCollider>()->size = Vec2{1, 1};
    // Water must stay the first child of the cup: the layer check reaches it through GetChild(0).
    Child("Water", cup)->AddComponent<SpriteRenderer>()->sortingLayerName = "Default_Layer";
    Child("Splash", cup)->AddComponent<ParticleEffect>();
    experiment->cup = cup;
    SceneObject* bowl = Child("bowl");
    bowl->transform.SetPosition({3, 38, 0});
    bowl->AddComponent<BoxCollider>()->size = Vec2{2, 1};
    experiment->bowl = bowl;
    experiment->bowlHint = Child("BowlHint");
    experiment->bowlHint->SetActive(false);
    root->SetActive(true);
    Frame();
  }
  SceneObject* Child(const char* name, SceneObject* parent = nullptr) {
    return world.CreateObject(name, parent ? &parent->transform : &root->transform);
  }
  /// The start pop-up opened and closed, and the cup slid in.
  void Open() {
    // The waits follow the opening sequence: 0.6 seconds for the pop-up to grow, then 1.1 seconds
    // for it to close and the cup to slide in. The cup can be touched afterwards.
    experiment->InitializeGame();
    Wait(0.6f);
    experiment->StartGame();
    Wait(1.1f);
  }
  SceneObject* Cup() const { return experiment->cup; }
  Vec3 CupAt() const { return Cup()->transform.Position(); }
  // Looks through the sounds the effect source reports at this moment, not through a history, so
  // it has to be asked soon after the sound is due.
  bool Played(std::string_view clip) const {
    for (const auto& s : SoundManager::instance->effectSource->Sounding())
      if (s.clip == clip) return true;
    return false;
  }
  std::string LayerOf(const SceneObject& object) const {
    return object.GetComponent<SpriteRenderer>()->sortingLayerName;
  }
  float BackAlpha() const {
    return experiment->backButton->Owner()->GetComponent<Image>()->color.a;
  }
  float Turn() const {
    const float z = Cup()->transform.EulerAngles().z;
    // Brings angles above 180 into the negative range, so a tilt reported as 250 reads as 250 -
    // 360 = -110.
    return z > 180 ? z - 360 : z;
  }

  SceneObject* root = nullptr;
  CupExperiment* experiment = nullptr;
  Button* start = nullptr;
};

TEST_F(ExperimentFrameTest, TheStartPopUpOpensThenTheFirstStepComesInLocked) {
  experiment->InitializeGame();
  EXPECT_FALSE(start->interactable) << "not while it grows";
  Wait(0.6f);
  EXPECT_NEAR(experiment->startingPop->transform.LocalScale().x, 1, 1e-4f);
  EXPECT_TRUE(start->interactable);
  Down(CupAt());
  Up(CupAt());
  EXPECT_FALSE(Played("pop")) << "no touch is taken before the first step is in";
  experiment->StartGame();
  EXPECT_TRUE(Played("click"));
  EXPECT_FALSE(start->interactable);
  Wait(1.1f);
  EXPECT_NEAR(experiment->startingPop->transform.LocalScale().x, 0, 1e-4f);
  EXPECT_NEAR(CupAt().x, -2, 1e-4f);
  EXPECT_EQ(BackAlpha(), 0) << "a first play can only be finished";
  EXPECT_FALSE(experiment->backButton->interactable);
  Down(CupAt());
  EXPECT_TRUE(Played("pop"));
}

TEST_F(ExperimentFrameTest, AReleaseAwayFromTheTargetPutsTheToolBackAndOpensTouchesAgain) {
  Open();
  const Vec3 home = CupAt();
  // Tilts the cup first, because the upright check after the pick-up would prove nothing on a cup
  // that was already upright.
  Cup()->transform.SetEulerAngles({0, 0, 30});
  Down(home);
  EXPECT_TRUE(experiment->bowlHint->ActiveSelf()) << "the target's hint shows at the pick-up";
  EXPECT_EQ(LayerOf(*Cup()), "Drag_Layer");
  EXPECT_EQ(LayerOf(*Cup()->GetChild(0)), "Drag_Layer") << "the tool's descendants go with it";
  EXPECT_NEAR(Turn(), 0, 1e-3f) << "picked up upright";
  Move(Vec3{0, 42, 0});
  EXPECT_NEAR(CupAt().x, 0, 1e-3f);
  EXPECT_NEAR(CupAt().y, 42, 1e-3f);
  // Started by hand, since no pour takes place here, to show that a failed release also stops the
  // loop.
  SoundManager::instance->PlayLoop(AudioClipRef{"pour"});
  Up(Vec3{0, 42, 0});
  EXPECT_EQ(CupAt(), home) << "back where it was picked up, without a tween";
  EXPECT_FALSE(experiment->bowlHint->ActiveSelf());
  EXPECT_EQ(LayerOf(*Cup()), "Default_Layer");
  EXPECT_FALSE(SoundManager::instance->loopSource->IsPlaying());
  Down(home);
  EXPECT_TRUE(experiment->bowlHint->ActiveSelf()) << "and it can be picked up again";
}

TEST_F(ExperimentFrameTest, AToolIsTestedOnlyWhenItMovesAndNeverWhenHiddenOrSwitchedOff) {
  Open();
  const Vec3 home = CupAt();
  Down(home);
  Move(Vec3{0, 42, 0});
  // Repeats the same point: three moves but one change of place, hence one drop test. The press
  // itself does not count as one either.
  Move(Vec3{0, 42, 0});
  Move(Vec3{0, 42, 0});
  EXPECT_EQ(experiment->dropTests, 1) << "a finger held still does not test the drop again";
  Up(Vec3{0, 42, 0});

  Cup()->GetComponent<BoxCollider>()->SetEnabled(false);
  Down(home);
  // The hint appears at a pick-up, so a hint that stays hidden shows that the cup was not taken.
  EXPECT_FALSE(experiment->bowlHint->ActiveSelf()) << "a switched-off collider is not touched";
  Up(home);
  Cup()->GetComponent<BoxCollider>()->SetEnabled(true);
  Cup()->SetActive(false);
  Down(home);
  EXPECT_FALSE(experiment->bowlHint->ActiveSelf()) << "a hidden tool is not touched";
}

TEST_F(ExperimentFrameTest, APourTipsBurstsRightsAndLeavesThenTheFirstFinishTicksTheTask) {
  Open();
  const Vec3 home = CupAt();
  Down(home);
  // The drop is taken during this move, as soon as the cup reaches the bowl, and not at the
  // release. That is why the hint is already gone while the finger is down.
  Move(experiment->bowl->transform.Position());
  EXPECT_FALSE(experiment->bowlHint->ActiveSelf());
  const Vec3 dropped = CupAt();
  Up(dropped);
  Frame();
  // A failed release puts the cup back home at once, so a cup found elsewhere a frame later shows
  // that the release was ignored.
  EXPECT_NE(CupAt(), home) << "the release after a drop does nothing";
  Wait(1.0f);
  EXPECT_NEAR(Turn(), -110, 0.5f);
  EXPECT_TRUE(Cup()->GetComponentInChildren<ParticleEffect>()->IsPlaying());
  EXPECT_TRUE(SoundManager::instance->loopSource->IsPlaying());
  Wait(1.05f);
  EXPECT_TRUE(Played("chime")) << "the completion burst";
  EXPECT_EQ(experiment->completePS->GetTransform().Position(),
            experiment->bowl->transform.Position());
  EXPECT_FALSE(SoundManager::instance->loopSource->IsPlaying());
  Wait(1.55f);
  EXPECT_NEAR(Turn(), 0, 0.5f);
  Wait(1.05f);
  EXPECT_NEAR(CupAt().x, -10, 1e-3f) << "back to where it was picked up, then off";
  EXPECT_EQ(LayerOf(*Cup()), "Default_Layer");
  EXPECT_FALSE(Played("fanfare"));
  Wait(1.05f);
  EXPECT_TRUE(Played("fanfare")) << "the finish a second after the last step";
  EXPECT_TRUE(experiment->endPS->IsPlaying());
  // The result is not stored when the fanfare starts. It is written during the closing sequence
  // that the next wait covers.
  EXPECT_EQ(store.GetInt("CupExperiment"), 0);
  Wait(2 + 1 + 0.8f + 0.1f);
  EXPECT_EQ(camera->Owner()->transform.Position(), Vec3(3, 0, -10));
  EXPECT_EQ(camera->forcedAspect, 0);
  EXPECT_EQ(store.GetInt("CupExperiment"), 1);
  EXPECT_EQ(store.GetInt(ProgressKeys::Task("Task2")), 1) << "its task is ticked";
  EXPECT_NE(desk->GetComponent<BoxCollider>()->Enabled(), false) << "the room is given back";
  EXPECT_EQ(world.Find("CupExperiment"), nullptr);
}

TEST_F(ExperimentFrameTest, TheBackButtonOfAReplayLeavesWithoutTheFinishAndStaysShut) {
  store.SetInt("CupExperiment", 1);
  Open();
  EXPECT_EQ(BackAlpha(), 1) << "a replay may be left at once";
  EXPECT_TRUE(experiment->backButton->interactable);
  Down(CupAt());
  Move(experiment->bowl->transform.Position());
  Up(CupAt());
  // Long enough for the cup to be tipped but too short for the completion burst, so the back
  // button interrupts the pour in the middle.
  Wait(1.2f);
  experiment->BackButtonPressed();
  EXPECT_FALSE(experiment->backButton->interactable);
  Wait(0.6f);
  EXPECT_EQ(BackAlpha(), 0);
  // An uninterrupted pour would have burst and righted the cup within this time. The tilt still
  // being -110 shows that nothing carried on.
  Wait(3);
  EXPECT_NEAR(Turn(), -110, 0.5f) << "the pour's routine was stopped";
  EXPECT_FALSE(Played("chime"));
  const Vec3 at = CupAt();
  Down(at);
  EXPECT_FALSE(experiment->Carrying()) << "nothing is taken on the way out";
  Up(at);
  Wait(1);
  EXPECT_FALSE(Played("fanfare"));
  EXPECT_EQ(world.Find("CupExperiment"), nullptr);
  EXPECT_EQ(store.GetInt("CupExperiment"), 1);
  EXPECT_EQ(store.GetInt(ProgressKeys::Task("Task2")), 0) << "leaving ticks nothing";
}

TEST_F(ExperimentFrameTest, AStepEndingAfterTheBackButtonOpensNoTouchesAndTheBlockEndsOnce) {
  store.SetInt("CupExperiment", 1);
  // Together with the block from SetUp the room is now blocked twice. The experiment should end
  // one, so the room stays blocked and the desk's collider stays off.
  enabler->DisableInteractiveItems();  // a second holder of the room, still holding at the end
  experiment->InitializeGame();
  Wait(0.6f);
  experiment->StartGame();
  Wait(0.6f);
  experiment->BackButtonPressed();  // while the cup slides in
  // The slide completes during this wait and its callback calls Unlock after the back button was
  // pressed. That late call must not open touches again.
  Wait(0.6f);
  EXPECT_NEAR(CupAt().x, -2, 1e-4f) << "the slide ran to its end";
  Down(CupAt());
  EXPECT_FALSE(experiment->Carrying()) << "nothing is taken on the way out";
  Up(CupAt());
  Wait(6);
  EXPECT_EQ(world.Find("CupExperiment"), nullptr);
  EXPECT_TRUE(enabler->IsBlocked()) << "only the experiment's own block was ended";
  EXPECT_FALSE(desk->GetComponent<BoxCollider>()->Enabled());
}

}  // namespace
}  // namespace cb::testing
