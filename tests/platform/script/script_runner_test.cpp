/*
 * Plays short scripts against a small world and checks what the game sees of them: touches and
 * keys, where points land, how long waits last, and the exact text of failures. Parsing comes
 * first and reports mistakes with file and line. A runner that parsed is then driven by Run, which
 * calls BeforeFrame, ticks the world and calls AfterFrame until the script finishes or fails.
 * Input, Screen, the current store and AppLifecycle are shared state, so tests put them back.
 */
#include "platform/script/script_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/storage/key_value_store.h"
#include "platform/window/app_lifecycle.h"
#include "support/finger.h"
#include "support/probe.h"

using namespace cb;
using cb::testing::kFrame;
using cb::testing::Probe;
using ::testing::ElementsAreArray;

namespace {

/// A renderer whose bounds are set by the test, away from its object's position.
class BoxRenderer : public Renderer {
 public:
  Bounds box;
  // Returns the box as it was set, so a test can tell the centre of the bounds from the object's
  // position.
  Bounds WorldBounds() const override { return box; }
  CB_REFLECT(BoxRenderer) { Renderer::ReflectBase(r); }
};

/// What the game reads of the first touch and the Escape key in one Update.
std::string DescribeInput() {
  std::string s;
  // Indexed by the numeric value of the touch's phase, so the words must stay in the order of that
  // enum.
  const char* phases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  if (Input::TouchCount() > 0) {
    const Touch& t = Input::GetTouch(0);
    char text[80];
    // Coordinates are rounded to whole pixels: 66.67 is written as 67.
    std::snprintf(text, sizeof text, "%s %.0f %.0f", phases[static_cast<int>(t.phase)],
                  t.position.x, t.position.y);
    s = text;
  }
  // The press is asked for first, so its frame reads as down even if the key also counts as held
  // by then.
  if (Input::GetKeyDown(Key::Escape))
    s += "escape down";
  else if (Input::GetKey(Key::Escape))
    s += "escape held";
  // A dash stands for a frame without touch or Escape, which keeps empty frames countable in the
  // expected lists.
  return s.empty() ? "-" : s;
}

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    // The store is registered by pointer, and TearDown takes it back before the fixture's member
    // is destroyed.
    KeyValueStore::SetCurrent(&store);
    SceneObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    camera = cameraObject->AddComponent<Camera>();
  }
  void TearDown() override {
    KeyValueStore::SetCurrent(nullptr);
    // One test halves the screen and another makes it 1000 by 400. The next test must start from
    // the usual size again.
    Screen::SetSize(1280, 720);
    Input::Reset();
  }

  std::optional<ScriptRunner> Load(std::string_view text) {
    std::string error;
    // The name given here is the one that appears at the front of every failure text. A failed
    // parse does not stop the test at this point, so callers assert the result before they use it.
    auto runner = ScriptRunner::FromText(text, "play.txt", &error);
    EXPECT_TRUE(runner) << error;
    return runner;
  }

  /// Plays frames the way the app does until the script ends or `limit` frames have run.
  ScriptStatus Run(ScriptRunner& runner, float step = kFrame, int limit = 600) {
    // The counter is a member so that tests can read how many frames a run took. It is raised
    // before AfterFrame is asked, so the frame in which the script ends is counted too.
    for (frames = 0; frames < limit;) {
      Input::BeginFrame();
      runner.BeforeFrame(world);
      // The runner decides whether this frame is drawn, and it must be asked before the Tick. The
      // screenshot test relies on this.
      world.Tick(step, runner.WantsDrawnFrame());
      ++frames;
      if (ScriptStatus s = runner.AfterFrame(world); s != ScriptStatus::Running) return s;
    }
    // Reaching the limit is not a failure. The caller sees that the script is still running.
    return ScriptStatus::Running;
  }

  LogCapture quiet;
  // Declared before the world, so it is destroyed after it.
  KeyValueStore store;
  World world;
  Camera* camera = nullptr;
  int frames = 0;
};

struct InputCase {
  const char* script;
  std::vector<std::string> perFrame;  ///< What Update saw, frame by frame.
};

