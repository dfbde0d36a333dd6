/*
 * These tests check that a sum a child cannot solve stands before each listed button that leaves
 * the game or shows the privacy text. Reach brings up one entry of kGuarded from a fresh launch, a
 * tap on its button opens the gate, and SomethingRan tells whether the guarded action happened.
 * Answer works out the sum from the question on screen, so tests can type right or wrong digits on
 * purpose. The last test touches the gate at random instead. The gate's effect on the time scale
 * and on the room behind it is checked as well.
 */
#include "flow/grown_up_gate.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/sound_manager.h"
#include "flow/item_enabler.h"
#include "flow_fixture.h"
#include "platform/audio/audio_system.h"

using namespace cb;

namespace {

// Where a child meets a button that leaves the game or asks a grown-up's decision.
enum class Way { BackKey, RatePopUp, ConsentPanel, MenuRate, PrivacyPopUp };

// One row of the table the tests loop over: words for the failure message, how Reach gets to the
// button, and the button that opens the gate.
struct Guarded {
  const char* what;
  Way way;
  const char* button;
};

const Guarded kGuarded[] = {
    {"quitting from the exit question", Way::BackKey, "YesButton"},
    {"the store page from the rate question", Way::RatePopUp, "RateNowButton"},
    {"the privacy text from the consent panel", Way::ConsentPanel, "ConsentPrivacyButton"},
    {"the store page from the menu", Way::MenuRate, "RateButton"},
    {"the website from the privacy pop-up", Way::PrivacyPopUp, "WebsiteButton"},
};

class Gate : public cb::testing::FlowFixture {
 protected:
  /// A fresh launch that shows the button `guarded` guards; answers the time scale it shows at.
  float Reach(const Guarded& guarded) {
    // Order matters: Relaunch forces the network off, so the rate question's Force(true) has to
    // follow it. The opened list is emptied because SomethingRan would otherwise report a page
    // from the round before.
    Relaunch();
    store = KeyValueStore();
    opened.clear();
    if (guarded.way == Way::RatePopUp) {
      NetworkReachability::Force(true);
      LoadingScene::LoadScene(1);
      Frame();
      Wait(0.6f);
    } else {
      // The consent panel shows when ConsentSet is missing, so the key is written for the other
      // menu ways and left out for that one.
      if (guarded.way != Way::ConsentPanel) store.SetInt("ConsentSet", 0);
      Open("1. Main Menu Scene");
      Wait(4.5f);
      if (guarded.way == Way::BackKey) PressBack();
      if (guarded.way == Way::PrivacyPopUp) Tap("PrivacyButton");
    }
    EXPECT_TRUE(Active(guarded.button)) << guarded.what;
    return Time::TimeScale();
  }

  /// Whether anything behind a gate ran: a page opened, the game quit, the privacy text showed.
  bool SomethingRan() const {
    // The world is asked directly, since the fixture's Object would record a failure in a scene
    // that has no PrivacyPanel.
    const SceneObject* privacy = world.FindIncludingInactive("PrivacyPanel");
    return !opened.empty() || Application::IsQuitting() ||
           (privacy && privacy->ActiveInHierarchy());
  }

  // The reference is taken without a null check, so a scene holding a GrownUpGate must be open.
  GrownUpGate& TheGate() const { return *Get<GrownUpGate>("GrownUpGate"); }
  /// Whether the scene's item enabler holds the room (the loading screen has none to hold).
  bool RoomBlocked() const {
    return EnableDisableItems::instance && EnableDisableItems::instance->IsBlocked();
  }
  bool HasRoom() const { return EnableDisableItems::instance != nullptr; }
  std::string Typed() const { return TheGate().answerText->text; }
  // The sum as text, one character for each key to tap: "48 + 75" gives "123". Tests index its
  // first three characters, matching the three blanks of the answer line.
  std::string Answer() const {
    int a = 0, b = 0;
    std::sscanf(TheGate().questionText->text.c_str(), "%d + %d", &a, &b);
    return std::to_string(a + b);
  }

