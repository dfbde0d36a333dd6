/*
 * Plays the level selection screen frame by frame from stored progress and checks which levels
 * open, what gets celebrated and where the buttons lead. A test writes the progress with Enter,
 * lets the entry run, then compares the four levels as strings of digits, level 0 first. The store
 * outlives each opening of the scene within a test, so keys such as StickerSheet carry over to
 * later visits, and several tests rely on that to show that an unlock or the finale is played
 * once.
 */
#include <gtest/gtest.h>

#include "core/sound_manager.h"
#include "flow/selection_script.h"
#include "flow_fixture.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/image.h"

using namespace cb;

namespace {

// Tests add 0.1 s to land just past the entry, or 1.6 s to outlast an unlock as well, whose
// one-second pause and colour change come after the entry.
constexpr float kEntry = 2.0f;  // the panel slides in, then the title drops in

class Selection : public cb::testing::FlowFixture {
 protected:
  // The keys are written before the scene opens because the entry works from them. StickerSheet
  // and the "Activity Complete" keys are left alone, so a test sets those itself or inherits them
  // from its earlier visits.
  void Enter(int currentLevel, int levelPlayed, int levelComplete) {
    store.SetInt("CurrentLevel", currentLevel);
    store.SetInt("LevelPlayed", levelPlayed);
    store.SetInt("LevelComplete", levelComplete);
    Open("2. Selection Scene");
  }
  Button* Level(int i) { return Get<Button>("LevelButton" + std::to_string(i)); }
  // The comparison is exact, so a button still on its way to white counts as not white.
  bool IsWhite(int i) { return Level(i)->Owner()->GetComponent<Image>()->color == Color::White(); }
  /// Which level buttons can be pressed, as "1100".
  std::string Usable() {
    std::string s;
    for (int i = 0; i < 4; ++i) s += Level(i)->interactable ? '1' : '0';
    return s;
  }
  std::string White() {
    std::string s;
    for (int i = 0; i < 4; ++i) s += IsWhite(i) ? '1' : '0';
    return s;
  }
  bool SettingsUsable() { return Get<Button>("SettingButton")->interactable; }
  /// Every location's checklist finished, as the playground's last task leaves the store.
  void FinishEveryLocation() {
    for (const char* scene : {"3. Classroom Scene", "4. LockerRoom Scene", "5. Laboratory Scene",
                              "6. Playground Scene"})
      store.SetInt(std::string(scene) + " Activity Complete", 1);
  }
  /// Which cheering characters are shown, as "1111".
  std::string Cheering() {
    std::string s;
    for (int i = 0; i < 4; ++i) s += Active("CheeringKid" + std::to_string(i)) ? '1' : '0';
    return s;
  }
  /// Which stickers are on the sheet, as "1100".
  std::string Stickers() {
    std::string s;
    // ActiveSelf reads the sticker's own flag and ignores its parents, so the stickers can be
    // checked while the sheet is closed.
    for (int i = 0; i < 4; ++i) s += Object("Sticker" + std::to_string(i))->ActiveSelf() ? '1' : '0';
    return s;
  }
  bool SheetOpen() { return Active("Sheet"); }
  /// A tap at screen point `at` (pixels, origin bottom left).
  void TapAt(Vec2 at) {
    Input::PointerDown(at);
    Frame();
    Input::PointerUp(at);
    Frame();
  }
  // Relies on the padlock being the first child of the level button. It is asked only of levels 1
  // to 3, as level 0 is open from the start.
  bool Padlocked(int i) { return Level(i)->Owner()->GetChild(0)->ActiveInHierarchy(); }
  /// Which level buttons carry the star of a finished location, as "1100".
  std::string Stars() {
    std::string s;
    for (int i = 0; i < 4; ++i) {
      SceneObject& card = *Level(i)->Owner();
      // The star is searched by name among all children, so its place in the card does not matter,
      // and a card without one simply counts as '0'.
      bool shown = false;
      for (int c = 0; c < card.ChildCount(); ++c)
        shown = shown ||
                (card.GetChild(c)->name == "Complete" && card.GetChild(c)->ActiveInHierarchy());
      s += shown ? '1' : '0';
    }
    return s;
  }
};

TEST_F(Selection, EntryOpensTheUnlockedLevelsAndUnlocksAfterACompletedNewestLevel) {
  // A level unlocks only if the flag is 1 and the level played is the newest one. With current 0
  // and played 0 the newest becomes 1 and two buttons open; with current 1 and played 0 it stays
  // 1; with current 3 there is nothing further to open, so it stays 3.
  struct Case {
    const char* what;
    int current, played, complete;
    const char* usable;
    const char* white;
    int currentAfter;
  } cases[] = {
      {"fresh installation", 0, 0, 0, "1000", "1000", 0},
      {"level 0 completed for the first time", 0, 0, 1, "1100", "1100", 1},
      {"an older level completed again", 1, 0, 1, "1100", "1100", 1},
      {"the last level completed", 3, 3, 1, "1111", "1111", 3},
  };
  // The last level completed after the finale was seen: the finale has its own test.
  store.SetInt("StickerSheet", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Enter(c.current, c.played, c.complete);
    EXPECT_EQ(Usable(), "0000") << "nothing can be pressed during the entry";
    EXPECT_FALSE(SettingsUsable());
    Wait(kEntry + 1.6f);
    EXPECT_EQ(Usable(), c.usable);
    EXPECT_EQ(White(), c.white);
    EXPECT_EQ(Read("CurrentLevel"), c.currentAfter);
    EXPECT_EQ(Read("LevelComplete"), c.complete == 1 ? 0 : c.complete);
    EXPECT_EQ(SettingsUsable(), c.complete <= 1);
  }
}

TEST_F(Selection, ValuesOfADamagedStoreAreReadAsTheNearestValidOnes) {
  // Values out of range are corrected for use but not written back: -7 opens level 0 alone and is
  // still -7 afterwards. A last-played level of 99 counts as 3, which is not the newest level 2,
  // so the flag is consumed without an unlock. A last-played level of -7 counts as 0 and does
  // unlock level 1. A flag of 2 acts as 1 and is reset to 0, while -3 acts as 0 and stays.
  struct Case {
    const char* what;
    int current, played, complete;
    const char* usable;
    int currentAfter, completeAfter;
  } cases[] = {
      {"a newest level below the first", -7, 0, 0, "1000", -7, 0},
      {"a newest level past the last", 99, 0, 0, "1111", 99, 0},
      {"a last-played level past the last", 2, 99, 1, "1110", 2, 0},
      {"a last-played level below the first", 0, -7, 1, "1100", 1, 0},
      {"a completion flag above 1", 1, 1, 2, "1110", 2, 0},
      {"a completion flag below 0", 1, 1, -3, "1100", 1, -3},
      {"every value below", -7, -7, -3, "1000", -7, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Enter(c.current, c.played, c.complete);
    Wait(kEntry + 1.6f);
    EXPECT_EQ(Usable(), c.usable);
    EXPECT_EQ(White(), c.usable) << "the open levels, and only those, are white";
    EXPECT_TRUE(SettingsUsable());
    EXPECT_EQ(Read("CurrentLevel"), c.currentAfter) << "one level unlocked at most";
    EXPECT_EQ(Read("LevelComplete"), c.completeAfter);
  }
}

TEST_F(Selection, UnlockWaitsASecondAfterTheEntryThenCelebrates) {
  Enter(0, 0, 1);
  Wait(kEntry + 0.1f);
  EXPECT_EQ(Read("LevelComplete"), 0) << "the flag is consumed when the entry ends";
  EXPECT_FALSE(IsWhite(1));
  // Now 2.9 s after entering, still inside the one-second pause that began at 2.0 s, so neither
  // the colour nor the stars may have started.
  Wait(0.8f);
  EXPECT_EQ(Usable(), "0000") << "no level while the unlock runs";
  EXPECT_FALSE(SettingsUsable());
  EXPECT_FALSE(Get<ParticleEffect>("NewLevelStars")->IsPlaying());
  Wait(0.7f);  // one second, then the button turns white over gameSpeed
  EXPECT_TRUE(IsWhite(1));
  EXPECT_FALSE(Padlocked(1)) << "the padlock goes as the level opens";
  EXPECT_TRUE(Get<ParticleEffect>("NewLevelStars")->IsPlaying());
  EXPECT_NEAR(Object("NewLevelStars")->transform.Position().x, 2.18f, 0.2f) << "on the new button";
  EXPECT_EQ(Read("CurrentLevel"), 1);
  EXPECT_EQ(Usable(), "1100");
  EXPECT_TRUE(SettingsUsable());
}

TEST_F(Selection, FinishedLocationsCarryAStarAndTheLastOneFinishedIsCheered) {
  const char* locations[] = {"3. Classroom Scene", "4. LockerRoom Scene", "5. Laboratory Scene",
                             "6. Playground Scene"};
  // The laboratory open but not finished yet: no star on it, none on the locked playground.
  store.SetInt(std::string(locations[0]) + " Activity Complete", 1);
  store.SetInt(std::string(locations[1]) + " Activity Complete", 1);
  Enter(2, 2, 0);
  Wait(kEntry + 1.6f);
  EXPECT_EQ(Stars(), "1100");
  EXPECT_EQ(Usable(), "1110");
  // Every location finished, the playground last, after the finale of an earlier visit: four
  // stars and the cheer, nothing unlocked.
  store.SetInt(std::string(locations[2]) + " Activity Complete", 1);
  store.SetInt(std::string(locations[3]) + " Activity Complete", 1);
  // Without this key the same completion would start the finale, and NewLevelStars would stay
  // still.
  store.SetInt("StickerSheet", 1);
  Enter(3, 3, 1);
  EXPECT_EQ(Stars(), "1111") << "shown as the panel slides in";
  Wait(kEntry + 0.1f);
  EXPECT_TRUE(Get<ParticleEffect>("NewLevelStars")->IsPlaying());
  EXPECT_NEAR(Object("NewLevelStars")->transform.Position().x, 2.18f, 0.2f) << "on the playground";
  EXPECT_EQ(Read("CurrentLevel"), 3);
  EXPECT_EQ(Read("LevelComplete"), 0);
  EXPECT_EQ(Usable(), "1111");
  EXPECT_TRUE(SettingsUsable());
  // An older location finished again: nothing to cheer.
  Enter(3, 0, 1);
  // Waits as long as an unlock would need, so that a celebration starting late would be noticed
  // too.
  Wait(kEntry + 1.6f);
  EXPECT_FALSE(Get<ParticleEffect>("NewLevelStars")->IsPlaying());
  EXPECT_EQ(Stars(), "1111");
}

// The finale: the entry, the characters rising and cheering, back down, then the button pops up
// and the sheet opens with its stickers landing.
constexpr float kFinale = 1.05f + 3.5f + 0.6f;
// 2.2 s in all: half a second for the button, half a second for the sheet, then 0.3 s for each of
// the four stickers.
constexpr float kSheetOpens = 0.5f + 0.5f + 4 * 0.3f;

TEST_F(Selection, FinishingTheLastLocationPlaysTheFinaleOnceAndGivesTheStickerSheet) {
  FinishEveryLocation();
  Enter(3, 3, 1);
  EXPECT_FALSE(Active("StickerSheetButton")) << "nothing to show yet";
  Wait(kEntry + 0.1f);
  EXPECT_EQ(Read("StickerSheet"), 1) << "given as the finale begins";
  EXPECT_EQ(Read("LevelComplete"), 0);
  EXPECT_EQ(Cheering(), "1111");
  EXPECT_TRUE(Get<ParticleEffect>("ConfettiLeft")->IsPlaying());
  EXPECT_TRUE(Get<ParticleEffect>("ConfettiRight")->IsPlaying());
  EXPECT_FALSE(Get<ParticleEffect>("NewLevelStars")->IsPlaying()) << "the finale, not the cheer";
  // Each rises from below the screen to where the scene stands it (world y -2.9).
  auto height = [this] { return Object("CheeringKid0")->transform.Position().y; };
  // The height is read 0.1 s into the rise, when the character must still be more than one unit
  // below its standing place.
  EXPECT_LT(height(), -3.9f);
  // The rise takes 1.05 s, so 1.3 s into the finale the characters stand still and cheer.
  Wait(1.2f);
  EXPECT_NEAR(height(), -2.9f, 0.01f);
  EXPECT_EQ(Usable(), "0000") << "no level while the finale plays";
  EXPECT_FALSE(SettingsUsable());
  // With the 0.1 s and 1.2 s already waited, this ends 0.2 s after the finale's 5.15 s: the
  // characters are gone and the buttons answer, but the sheet has not finished opening.
  Wait(kFinale - 1.2f + 0.1f);
  EXPECT_EQ(Cheering(), "0000") << "back down";
  EXPECT_EQ(Usable(), "1111");
  EXPECT_TRUE(SettingsUsable());
  EXPECT_TRUE(Active("StickerSheetButton"));
  Wait(kSheetOpens);
  EXPECT_TRUE(SheetOpen()) << "opened by itself the first time";
  EXPECT_EQ(Stickers(), "1111");
  EXPECT_NEAR(Object("Sticker3")->transform.LocalScale().x, 1, 1e-3) << "every sticker landed";
  // A fresh entry, the playground's completion answered already: no finale, the button stays.
  Enter(3, 3, 0);
  Wait(kEntry + kFinale);
  EXPECT_EQ(Cheering(), "0000");
  EXPECT_FALSE(SheetOpen());
  EXPECT_TRUE(Active("StickerSheetButton"));
  EXPECT_EQ(Usable(), "1111");
  // Finished again later: the cheer of an unlock, the finale not again.
  Enter(3, 3, 1);
  // On the first visit all four characters were shown at this very moment, so "0000" here means
  // that no finale began.
  Wait(kEntry + 0.1f);
  EXPECT_EQ(Cheering(), "0000");
  EXPECT_TRUE(Get<ParticleEffect>("NewLevelStars")->IsPlaying());
  EXPECT_EQ(Usable(), "1111");
}

TEST_F(Selection, LeavingDuringTheFinaleKeepsTheSheetAndNeverPlaysTheFinaleAgain) {
  FinishEveryLocation();
  Enter(3, 3, 1);
  // One second in, the characters are still rising. The sheet was recorded as the finale began, so
  // leaving now cannot lose it.
  Wait(kEntry + 1);
  PressBack();
  WaitForScene("1. Main Menu Scene");
  // Open is used and not Enter, so the store stays exactly as the interrupted visit left it.
  Open("2. Selection Scene");
  Wait(kEntry + kFinale);
  EXPECT_EQ(Cheering(), "0000");
  EXPECT_TRUE(Active("StickerSheetButton"));
  EXPECT_EQ(Usable(), "1111");
  EXPECT_TRUE(SettingsUsable());
}

TEST_F(Selection, TheStickerSheetButtonShowsOnlyOnceTheSheetIsGiven) {
  // The button follows StickerSheet alone and each sticker follows its own location. That is why
  // the last row shows the button with only two stickers behind it.
  struct Case {
    const char* what;
    bool given;
    const char* finished;
    bool button;
  } cases[] = {
      {"fresh installation", false, "0000", false},
      {"three locations finished, the sheet not given yet", false, "1110", false},
      {"the sheet given", true, "1111", true},
      {"a damaged store: the sheet given, two locations finished", true, "1100", true},
  };
  const char* scenes[] = {"3. Classroom Scene", "4. LockerRoom Scene", "5. Laboratory Scene",
                          "6. Playground Scene"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 4; ++i)
      store.SetInt(std::string(scenes[i]) + " Activity Complete", c.finished[i] == '1');
    store.SetInt("StickerSheet", c.given);
    // A completion flag of 0 keeps the finale from starting, which would otherwise write
    // StickerSheet itself and blur what the row tests.
    Enter(3, 3, 0);
    Wait(kEntry + 0.1f);
    EXPECT_EQ(Active("StickerSheetButton"), c.button);
    EXPECT_EQ(Stickers(), std::string(c.finished)) << "one sticker per finished location";
  }
}

TEST_F(Selection, TheOpenSheetAnswersItsStickersAndClosesByItsButtonOrBesideIt) {
  FinishEveryLocation();
  store.SetInt("StickerSheet", 1);
  Enter(3, 3, 0);
  Wait(kEntry + 0.1f);
  const AudioSource& effects = *SoundManager::instance->effectSource;
  // The second round opens the sheet again, so it also depends on the first way of closing having
  // fully given the button back.
  for (const char* close : {"CloseButton", "Backdrop"}) {
    SCOPED_TRACE(close);
    Tap("StickerSheetButton");
    EXPECT_TRUE(SheetOpen());
    EXPECT_FALSE(Get<Button>("CloseButton")->interactable) << "not while the stickers land";
    // 1.8 s: half a second for the sheet, 1.2 s for four stickers and a small margin. The close
    // button answers only after that.
    Wait(0.5f + 4 * 0.3f + 0.1f);
    EXPECT_TRUE(Get<Button>("CloseButton")->interactable);
    // A tap on a sticker: a sound and a bounce. A tap on a level card under the sheet: nothing.
    int heard = effects.OneShotCount();
    Tap("Sticker2");
    EXPECT_EQ(effects.OneShotCount(), heard + 1);
    // The scale is read early in the bounce, while the sticker is clearly larger than normal. The
    // longer wait after it lets the bounce end before the next tap.
    Wait(0.05f);
    EXPECT_GT(Object("Sticker2")->transform.LocalScale().x, 1.01f);
    Wait(0.4f);
    // Enter stored 3 as the level played, so a tap that got through the sheet would show up as 0.
    Tap("LevelButton0");
    EXPECT_EQ(Read("LevelPlayed"), 3) << "the sheet covers the level buttons";
    if (std::string(close) == "CloseButton")
      Tap("CloseButton");
    else
      TapAt({40, 360});  // beside the sheet
    Wait(0.6f);
    EXPECT_FALSE(SheetOpen());
    EXPECT_FALSE(Active("Backdrop"));
    EXPECT_TRUE(Get<Button>("StickerSheetButton")->interactable);
  }
  // The same tap that changed nothing under the open sheet now stores 0, which proves that the
  // sheet was what held it back.
  Tap("LevelButton0");
  EXPECT_EQ(Read("LevelPlayed"), 0) << "the level buttons answer again once it is closed";
}

TEST_F(Selection, LeavingDuringTheCelebrationKeepsTheUnlockAndNeverRepeatsIt) {
  Enter(0, 0, 1);
  Wait(kEntry + 0.1f);
  EXPECT_EQ(Read("LevelComplete"), 0);
  EXPECT_EQ(Read("CurrentLevel"), 1) << "changed with the flag, before the celebration";
  PressBack();  // the child leaves while the new level is being celebrated
  WaitForScene("1. Main Menu Scene");
  // Opened without rewriting the store: the flag is already 0 and the newest level already 1, so
  // level 1 is white from stored progress and not from a new unlock.
  Open("2. Selection Scene");
  Wait(kEntry + 1.6f);
  EXPECT_EQ(Read("CurrentLevel"), 1);
  EXPECT_EQ(White(), "1100");
  EXPECT_EQ(Usable(), "1100");
  EXPECT_FALSE(Get<ParticleEffect>("NewLevelStars")->IsPlaying()) << "celebrated once only";
}

TEST_F(Selection, ALockedLevelShowsItsPadlockAndATapShakesIt) {
  Enter(1, 0, 0);
  Wait(kEntry + 0.1f);
  std::string locks;
  // The string starts at level 1, so "011" means level 1 open and levels 2 and 3 locked, as a
  // newest level of 1 requires.
  for (int i = 1; i < 4; ++i) locks += Padlocked(i) ? '1' : '0';
  EXPECT_EQ(locks, "011") << "an open level has no padlock";
  const AudioSource& effects = *SoundManager::instance->effectSource;
  const int heard = effects.OneShotCount();
  Tap("LevelButton2");
  EXPECT_EQ(effects.OneShotCount(), heard + 1) << "a sound answers the tap";
  // Read 0.1 s into the shake, while the padlock is tilted; half a second later it must be upright
  // again.
  Wait(0.1f);
  EXPECT_NE(Object("LevelButton2")->GetChild(0)->transform.LocalEulerAngles().z, 0) << "shaking";
  Wait(0.5f);
  EXPECT_NEAR(Object("LevelButton2")->GetChild(0)->transform.LocalEulerAngles().z, 0, 1e-3);
  EXPECT_EQ(world.ActiveSceneName(), "2. Selection Scene") << "nothing opens";
}

TEST_F(Selection, ALevelButtonCheersSlidesOutAndOpensItsSceneThroughTheLoadingScreen) {
  Enter(1, 0, 0);
  Wait(kEntry + 0.1f);
  Tap("LevelButton1");
  // The choice is stored as the button is pressed, well before the scene changes.
  EXPECT_EQ(Read("LevelPlayed"), 1);
  EXPECT_EQ(Usable(), "0000");
  EXPECT_FALSE(Active("SettingButton"));
  EXPECT_TRUE(Get<ParticleEffect>("SelectConfetti")->IsPlaying());
  // Cheer and one second, the panel and the title leave, then the fade.
  float took = WaitForScene("LoadingScene");
  // 3.8 s in all. The last 0.8 s is the time ScreenFader::CoverScreen asks callers to wait before
  // changing the scene.
  EXPECT_NEAR(took, 1 + 1 + 1 + 0.8f, 0.1f);
  // The wait stops at the loading screen, so the destination is read from the number left for it,
  // which is 3 for button 1.
  EXPECT_EQ(LoadingScene::SceneNumber, 3);
}

TEST_F(Selection, ALockedLevelCannotBeChosen) {
  Enter(0, 0, 0);
  Wait(kEntry + 0.1f);
  Tap("LevelButton2");
  // Longer than the 3.8 s an open level takes to leave this screen, so a wrongly accepted tap
  // would have changed the scene by now.
  Wait(4);
  EXPECT_EQ(world.ActiveSceneName(), "2. Selection Scene");
  EXPECT_EQ(Read("LevelPlayed"), 0);
}

TEST_F(Selection, TheMenuButtonClosesTheCurtainAndJumpsStraightToTheMenuOnce) {
  Enter(0, 0, 0);
  Wait(kEntry);
  Tap("MenuButton");
  EXPECT_FALSE(Active("SettingButton"));
  EXPECT_EQ(Get<Animator>("Curtain")->CurrentStateName(), "flow_curtain_close");
  Tap("MenuButton");
  // Stops shortly before the two seconds are over to show that the scene is still there; the
  // change must then follow within 0.3 s.
  Wait(1.8f);
  EXPECT_EQ(world.ActiveSceneName(), "2. Selection Scene");
  float took = WaitForScene("1. Main Menu Scene", 1);
  EXPECT_LT(took, 0.3f) << "two seconds after the first press, not the second";
  EXPECT_FALSE(store.HasKey("2. Selection Scene"));
}

TEST_F(Selection, BackKeyGoesStraightToTheMenu) {
  Enter(0, 0, 0);
  // Half a second in, the panel is still entering and no button can be pressed, yet the back key
  // works. The scene is checked right after the press because this way out has no curtain or fade
  // to wait for.
  Wait(0.5f);
  PressBack();
  EXPECT_EQ(world.ActiveSceneName(), "1. Main Menu Scene");
}

}  // namespace