TEST_F(ScriptRunnerTest, GameSeesEachInputPhaseInItsOwnFrame) {
  // A half-size screen: script pixels are scaled to it.
  Screen::SetSize(640, 360);
  // Each list begins with a dash because the script's first command is not seen until the second
  // frame. In the drag the path is 200 screen pixels long, so each of the three moves covers 66.7:
  // to (67, 0), then round the corner to (100, 33), then to (100, 100).
  const InputCase cases[] = {
      {"tap 640 360", {"-", "Began 320 180", "Ended 320 180"}},
      {"press 100 100\nmove 200 100\nrelease 300 100",
       {"-", "Began 50 50", "Moved 100 50", "Ended 150 50"}},
      // 0.05 s is three frames of moves spread evenly along both legs of the path.
      {"drag 0 0 200 0 200 200 over 0.05",
       {"-", "Began 0 0", "Moved 67 0", "Moved 100 33", "Moved 100 100", "Ended 100 100"}},
      {"press 0 0\nwait 0.05\nrelease 0 0",
       {"-", "Began 0 0", "Stationary 0 0", "Stationary 0 0", "Stationary 0 0", "Ended 0 0"}},
      {"frames 2\ntap 0 0", {"-", "-", "-", "Began 0 0", "Ended 0 0"}},
      {"key escape", {"-", "escape down", "-"}},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.script);
    // A touch or position left by the previous script must not show in this one.
    Input::Reset();
    std::vector<std::string> seen;
    SceneObject* o = world.CreateObject("recorder");
    // The hook writes to a list that lives for one round of the loop, so the recorder is destroyed
    // and the world ticked before the round ends.
    o->AddComponent<Probe>()->onCall = [&](Probe&, const std::string& call) {
      if (call == "Update") seen.push_back(DescribeInput());
    };
    auto runner = Load(c.script);
    ASSERT_TRUE(runner);
    EXPECT_EQ(Run(*runner), ScriptStatus::Finished);
    EXPECT_THAT(seen, ElementsAreArray(c.perFrame));
    world.Destroy(o);
    world.Tick(kFrame);
  }
}

TEST_F(ScriptRunnerTest, CloseAsksTheAppToCloseAndHoldsTheScriptUntilItDoes) {
  AppLifecycle::Reset();
  auto runner = Load("frames 1\nclose");
  ASSERT_TRUE(runner);
  // The frames go on while nothing ends the run; the close was asked in the first of them.
  EXPECT_EQ(Run(*runner, kFrame, 5), ScriptStatus::Running);
  EXPECT_TRUE(AppLifecycle::EndsRunNow());
  // The request to close is shared state, and later tests would find it still set.
  AppLifecycle::Reset();
}

// A wait, the frame length it is played at, and the number of frames the whole run should take.
struct WaitCase {
  float step;
  const char* script;
  int frames;  ///< The first frame, then the script's.
};

TEST_F(ScriptRunnerTest, WaitsLastTheNearestWholeNumberOfFrames) {
  // 0.1 s at 0.03 s a frame is 3.33 frames, so 3. A wait of 0.001 s still takes one frame rather
  // than none, while a wait of zero takes none.
  const WaitCase cases[] = {
      {kFrame, "wait 1", 1 + 60},
      {0.0166666f, "wait 1", 1 + 60},  // sixty steps add up to a hair
                                       // under a second
      {0.03f, "wait 0.1", 1 + 3},
      {0.03f, "wait 0.001", 1 + 1},
      {kFrame, "wait 0\nframes 0", 1},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.script);
    auto runner = Load(c.script);
    ASSERT_TRUE(runner);
    EXPECT_EQ(Run(*runner, c.step), ScriptStatus::Finished);
    // The extra one in each expected count is the frame that runs before the script's first
    // command.
    EXPECT_EQ(frames, c.frames);
  }
}

struct PointCase {
  const char* point;
  Vec2 screen;
};