  // Press and release fall in separate frames. Unlike Tap, this needs no object at the point, so
  // it can touch the board or the dimmed area.
  void TapAt(Vec2 at) {
    Input::PointerDown(at);
    Frame();
    Input::PointerUp(at);
    Frame();
  }
  /// The board of the gate in screen pixels.
  Bounds Board() {
    // The layout is brought up to date first, because the corners below are computed from the
    // board's rectangle and transform.
    UiSystem::LayoutAll(world);
    SceneObject* board = Object("Board");
    const Bounds rect = board->GetComponent<RectTransform>()->Rect();
    return {board->transform.TransformPoint(rect.min), board->transform.TransformPoint(rect.max)};
  }
};

TEST_F(Gate, EachWayOutWaitsForTheRightAnswerThenRuns) {
  for (const Guarded& guarded : kGuarded) {
    SCOPED_TRACE(guarded.what);
    Reach(guarded);
    Tap(guarded.button);
    EXPECT_TRUE(TheGate().IsOpen());
    EXPECT_TRUE(Active("GatePopUp"));
    EXPECT_FALSE(SomethingRan());
    EXPECT_EQ(Time::TimeScale(), 0) << "the game waits behind the gate";
    // With no item enabler both sides are false, so the same line holds on the loading screen and
    // in the menu.
    EXPECT_EQ(RoomBlocked(), HasRoom());
    EXPECT_EQ(Typed(), "_ _ _");

    PassGrownUpGate();
    EXPECT_TRUE(SomethingRan());
    EXPECT_FALSE(TheGate().IsOpen());
    EXPECT_FALSE(Active("GatePopUp"));
    EXPECT_FALSE(RoomBlocked());
    EXPECT_EQ(Time::TimeScale(), 1) << "the game runs on, or the question behind let it go";
  }
}

TEST_F(Gate, TheCrossAndTapsBesideTheKeysLetNothingOut) {
  for (const Guarded& guarded : kGuarded) {
    for (const char* beside : {"cross", "board", "dim"}) {
      SCOPED_TRACE(std::string(guarded.what) + ", " + beside);
      // The scale is remembered and not assumed to be 1: the exit question has already paused the
      // game at 0, and closing the gate must return to that 0.
      const float before = Reach(guarded);
      Tap(guarded.button);
      ASSERT_TRUE(TheGate().IsOpen());
      const Bounds board = Board();
      if (beside == std::string("cross")) Tap("CrossButton");
      if (beside == std::string("board")) TapAt(board.Center().xy());
      // Halfway from the screen's origin to the board's minimum corner: a corner at (200, 100)
      // gives (100, 50), which lies outside the board.
      if (beside == std::string("dim")) TapAt({board.min.x / 2, board.min.y / 2});
      EXPECT_FALSE(TheGate().IsOpen());
      EXPECT_FALSE(Active("GatePopUp"));
      EXPECT_FALSE(SomethingRan());
      EXPECT_EQ(Time::TimeScale(), before) << "the game is back as it was";
      EXPECT_FALSE(RoomBlocked());
      EXPECT_TRUE(Active(guarded.button)) << "the question behind the gate is still there";
    }
  }
}

TEST_F(Gate, AWrongDigitAnywhereClosesTheGateAndTheNextTryStartsAfresh) {
  for (std::size_t wrongAt : {0u, 1u, 2u}) {
    SCOPED_TRACE(wrongAt);
    Reach(kGuarded[0]);
    Tap("YesButton");
    const std::string answer = Answer();
    for (std::size_t i = 0; i < wrongAt; ++i) Tap(std::string("Key") + answer[i]);
    // The next digit up, with 9 wrapping to 0, is never the right one. For the answer 123 and
    // wrongAt 1, the keys tapped are 1 and then 3.
    Tap(std::string("Key") + static_cast<char>('0' + (answer[wrongAt] - '0' + 1) % 10));
    EXPECT_FALSE(TheGate().IsOpen());
    EXPECT_FALSE(SomethingRan());

    // The text is copied while the gate is closed, before the next opening replaces the question.
    const std::string question = TheGate().questionText->text;
    Tap("YesButton");
    EXPECT_TRUE(TheGate().IsOpen());
    EXPECT_EQ(Typed(), "_ _ _");
    EXPECT_NE(TheGate().questionText->text, question) << "a new question at every opening";
  }
}

TEST_F(Gate, TheRightDigitsShowAsTheyAreTyped) {
  Reach(kGuarded[0]);
  Tap("YesButton");
  const std::string answer = Answer();
  Tap(std::string("Key") + answer[0]);
  // For the answer 123 this reads "1 _ _", and after the second key "1 2 _". The third key is not
  // tapped, as it would pass the gate.
  EXPECT_EQ(Typed(), (std::string{answer[0], ' ', '_', ' ', '_'}));
  Tap(std::string("Key") + answer[1]);
  EXPECT_EQ(Typed(), (std::string{answer[0], ' ', answer[1], ' ', '_'}));
  EXPECT_FALSE(SomethingRan());
}

TEST_F(Gate, ItSendsTheChildForAGrownUpAloudAndKeepsTheSumToItself) {
  AudioSystem audio{AudioSystem::Output::Null};
  world.AddSystem(&audio);
  Reach(kGuarded[3]);
  Tap("RateButton");
  const auto heard = SoundManager::instance->voiceSource->Sounding();
  // The audio system is a local, so it leaves the world before the ASSERT, which may return early
  // and destroy it.
  world.RemoveSystem(&audio);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].clip, "say_ask_a_grown_up");
  // No voice clip belongs to the question's text, so the sum cannot be read out to a child.
  EXPECT_FALSE(Instructions::ClipFor(TheGate().questionText->text).IsSet());
}

