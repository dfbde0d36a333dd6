/*
 * Plays touches frame by frame and compares the events that MainScript raises with an expected
 * list. A recorder is hooked to the three static events before each test and writes down every
 * call in order, so an extra event fails a test as much as a missing one. The location is built
 * first, as the background's measures come from it.
 */
#include "core/main_script.h"

#include <gmock/gmock.h>

#include "touch_fixture.h"

using namespace cb;

namespace {

class Recorder {
 public:
  std::vector<std::string> events;
  // The x is cut to a whole number, so a press at (100, 100) is kept as "begin 100".
  void Begin(Vec3 p) { events.push_back("begin " + std::to_string(static_cast<int>(p.x))); }
  void Moved() { events.push_back("moved"); }
  void Ended() { events.push_back("ended"); }
};

class MainScriptTest : public cb::testing::TouchFixture {
 protected:
  void SetUp() override {
    BuildLocation(30);
    MainScript::OnMouseDown.Add(&recorder, &Recorder::Begin);
    MainScript::OnMouseMoved.Add(&recorder, &Recorder::Moved);
    MainScript::OnMouseEnded.Add(&recorder, &Recorder::Ended);
  }
  // The events are static while the recorder goes with the test, so each Add needs its Remove.
  void TearDown() override {
    MainScript::OnMouseDown.Remove(&recorder, &Recorder::Begin);
    MainScript::OnMouseMoved.Remove(&recorder, &Recorder::Moved);
    MainScript::OnMouseEnded.Remove(&recorder, &Recorder::Ended);
    Input::SetPointerOverUiQuery(nullptr);
  }
  Recorder recorder;
};

TEST_F(MainScriptTest, MeasuresTheBackground) {
  EXPECT_FLOAT_EQ(MainScript::maxHeightFromCenter, 5);
  // Half of the 30 units given to BuildLocation.
  EXPECT_FLOAT_EQ(MainScript::maxWidthFromCenter, 15);
  EXPECT_EQ(MainScript::instance, world.Find("MainScript")->GetComponent<MainScript>());
}

TEST_F(MainScriptTest, FirstFingerOnlyAndStationaryRaisesNothing) {
  Down(Vec2{100, 100});
  Frame();  // held still: no moved event
  Input::FingerDown(1, {600, 300});
  Frame();
  Input::FingerMove(1, {650, 300});
  Frame();
  Input::FingerUp(1, {650, 300});
  Frame();
  Move(Vec2{120, 100});
  Up(Vec2{120, 100});
  EXPECT_THAT(recorder.events, ::testing::ElementsAre("begin 100", "moved", "ended"));
}

TEST_F(MainScriptTest, ATouchBeginningOnTheInterfaceStillMovesAndEnds) {
  // Only the strip left of x = 50 is interface: the press at 20 is held back, while the move and
  // release at 300 are outside it.
  Input::SetPointerOverUiQuery([](Vec2 p) { return p.x < 50; });
  Down(Vec2{20, 20});
  Move(Vec2{300, 20});
  Up(Vec2{300, 20});
  EXPECT_THAT(recorder.events, ::testing::ElementsAre("moved", "ended"));
}

}  // namespace