// Each point is pressed and then read back as the mouse position in screen pixels.
TEST_F(ScriptRunnerTest, PointsLandWhereTheLetterboxedCameraShowsThem) {
  // 1000x400 pixels showing 16:9: bars left and right, 40 pixels per unit, the camera's
  // centre (2, 1) at pixel (500, 200).
  Screen::SetSize(1000, 400);
  // At a height of 400 the picture is 711 pixels wide, which leaves a bar of about 144 on each
  // side.
  camera->forcedAspect = 16.0f / 9.0f;
  camera->Owner()->transform.SetPosition({2, 1, -10});
  SceneObject* shelf = world.CreateObject("Shelf");
  shelf->transform.SetPosition({-1, 0, 0});
  SceneObject* book = world.CreateObject("Book", &shelf->transform);
  // The bounds lie away from the book's own position, which is that of the shelf, (-1, 0), so a
  // press on the wrong one of the two shows.
  book->AddComponent<BoxRenderer>()->box = {{3, 2, 0}, {5, 4, 0}};
  // Measured from pixel (500, 200) at 40 pixels a unit: world (1.5, -2) is half a unit left and
  // three down, so (480, 80). The shelf at (-1, 0) is three left and one down, so (380, 160).
  const PointCase cases[] = {
      {"640 360", {500, 200}},
      {"world 1.5 -2", {480, 80}},
      {"object Shelf/Book", {580, 280}},  // the centre of its bounds, (4, 3)
      {"object Shelf", {380, 160}},       // no renderer: its position
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.point);
    Input::Reset();
    auto runner = Load(std::string("press ") + c.point);
    ASSERT_TRUE(runner);
    ASSERT_EQ(Run(*runner), ScriptStatus::Finished);
    EXPECT_NEAR(Input::MousePosition().x, c.screen.x, 0.01f);
    EXPECT_NEAR(Input::MousePosition().y, c.screen.y, 0.01f);
  }
  // The shelf exists but nothing called Pen is below it. The failure gives file, line, the whole
  // command and then the reason.
  auto runner = Load("tap object Shelf/Pen");
  ASSERT_TRUE(runner);
  EXPECT_EQ(Run(*runner), ScriptStatus::Failed);
  EXPECT_EQ(runner->Failure(), "play.txt:1: tap object Shelf/Pen: no object at \"Shelf/Pen\"");
}

// A condition as written after the word check, and the end of the failure text expected for it.
struct CheckCase {
  const char* condition;
  const char* found;  ///< nullptr when the check holds.
};