// A child who cannot read taps and holds anywhere on the gate, again and again.
TEST_F(Gate, RandomTapsAndHoldsNeverPassIt) {
  // Five ways with 300 gates of up to 12 touches make at most 18,000 touches. The generator's
  // fixed seed repeats the same sequence on a given standard library.
  constexpr int kGatesPerWay = 300, kTouchesPerGate = 12;
  std::mt19937 child(20240611);
  int digitsFound = 0;
  for (const Guarded& guarded : kGuarded) {
    SCOPED_TRACE(guarded.what);
    Reach(guarded);
    for (int gate = 0; gate < kGatesPerWay; ++gate) {
      Tap(guarded.button);
      ASSERT_TRUE(TheGate().IsOpen());
      const Bounds board = Board();
      // The touch area reaches 15% beyond the board on each side. It is 1.3 times as wide and as
      // high, so about 59% of the touches (1 / 1.69) land on the board.
      const Vec2 margin = board.Size().xy() * 0.15f;
      std::uniform_real_distribution<float> x(board.min.x - margin.x, board.max.x + margin.x);
      std::uniform_real_distribution<float> y(board.min.y - margin.y, board.max.y + margin.y);
      std::uniform_int_distribution<int> holdFrames(0, 40);
      std::normal_distribution<float> slip(0, 12);
      for (int touch = 0; touch < kTouchesPerGate && TheGate().IsOpen(); ++touch) {
        const Vec2 down{x(child), y(child)};
        Input::PointerDown(down);
        Frame();
        for (int held = holdFrames(child); held > 0; --held) Frame();
        // The finger lifts a little away from where it went down, so some releases can miss the
        // key that was pressed.
        Input::PointerUp(down + Vec2{slip(child), slip(child)});
        Frame();
        // This counts touches after which a right digit is showing, so one digit can count more
        // than once. It proves contact with the keys, not a score.
        if (TheGate().IsOpen() && Typed() != "_ _ _") ++digitsFound;
      }
      // A wrong digit or a tap beside the keys has often closed the gate already; otherwise the
      // cross does, so that the next round can open it from the same screen.
      if (TheGate().IsOpen()) Tap("CrossButton");
      ASSERT_FALSE(SomethingRan()) << "gate " << gate;
    }
  }
  EXPECT_GT(digitsFound, 0) << "the taps reach the keys";
}

}  // namespace
