// The laboratory's controller in the real laboratory: the checklist without an introduction,
// the experiments' ticks and the level's end, a laboratory finished before, and the cleaning,
// which ticks nothing.

#include "locations/laboratory_script.h"

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "locations/laboratory_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/button.h"

namespace cb::testing {
namespace {

// Plays the laboratory through taps and direct calls to its controller, and checks what is stored,
// shown and blocked. Progress lives in integer flags in the store: a test sets them before opening
// the scene to describe earlier visits, and reads them back to see what the controller recorded.
// Most tests wait until the checklist has landed, because the room is blocked and the hints are
// hidden before that. The name of the chosen experiment is global state, set by tapping an entry
// and compared when a start button is pressed.
TEST_F(Laboratory, AFirstVisitFliesTheChecklistInWithoutAnIntroductionThenShowsEveryHint) {
  Open(kLaboratory);
  Wait(2.1f);
  EXPECT_TRUE(Active("CheckList")) << "straight to the checklist";
  EXPECT_TRUE(RoomBlocked());
  EXPECT_EQ(IndicatorsShown(), std::vector<bool>(3, false));
  EXPECT_EQ(Read("ShowOnce"), 0) << "the classroom's introduction is not the laboratory's";
  // Brings the total to 5.2 seconds from the opening, so the checks below see the room just after
  // the landing.
  Wait(kLabChecklistLanded - 2.1f);
  EXPECT_FALSE(Active("CheckList"));
  EXPECT_TRUE(Get<Button>("CheckListButton")->interactable);
  EXPECT_FALSE(RoomBlocked());
  EXPECT_EQ(IndicatorsShown(), std::vector<bool>(3, true));
  EXPECT_FALSE(Get<Button>("NextButton")->interactable);
}

TEST_F(Laboratory, AfterAllThreeExperimentsTheNextButtonIsReadyAtOnceAndNoHintShows) {
  // The hint flags are left unset: a complete laboratory shows none whatever they say.
  for (const auto& task : kLabTasks) store.SetInt(task, 1);
  Open(kLaboratory);
  // Looked at frame by frame, because a checklist that appeared only briefly would slip past a
  // single check after a wait.
  for (int frame = 0; frame < 130; ++frame) {
    Frame();
    ASSERT_FALSE(Active("CheckList")) << "no checklist animation, frame " << frame;
  }
  EXPECT_EQ(Read(kLabActivityComplete), 1);
  EXPECT_TRUE(Active("NextButton"));
  EXPECT_EQ(Get<Image>("NextButton")->fillAmount, 1);
  EXPECT_TRUE(Get<Button>("NextButton")->interactable);
  EXPECT_FALSE(Active("CheckListButton"));
  EXPECT_FALSE(RoomBlocked());
  EXPECT_TRUE(CameraController::instance->Enabled());
  // In an unfinished laboratory the hints appear late, once the checklist has landed, so checking
  // straight after the opening would miss them.
  Wait(5);
  EXPECT_EQ(IndicatorsShown(), std::vector<bool>(3, false));
  EXPECT_EQ(Read("LevelComplete"), 0) << "only a task done now completes the level";
}

TEST_F(Laboratory, EachExperimentTicksItsOwnTaskAndTheThirdEndsTheLevel) {
  Open(kLaboratory);
  Wait(kLabChecklistLanded);
  for (int task = 0; task < 3; ++task) {
    SCOPED_TRACE(kLabTasks[task]);
    Script().ShowNextIndicator(task);
    EXPECT_EQ(Read(kLabTasks[task]), 1);
    EXPECT_EQ(Read(kLabIndicators[task]), 1);
    // Read before any wait: the third task completes the level in the call itself, not when its
    // tick has been drawn.
    EXPECT_EQ(Read("LevelComplete"), task == 2 ? 1 : 0);
    EXPECT_EQ(Read(kLabActivityComplete), task == 2 ? 1 : 0);
    Wait(1.9f);
    EXPECT_EQ(Fill(kLabTasks[task]), 1);
    // Stops the test here if the tick has not ended, since the tap would close nothing and the
    // later rounds would fail for the wrong reason.
    ASSERT_TRUE(Get<Button>("CloseButton")->interactable);
    Tap("CloseButton");
    Wait(0.6f);
    // Tasks are done in order, so the hints go from the left: after task 1 the row is false,
    // false, true.
    std::vector<bool> hints(3, true);
    for (int done = 0; done <= task; ++done) hints[done] = false;
    EXPECT_EQ(IndicatorsShown(), hints) << "the hint of a task done goes";
  }
  Wait(0.6f);  // the next button fills
  EXPECT_FALSE(Active("CheckListButton"));
  EXPECT_TRUE(Get<ParticleEffect>("LevelEndConfetti")->IsPlaying());
  EXPECT_TRUE(Get<Button>("NextButton")->interactable);
  EXPECT_FALSE(RoomBlocked());
}

TEST_F(Laboratory, TheFinishedCleaningIsCelebratedAndStoredWithoutATick) {
  Open(kLaboratory);
  Wait(kLabChecklistLanded);
  // The number of jobs is taken from the controller, so the test follows a change to it. With 4
  // jobs the loop reports 3, the flag must still be 0, and the fourth report sets it.
  const int jobs = Script().cleaningTask;
  ASSERT_GT(jobs, 0);
  for (int job = 1; job < jobs; ++job) Script().CheckCleaningTask();
  EXPECT_EQ(Read("CleaningCompleteForLab"), 0);
  Script().CheckCleaningTask();
  EXPECT_EQ(Read("CleaningCompleteForLab"), 1);
  EXPECT_EQ(Read("CleaningComplete"), 0) << "the classroom's flag";
  EXPECT_TRUE(Get<ParticleEffect>("LevelEndConfetti")->IsPlaying());
  Wait(1);
  EXPECT_FALSE(Active("CheckList")) << "no task to tick";
  for (const auto& task : kLabTasks) EXPECT_EQ(Read(task), 0) << task;
  EXPECT_TRUE(Script().IsInFreePlay());
}

// The experiments whose templates the laboratory holds, by entry and template name.
struct Entry {
  // The object tapped in the room.
  const char* entry;
  // The template's object name, which is also the value expected in minigameName, so its spelling
  // must match the scene exactly.
  const char* experiment;
};
// The order matters: the pictures in the next test are matched to these rows by index.
const Entry kEntries[] = {{"volcano", "VolcanoExperiment"},
                          {"slime", "SlimExperiment"},
                          {"balloon", "BalloonExperiment"}};

TEST_F(Laboratory, AnEntryOnlyAsksWithItsOwnPictureAndNoBringsTheHintsBack) {
  // Marks the slime hint as used up before the scene opens, so that bringing the hints back can be
  // told from showing all three.
  store.SetInt("SlimeIndicator", 1);
  Open(kLaboratory);
  Wait(kLabChecklistLanded);
  // Each experiment's own picture, whichever was asked before it.
  const char* pictures[] = {"emoji:🌋", "slime_final_picture", "emoji:🎈"};
  for (std::size_t i = 0; i < std::size(kEntries); ++i) {
    const Entry& e = kEntries[i];
    SCOPED_TRACE(e.entry);
    TapInRoom(e.entry);
    Wait(0.55f);
    EXPECT_FLOAT_EQ(Object("PlayPopUp")->transform.LocalScale().x, 1);
    EXPECT_EQ(Object("PlayPopUp")->GetChild(1)->GetComponent<Image>()->sprite.name, pictures[i]);
    EXPECT_TRUE(Get<Button>("YesButton")->interactable);
    EXPECT_EQ(IndicatorsShown(), std::vector<bool>(3, false));
    EXPECT_TRUE(RoomBlocked());
    EXPECT_EQ(GameManager::minigameName, e.experiment);
    // One object of that name is the template alone; an opened experiment would add its clone and
    // make it two.
    EXPECT_EQ(CountNamed(e.experiment), 1) << "no experiment yet";

    Tap("NoButton");
    Wait(0.55f);
    EXPECT_FLOAT_EQ(Object("PlayPopUp")->transform.LocalScale().x, 0);
    // The stored flags decide which hints return, so the slime one stays hidden after each
    // refusal.
    EXPECT_EQ(IndicatorsShown(), (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(RoomBlocked());
  }
}

TEST_F(Laboratory, YesOpensTheExperimentInFrontAndTheStartButtonStartsOnlyTheOneOpen) {
  Open(kLaboratory);
  Wait(kLabChecklistLanded);
  // A name alone must not start anything, so it is set here while no experiment is open.
  GameManager::minigameName = "SlimExperiment";
  Script().StartButtonPressed();  // nothing is open yet: nothing happens

  TapInRoom("balloon");
  Wait(0.55f);
  Tap("YesButton");
  Wait(3.5f);
  ASSERT_EQ(CountNamed("BalloonExperiment"), 2) << "the template and its clone";
  SceneObject* clone = world.Find("BalloonExperiment");
  ASSERT_NE(clone, nullptr);
  const Vec3 at = clone->transform.Position();
  EXPECT_EQ(Camera::Main()->Owner()->transform.Position(), (Vec3{at.x, at.y, -10}));
  SceneObject* startingPop = world.Find("StartingPop");
  ASSERT_NE(startingPop, nullptr);
  EXPECT_FLOAT_EQ(startingPop->transform.LocalScale().x, 1);

  // A start button pressed for another experiment leaves the open one waiting.
  for (const char* name : {"SlimExperiment", "PuzzleObject", ""}) {
    GameManager::minigameName = name;
    Script().StartButtonPressed();
    Wait(0.6f);
    // 0.6 seconds is enough for the matching name below to shrink the pop-up to 0, so a scale
    // still at 1 means the press was ignored and not merely unfinished.
    EXPECT_FLOAT_EQ(startingPop->transform.LocalScale().x, 1) << name;
  }
  // The same call with the open experiment's name works, which shows that the name alone held back
  // the presses before it.
  GameManager::minigameName = "BalloonExperiment";
  Script().StartButtonPressed();
  Wait(0.6f);
  EXPECT_FLOAT_EQ(startingPop->transform.LocalScale().x, 0);
}

}  // namespace
}  // namespace cb::testing