TEST_F(ScriptRunnerTest, ChecksHoldOrNameTheirLineAndWhatWasFound) {
  world.LoadSceneNow("3. Classroom Scene");
  store.SetInt("Stars", 2);
  SceneObject* canvas = world.CreateObject("Canvas");
  world.CreateObject("PlayButton", &canvas->transform);
  SceneObject* hidden = world.CreateObject("Hidden", &canvas->transform);
  world.CreateObject("Inner", &hidden->transform);
  // The object below it stays switched on itself, so the check on Inner shows that inactive also
  // counts parents.
  hidden->SetActive(false);
  // Two objects named Shelf: the path is found below the one that has a Book.
  world.CreateObject("Shelf");
  SceneObject* shelf = world.CreateObject("Shelf");
  shelf->transform.SetPosition({2, 1, 0});
  SceneObject* book = world.CreateObject("Book", &shelf->transform);
  // Half a unit from a shelf at (2, 1), so the book's world position is (2.5, 1).
  book->transform.SetLocalPosition({0.5f, 0, 0});
  auto* sprite = book->AddComponent<SpriteRenderer>();
  sprite->sprite.name = "emoji:📕";
  sprite->sortingLayerName = "Default_Layer";
  sprite->sortingOrder = 7;
  // An inactive template and its active copy share a name: the path names the copy.
  world.CreateObject("Puzzle")->SetActive(false);
  world.CreateObject("Puzzle");
  // Positions have some slack: an error of 0.03 passes and one of 0.1 does not, unless the check
  // gives its own tolerance, such as 0.2. A key missing from the store counts as 0, and an empty
  // name as the parent means that the object has none.
  const CheckCase cases[] = {
      {"active Puzzle", nullptr},
      {"store Stars == 2", nullptr},
      {"store Stars < 3", nullptr},
      {"store Absent == 0", nullptr},
      {"store Stars >= 3", "found 2"},
      {"store Stars != 2", "found 2"},
      {"scene \"3. Classroom Scene\"", nullptr},
      {"scene Menu", "the active scene is \"3. Classroom Scene\""},
      {"active Canvas/PlayButton", nullptr},
      {"inactive Canvas/Hidden/Inner", nullptr},
      {"active Canvas/Hidden", "it is inactive"},
      {"inactive Canvas", "it is active"},
      {"active Canvas/Nope", "no object at \"Canvas/Nope\""},
      {"exists Canvas/Hidden", nullptr},
      {"missing Canvas/Nope", nullptr},
      {"missing Shelf/Book", "it exists"},
      {"position Shelf/Book 2.5 1", nullptr},
      {"position Shelf/Book 2.53 0.98", nullptr},
      {"position Shelf/Book 2.6 1", "found (2.500, 1.000)"},
      {"position Shelf/Book 2.6 1 0.2", nullptr},
      {"parent Shelf/Book Shelf", nullptr},
      {"parent Shelf \"\"", nullptr},
      {"parent Shelf/Book Desk", "its parent is \"Shelf\""},
      {"parent Canvas Desk", "it has no parent"},
      {"sprite Shelf/Book emoji:📕", nullptr},
      {"sprite Shelf/Book emoji:📗", "found \"emoji:📕\""},
      {"sprite Shelf x", "it has no sprite renderer"},
      {"sorting Shelf/Book Default_Layer 7", nullptr},
      {"sorting Shelf/Book Drag_Layer 7", "found \"Default_Layer\" 7"},
      {"sorting Canvas Default 0", "it has no renderer"},
      {"log \"Saving Path Name\"", nullptr},
      {"log \"State is Saving\"", "no log line contains it"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.condition);
    std::string command = std::string("check ") + c.condition;
    auto runner = Load("# a comment, then a blank line\n\n" + command + "\nframes 5\n");
    ASSERT_TRUE(runner);
    // Logged once the runner exists and before its first frame, so that the log checks have a line
    // to search.
    Log("Saving Path Name = /tmp/classroom.dat");
    if (!c.found) {
      EXPECT_EQ(Run(*runner), ScriptStatus::Finished) << runner->Failure();
      continue;
    }
    // The run stops at the failing check, after the first frame.
    EXPECT_EQ(Run(*runner), ScriptStatus::Failed);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(runner->Failure(), "play.txt:3: " + command + ": " + c.found);
  }
}

TEST_F(ScriptRunnerTest, WaitUntilPassesWhenTheConditionTurnsTrueAndFailsAtItsTimeout) {
  SceneObject* o = world.CreateObject("setter");
  // The twentieth Update makes the condition true. The counter runs on through all three scripts,
  // but it equals 20 just once.
  o->AddComponent<Probe>()->onCall = [&](Probe& p, const std::string& call) {
    if (call == "Update" && ++p.counter == 20) store.SetInt("Ready", 1);
  };
  auto ready = Load("wait until store Ready == 1 timeout 1\ncheck store Ready == 1");
  ASSERT_TRUE(ready);
  EXPECT_EQ(Run(*ready), ScriptStatus::Finished) << ready->Failure();
  // The wait notices the change in the same frame as the Update that made it, and the check after
  // it needs no further frame.
  EXPECT_EQ(frames, 20);
  // Already true: no frame of its own.
  auto already = Load("wait until store Ready == 1\ncheck store Ready == 1");
  ASSERT_TRUE(already);
  EXPECT_EQ(Run(*already), ScriptStatus::Finished);
  EXPECT_EQ(frames, 1);

  // The word check is allowed after until and means the same as leaving it out.
  auto never = Load("wait until check store Never == 1 timeout 0.5\ncheck store Never == 0");
  ASSERT_TRUE(never);
  EXPECT_EQ(Run(*never), ScriptStatus::Failed);
  // The timeout of 0.5 s is 30 frames, and the first frame of the run comes on top.
  EXPECT_EQ(frames, 1 + 30);
  EXPECT_EQ(never->Failure(),
            "play.txt:1: wait until check store Never == 1 timeout 0.5: still not true after "
            "0.5 s: found 0");
}

TEST_F(ScriptRunnerTest, GameChecksAndLaunchesGoToTheGameAndFailWithoutIt) {
  // A script may use game checks without any hook being set. Parsing accepts it, and the run fails
  // when the check is reached.
  auto unhooked = Load("check game room");
  ASSERT_TRUE(unhooked);
  EXPECT_EQ(Run(*unhooked), ScriptStatus::Failed);
  EXPECT_EQ(unhooked->Failure(), "play.txt:1: check game room: this run has no game checks");
  auto noLaunch = Load("launch \"A Scene\"");
  ASSERT_TRUE(noLaunch);
  EXPECT_EQ(Run(*noLaunch), ScriptStatus::Failed);
  EXPECT_THAT(noLaunch->Failure(), ::testing::HasSubstr("can't close and start the game"));

  // The game's answers: "room" holds once the game was started again in "Room".
  std::vector<std::string> asked, launched;
  auto hook = [&](ScriptRunner& r) {
    // An empty result means that the check holds, and a text says why it does not.
    r.gameCheck = [&](World&, const std::string& name) -> std::optional<std::string> {
      asked.push_back(name);
      if (name == "room" && !launched.empty()) return std::nullopt;
      return "not yet";
    };
    // The result says whether the game could be started again. On failure the reason goes into the
    // text, which the runner appends to its own message.
    r.relaunch = [&](World&, const std::string& scene, std::string* why) {
      launched.push_back(scene);
      if (scene == "Nowhere") *why = "no scene Nowhere";
      return scene != "Nowhere";
    };
  };
  auto played = Load("frames 2\nlaunch Room\nwait until game room timeout 1\ncheck game room");
  ASSERT_TRUE(played);
  hook(*played);
  EXPECT_EQ(Run(*played), ScriptStatus::Finished) << played->Failure();
  // One first frame and the two of the script's first line.
  EXPECT_EQ(frames, 3) << "a launch and checks that hold take no frame of their own";
  EXPECT_THAT(launched, ElementsAreArray({"Room"}));
  // Asked once by the wait, which passes straight away, and once by the check.
  EXPECT_THAT(asked, ElementsAreArray({"room", "room"}));

  auto early = Load("check game room");
  ASSERT_TRUE(early);
  // With the launch forgotten, the hook answers that the room is not ready, and its text must
  // reach the failure unchanged.
  launched.clear();
  hook(*early);
  EXPECT_EQ(Run(*early), ScriptStatus::Failed);
  EXPECT_EQ(early->Failure(), "play.txt:1: check game room: not yet");
  auto nowhere = Load("launch Nowhere\nframes 5");
  ASSERT_TRUE(nowhere);
  hook(*nowhere);
  EXPECT_EQ(Run(*nowhere), ScriptStatus::Failed);
  EXPECT_EQ(nowhere->Failure(), "play.txt:1: launch Nowhere: no scene Nowhere");
}

/// Counts the frames the world draws.
class DrawCounter : public EngineSystem {
 public:
  // Called for frames that are really drawn, not for each Tick, so the count shows which frames
  // the runner asked for.
  void Draw() override { ++drawn; }
  int drawn = 0;
};

TEST_F(ScriptRunnerTest, ScreenshotIsTakenAfterTheOneFrameDrawnForIt) {
  DrawCounter counter;
  world.AddSystem(&counter);
  std::vector<std::string> taken;
  // Frames before and after the screenshot show that none of them is drawn without need.
  auto runner = Load("frames 3\nscreenshot menu\nframes 3");
  ASSERT_TRUE(runner);
  runner->screenshotFolder = "shots";
  // The drawn count is stored along with the path, so the text proves that the frame was already
  // drawn when the picture was taken.
  runner->takeScreenshot = [&](const std::filesystem::path& file, std::string*) {
    taken.push_back(file.string() + " after " + std::to_string(counter.drawn) + " drawn");
    return true;
  };
  EXPECT_EQ(Run(*runner), ScriptStatus::Finished);
  EXPECT_THAT(taken, ElementsAreArray({"shots/menu.png after 1 drawn"}));
  EXPECT_EQ(counter.drawn, 1);

  auto failing = Load("screenshot menu\nframes 3");
  ASSERT_TRUE(failing);
  failing->screenshotFolder = "shots";
  // The reason given here ends up at the end of the failure, after the path of the picture.
  failing->takeScreenshot = [](const std::filesystem::path&, std::string* error) {
    *error = "disk full";
    return false;
  };
  EXPECT_EQ(Run(*failing), ScriptStatus::Failed);
  EXPECT_EQ(failing->Failure(),
            "play.txt:1: screenshot menu: couldn't save shots/menu.png: disk full");
  // The counter is local to this test while the world belongs to the fixture and lives longer, so
  // it is taken out before it goes.
  world.RemoveSystem(&counter);
}

struct ParseCase {
  const char* script;
  const char* error;
};

TEST(ScriptParsing, MistakesNameTheirLine) {
  const ParseCase cases[] = {
      {"tapp 1 2", "play.txt:1: unknown command 'tapp'"},
      {"wait 1\n# comment\n\ntap 1 abc", "play.txt:4: tap: 'abc' is not a number (y)"},
      {"scene \"3. Classroom", "play.txt:1: missing closing quote"},
      {"check parent \"Book\"Shelf", "play.txt:1: a closing quote must be followed by a blank"},
      {"wait -1", "play.txt:1: wait: seconds can't be negative"},
      {"frames 2 3", "play.txt:1: frames: unexpected '3'"},
      {"frames 1.5", "play.txt:1: frames: '1.5' is not a whole number (frame count)"},
      {"drag 0 0 10 10", "play.txt:1: drag: missing 'over SECONDS' after the points"},
      {"drag 0 0 over 1", "play.txt:1: drag: needs at least two points"},
      {"tap object", "play.txt:1: tap: missing object path"},
      {"tap world 1", "play.txt:1: tap: missing y"},
      {"key space", "play.txt:1: key: unknown key 'space' (escape, back, f11)"},
      {"screenshot ../menu", "play.txt:1: screenshot: '../menu' is not a file name"},
      {"check store Stars = 2",
       "play.txt:1: check: unknown comparison '=' (use ==, !=, <, <=, >, >=)"},
      {"check store Stars == two", "play.txt:1: check: 'two' is not a whole number (value)"},
      {"check colour Book red",
       "play.txt:1: check: unknown check 'colour' (store, scene, active, inactive, exists, "
       "missing, position, parent, sprite, sorting, log, game)"},
      {"wait until store Ready == 1 timeout", "play.txt:1: wait: missing timeout seconds"},
      {"wait until active Canvas soon", "play.txt:1: wait: unexpected 'soon'"},
      {"close\nwait 1", "play.txt:2: nothing runs after 'close' (the run ends there)"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.script);
    std::string error;
    // On a mistake there is no runner at all, and the text says what was wrong.
    EXPECT_FALSE(ScriptRunner::FromText(c.script, "play.txt", &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(ScriptParsing, ReadsFilesAndNamesThoseThatCannotBeRead) {
  std::string error;
  const std::filesystem::path folder = ::testing::TempDir();
  std::filesystem::path missing = folder / "no-such-script.txt";
  EXPECT_FALSE(ScriptRunner::Load(missing, &error));
  EXPECT_EQ(error, missing.string() + ": no such file");

  std::filesystem::path file = folder / "tour.txt";
  std::ofstream(file) << "tap 10 10   # the play button\r\ncheck scene \"1. Main Menu\r\n";
  EXPECT_FALSE(ScriptRunner::Load(file, &error));
  EXPECT_EQ(error, file.string() + ":2: missing closing quote");
  // The folder is shared by test runs, so the file is not left behind.
  std::filesystem::remove(file);
}

}  // namespace
