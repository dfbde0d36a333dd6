// `chalkboard --check-scenes` on a small but whole game: the seven scenes of the scene catalogue
// in tests/fixtures/check_scenes with the game's own prefabs and art. Each case breaks the
// content in one way that would dead-end or crash the game and names the line the checker must
// print for it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "run_program.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

/// A copy of the fixture's scenes (or of `scenes`) beside links to the game's prefabs, art and
/// animations.
class Content {
 public:
  // The name becomes part of the folder's path, as in chalkboard_check_Fine, so tests that may run
  // at the same time need different names.
  explicit Content(const std::string& name,
                   const fs::path& scenes = fs::path(CHALKBOARD_FIXTURE_DIR) / "check_scenes" /
                                            "scenes")
      : root(fs::path(::testing::TempDir()) / ("chalkboard_check_" + name)) {
    // A run that was cut short may have left its folder behind, and the copy and the links below
    // need a fresh place.
    fs::remove_all(root);
    fs::create_directories(root);
    // Without the recursive option this creates the target folder and copies the files directly
    // inside it, but no subfolders.
    fs::copy(scenes, Scenes());
    // These are links to the real assets, so a test must not write through them; only the scenes
    // are copies that may be changed.
    for (const char* folder : {"prefabs", "sprites", "animations", "sounds"})
      fs::create_directory_symlink(fs::path(CHALKBOARD_ASSET_DIR) / folder, root / folder);
  }
  // remove_all deletes a symbolic link itself and does not follow it, so the game's own folders
  // survive.
  ~Content() { fs::remove_all(root); }

  fs::path Scenes() const { return root / "scenes"; }
  fs::path Scene(const std::string& scene) const { return Scenes() / (scene + ".json"); }
  /// Replaces the one place `from` is written in `scene` with `to`.
  void Replace(const std::string& scene, const std::string& from, const std::string& to) const {
    // The whole text is read before the same file is opened for writing, which empties it.
    std::ifstream in(Scene(scene));
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const auto at = s.find(from);
    // A failed ASSERT leaves only this function. The calling test goes on with the scene
    // unchanged, but is already marked as failed.
    ASSERT_NE(at, std::string::npos) << from << " is not in " << scene;
    // A text found twice would make it unclear which place was broken, so callers include enough
    // context, such as the field's name, to match once.
    ASSERT_EQ(s.find(from, at + 1), std::string::npos) << from << " is twice in " << scene;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the checker is started.
    std::ofstream(Scene(scene)) << s.replace(at, from.size(), to);
  }

  const fs::path root;
};

/// `depth` objects, each the only child of the one before.
std::string ObjectChain(int depth) {
  // All openings come first and then all closings, so a depth of 2 gives one object whose list
  // holds a second with an empty list. Each step adds two levels of JSON, an object and a list:
  // 30000 steps make 60000 levels, plus two for the outer object and its list.
  std::string chain;
  for (int i = 0; i < depth; ++i) chain += R"({"name": "a", "children": [)";
  for (int i = 0; i < depth; ++i) chain += "]}";
  return R"({"objects": [)" + chain + "]}";
}

const std::string kSelection = "2. Selection Scene";
const std::string kClassroom = "3. Classroom Scene";
const std::string kLockerRoom = "4. LockerRoom Scene";

struct CheckCase {
  const char* name;
  // Receives the finished copy and changes files on disk; the Content object itself stays const.
  std::function<void(const Content&)> breakIt;
  /// A line the checker prints (file: object path: field: what is wrong).
  const char* message;
};

// GoogleTest finds this function by the type of its argument and prints the case's name in place
// of the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class BrokenContent : public ::testing::TestWithParam<CheckCase> {};

// Compares the whole output, so an additional warning or a changed order fails too. The other
// tests look for single lines and would not notice that. Status 0 beside two warnings shows that a
// warning is no failure.
TEST(CheckScenes, FindsTheFixtureFineAndTellsWhatEachLocationHoldsToPlayWith) {
  Content content("Fine");
  auto [status, out] = cb::testing::RunProgram(content.root.string(), "--check-scenes");
  EXPECT_EQ(status, 0) << out;
  // The fixture's locations are bare rooms: fine, but thin.
  EXPECT_EQ(out,
            "3. Classroom Scene: 0 things to drag, 0 characters\n"
            "4. LockerRoom Scene: 0 things to drag, 0 characters\n"
            "warning: 3. Classroom Scene: only 0 things to drag; a location needs at least 20\n"
            "warning: 4. LockerRoom Scene: only 0 things to drag; a location needs at least 20\n"
            "All scenes and prefabs are fine.\n");
}

/// `things` draggable things and `dirt` stains that the room's saver keeps, and a character
/// that stands in the room: JSON objects to put into a scene's list of objects.
std::string PlayThings(int things, int dirt) {
  // Builds two texts side by side: the objects themselves and the quoted ids for the saver's list.
  // The result ends with a comma, so it has to be inserted before another object of the scene's
  // list.
  std::string objects, kept;
  auto add = [&](const std::string& id, const std::string& tag) {
    objects += R"({ "id": ")" + id + R"(", "tag": ")" + tag +
               R"(", "layer": "InteractableObject", "components": [
        { "type": "BoxCollider", "size": [1, 1] }, { "type": "Interactable" } ] },)";
    // The comma goes before every id but the first: toy0 and toy1 give "toy0", "toy1".
    kept += (kept.empty() ? "\"" : ", \"") + id + "\"";
  };
  for (int i = 0; i < things; ++i) add("toy" + std::to_string(i), "Untagged");
  // A stain has the same collider and Interactable as a toy and differs only in its tag, so a
  // count that ignored the tag would include it.
  for (int i = 0; i < dirt; ++i) add("stain" + std::to_string(i), "stain");
  objects += R"({ "id": "kid", "tag": "Character", "components": [
      { "type": "BoxCollider", "size": [1, 2] }, { "type": "CharacterManager" } ] },)";
  // This starts with a comma, so at least one thing or stain must have been added before it, or
  // the list would not be valid JSON.
  kept += R"(, "kid")";
  return objects + R"({ "id": "saver", "components": [ { "type": "StateSaverAndLoader",
      "arrayOfObjectStateToSave": [)" + kept + "] } ] },";
}

TEST(CheckScenes, CountsTheThingsALocationKeepsAndWarnsUnderTwentyWithoutFailing) {
  struct Case {
    int things, dirt;
    const char* counted;
    bool warned;
  };
  // The two cases lie on either side of the limit of 20. The four stains in the first would bring
  // 19 up to 23 and silence the warning if they were counted as things to drag.
  for (Case c : {Case{19, 4, "3. Classroom Scene: 19 things to drag, 1 characters", true},
                 Case{20, 0, "3. Classroom Scene: 20 things to drag, 1 characters", false}}) {
    SCOPED_TRACE(c.counted);
    // The count in the name gives each case its own folder, Count19 and Count20.
    Content content("Count" + std::to_string(c.things));
    // The pop-up's line serves as an anchor: it is written back unchanged, with the new objects
    // placed right after it in the same list.
    content.Replace(kClassroom, R"({ "id": "playPopUp", "name": "PlayPopUp", "active": false },)",
                    R"({ "id": "playPopUp", "name": "PlayPopUp", "active": false },)" +
                        PlayThings(c.things, c.dirt));
    auto [status, out] = cb::testing::RunProgram(content.root.string(), "--check-scenes");
    EXPECT_EQ(status, 0) << out;
    EXPECT_THAT(out, HasSubstr(c.counted));
    // The scene's name is part of the searched text because the bare locker room is warned about
    // in both cases.
    EXPECT_EQ(out.find("warning: 3. Classroom Scene: only") != std::string::npos, c.warned) << out;
  }
}

// The same content is checked twice, first with a scene that nothing leads to and then with a
// button leading there, so the warnings must come from the missing way in and not from the scene
// itself.
TEST(CheckScenes, WarnsOfWhatOnlyAScreenNoButtonLeadsToUsesUntilAButtonLeadsThere) {
  Content content("Unreached");
  // The added scene is complete and has its own way out, so it brings warnings but no error, and
  // the status stays 0.
  std::ofstream(content.Scene("Attic")) << R"({ "objects": [
    { "id": "clock", "prefab": "WallClock" },
    { "id": "rail", "components": [ { "type": "SeatArrangmentHandler" } ] },
    { "id": "home", "components": [
        { "type": "GoToNextSceneDirect", "nextSceneName": "1. Main Menu Scene" } ] } ] })";
  auto [status, out] = cb::testing::RunProgram(content.root.string(), "--check-scenes");
  EXPECT_EQ(status, 0) << out;
  EXPECT_THAT(out, HasSubstr("warning: the prefab 'WallClock' is used only by 'Attic', which no "
                             "button of the game leads to: a child never meets it"));
  EXPECT_THAT(out, HasSubstr("warning: the component 'SeatArrangmentHandler' is used only by "
                             "'Attic'"));
  // The selection scene uses this component as well, and that scene can be reached.
  EXPECT_THAT(out, ::testing::Not(HasSubstr("'GoToNextSceneDirect' is used only")))
      << "what a reached scene uses too is met";

  // A button of the selection screen leads there: the attic is reached, and so is its content.
  content.Replace(kSelection, R"("nextSceneName": "1. Main Menu Scene")",
                  R"("nextSceneName": "Attic")");
  auto [reached, reachedOut] = cb::testing::RunProgram(content.root.string(), "--check-scenes");
  EXPECT_EQ(reached, 0) << reachedOut;
  // The text is kept general so that neither the prefab nor the component may still be reported.
  EXPECT_THAT(reachedOut, ::testing::Not(HasSubstr("is used only by")));
}

TEST(CheckScenes, WarnsOfATouchAreaTooSmallForAFingerWithoutFailing) {
  Content content("SmallTarget");
  // Both sides of the bead, 0.3 and 0.5, are under the 0.8 that the warning asks for. The message
  // prints them with two decimals.
  content.Replace(kClassroom, R"({ "id": "playPopUp", "name": "PlayPopUp", "active": false },)",
                  R"({ "id": "playPopUp", "name": "PlayPopUp", "active": false },
  { "id": "bead", "name": "Bead", "layer": "InteractableObject", "components": [
      { "type": "BoxCollider", "size": [0.3, 0.5] }, { "type": "Interactable" } ] },)");
  auto [status, out] = cb::testing::RunProgram(content.root.string(), "--check-scenes");
  EXPECT_EQ(status, 0) << out;
  EXPECT_THAT(out, HasSubstr("warning: 3. Classroom Scene: Bead can be touched on only 0.30 x "
                             "0.50 world units; a small finger needs 0.8"));
}

// Runs once for each entry of the table below. Only the expected line is looked for, so a break
// may cause further messages, but the closing line that all is fine must not appear.
TEST_P(BrokenContent, IsReportedWithFileObjectAndFieldAndAFailingStatus) {
  Content content(GetParam().name);
  // The copy must exist before it is broken, and the checker runs in a separate process that sees
  // only the files on disk.
  GetParam().breakIt(content);
  auto [status, out] = cb::testing::RunProgram(content.root.string(), "--check-scenes");
  EXPECT_EQ(status, 1) << out;
  EXPECT_THAT(out, HasSubstr(GetParam().message));
  EXPECT_THAT(out, ::testing::Not(HasSubstr("are fine")));
}

// The last argument makes each case's name the end of its test's name, so names must be unique and
// hold only letters, digits and underscores. The same name also goes into the case's folder.
INSTANTIATE_TEST_SUITE_P(
    CheckScenes, BrokenContent,
    ::testing::Values(
        CheckCase{"BackKeyToNowhere",
                  [](const Content& c) {
                    // The back key and the home button of this scene both lead to the main menu;
                    // naming the field in the searched text picks out one of them, as Replace
                    // demands a single match.
                    c.Replace(kSelection, R"("goToSceneName": "1. Main Menu Scene")",
                              R"("goToSceneName": "Nowhere")");
                  },
                  "2. Selection Scene.json: BackButton: BackButtonScript.goToSceneName: names the "
                  "scene 'Nowhere', which does not exist"},
        CheckCase{"DirectJumpToNowhere",
                  [](const Content& c) {
                    c.Replace(kSelection, R"("nextSceneName": "1. Main Menu Scene")",
                              R"("nextSceneName": "Nowhere")");
                  },
                  "2. Selection Scene.json: HomeButton: GoToNextSceneDirect.nextSceneName: names "
                  "the scene 'Nowhere', which does not exist"},
        CheckCase{"BackKeyToAnOverlongName",
                  [](const Content& c) {
                    // The expected text stops after the first few letters, so the test does not
                    // depend on how much of the 5000-letter name is printed.
                    c.Replace(kSelection, R"("goToSceneName": "1. Main Menu Scene")",
                              R"("goToSceneName": ")" + std::string(5000, 'x') + "\"");
                  },
                  "BackButtonScript.goToSceneName: no scene can be named 'xxxxx"},
        CheckCase{"LoadingSceneDeleted",
                  [](const Content& c) { fs::remove(c.Scene("LoadingScene")); },
                  "scenes/LoadingScene.json: missing: the game opens this scene (the loading "
                  "screen between scenes)"},
        CheckCase{"LocationSceneDeleted",
                  [](const Content& c) { fs::remove(c.Scene("5. Laboratory Scene")); },
                  "scenes/5. Laboratory Scene.json: missing: the game opens this scene (scene "
                  "number 4)"},
        CheckCase{"LevelOpensSceneNumber99",
                  [](const Content& c) { c.Replace(kSelection, "[2, 3, 4, 5]", "[2, 3, 4, 99]"); },
                  "2. Selection Scene.json: Selection: SelectionScript.levelSceneNumber[3]: scene "
                  "number 99 is not one of 0 to 5"},
        CheckCase{"LevelOpensSceneNumberMinus1",
                  [](const Content& c) { c.Replace(kSelection, "[2, 3, 4, 5]", "[-1, 3, 4, 5]"); },
                  "SelectionScript.levelSceneNumber[0]: scene number -1 is not one of 0 to 5"},
        CheckCase{"LeavingButtonToSceneNumber99",
                  [](const Content& c) {
                    // The number here is a valid integer and well-formed JSON; it fails only
                    // because scene numbers run from 0 to 5.
                    c.Replace(kClassroom, R"("sceneNumber": 1)", R"("sceneNumber": 99)");
                  },
                  "3. Classroom Scene.json: NextButton: GoToNextSceneScript.sceneNumber: scene "
                  "number 99 is not one of 0 to 5"},
        CheckCase{"SettingButtonLeftNull",
                  [](const Content& c) {
                    // The field is present but null here, while the loading bar's case removes the
                    // field altogether; both must give the same "refers to nothing" message.
                    c.Replace(kSelection, R"("settingButton": "settings")",
                              R"("settingButton": null)");
                  },
                  "2. Selection Scene.json: Selection: SelectionScript.settingButton: required, "
                  "but refers to nothing"},
        CheckCase{
            "LoadingBarLeftOut",
            [](const Content& c) { c.Replace("LoadingScene", R"("LoadingBar": "bar",)", ""); },
            "LoadingScene.json: LoadingScene: LoadingScene.LoadingBar: required, but "
            "refers to nothing"},
        CheckCase{"MenuTitleLeftNull",
                  [](const Content& c) {
                    c.Replace("1. Main Menu Scene", R"("title": "title")", R"("title": null)");
                  },
                  "1. Main Menu Scene.json: MainMenu: MainMenuScript.title: required, but refers "
                  "to nothing"},
        CheckCase{"ChecklistRowLeftNull",
                  [](const Content& c) { c.Replace(kClassroom, R"("checkList/task1")", "null"); },
                  "3. Classroom Scene.json: ClassroomScript: ClassroomScript.checkListTask[1]: "
                  "required, but refers to nothing"},
        CheckCase{"ClickOnAMissingOperation",
                  [](const Content& c) {
                    // The operation is named as text in the scene, so no compiler can catch the
                    // misspelling. The object and its component still exist, and just the
                    // operation's name is wrong.
                    c.Replace("1. Main Menu Scene", R"("method": "OnClickPlayButton")",
                              R"("method": "OnClickPlayBtn")");
                  },
                  "1. Main Menu Scene.json: PlayButton: Button.onClick[0]: no MainMenuScript of "
                  "'MainMenu' has the operation 'OnClickPlayBtn'"},
        CheckCase{"TwoLocationsShareATaskKey",
                  [](const Content& c) {
                    // The task key is the name of the checklist row, so renaming the locker room's
                    // row makes it clash with the classroom's. The message is given for the later
                    // scene and names the earlier one.
                    c.Replace(kLockerRoom, R"("name": "UniformTask")", R"("name": "PuzzleTask")");
                  },
                  "4. LockerRoom Scene.json: CheckList/PuzzleTask: task 0 has the task key "
                  "'PuzzleTask' of task 0 of '3. Classroom Scene'"},
        CheckCase{"TwoLocationsKeepTheChecklistsNames",
                  [](const Content& c) {
                    // With both overrides removed, the rows fall back to the name Task0. The clash
                    // comes from two scenes that each left the name alone, not from a name written
                    // twice.
                    c.Replace(kClassroom, R"("task0": { "name": "PuzzleTask" }, )", "");
                    c.Replace(kLockerRoom, R"("task0": { "name": "UniformTask" }, )", "");
                  },
                  "4. LockerRoom Scene.json: CheckList/Task0: task 0 has the task key 'Task0' of "
                  "task 0 of '3. Classroom Scene'"},
        CheckCase{"TwoTasksOfALocationShareAKey",
                  [](const Content& c) {
                    // Here the clash lies within one scene: task 1 takes the name of task 0, and
                    // the message says "this location" where the cases above name another scene.
                    c.Replace(kClassroom, R"("name": "AlphabetTask")", R"("name": "PuzzleTask")");
                  },
                  "3. Classroom Scene.json: CheckList/PuzzleTask: task 1 has the task key "
                  "'PuzzleTask' of task 0 of this location"},
        CheckCase{"NoScenes",
                  [](const Content& c) {
                    // The folder itself stays and only its entries go, which has a message of its
                    // own; the next case removes the folder as well.
                    for (const auto& e : fs::directory_iterator(c.Scenes())) fs::remove(e.path());
                  },
                  "scenes: the folder holds no scenes"},
        CheckCase{"NoFolderOfScenes", [](const Content& c) { fs::remove_all(c.Scenes()); },
                  "scenes: the folder of scenes does not exist"},
        CheckCase{"NoContentFolder", [](const Content& c) { fs::remove_all(c.root); },
                  "the content folder does not exist"},
        CheckCase{"FolderNamedLikeAScene",
                  [](const Content& c) { fs::create_directory(c.Scene("Extra")); },
                  "scenes/Extra.json: can't be read: it is a folder, not a file"},
        CheckCase{"PipeNamedLikeAScene",
                  [](const Content& c) { ASSERT_EQ(::mkfifo(c.Scene("Extra").c_str(), 0600), 0); },
                  "scenes/Extra.json: can't be read: it is a FIFO, not a file"},
        CheckCase{"NumberBeyondEveryType",
                  [](const Content& c) {
                    // 1e400 is correct JSON grammar, but the largest double is about 1.8e308, so
                    // the parser itself refuses it and its message is passed on.
                    c.Replace("6. Playground Scene", R"("orthographicSize": 5)",
                              R"("orthographicSize": 1e400)");
                  },
                  "6. Playground Scene.json: invalid JSON: [json.exception.out_of_range.406] "
                  "number overflow parsing '1e400'"},
        CheckCase{"ObjectFartherThanThePhysicsHolds",
                  [](const Content& c) {
                    // 2e19 is an ordinary value for a float, so it is read without trouble; the
                    // object is refused for lying beyond the 10000 units. The collider and the
                    // Interactable make it an otherwise complete thing to touch.
                    c.Replace(kClassroom,
                              R"({ "id": "playPopUp", "name": "PlayPopUp", "active": false },)",
                              R"({ "id": "playPopUp", "name": "PlayPopUp", "active": false },
  { "id": "bead", "name": "Bead", "position": [2e19, 0, 0], "layer": "InteractableObject",
    "components": [ { "type": "BoxCollider", "size": [1, 1] }, { "type": "Interactable" } ] },)");
                  },
                  "3. Classroom Scene.json: Bead: lies at (2e+19, 0) in the world, beyond the "
                  "10000 units from the origin that the physics holds"},
        CheckCase{"ObjectsThirtyThousandDeep",
                  [](const Content& c) { std::ofstream(c.Scene("Extra")) << ObjectChain(30000); },
                  "scenes/Extra.json: lists and objects nest deeper than 200 levels"}),
    [](const auto& p) { return std::string(p.param.name); });

// Starting checks only the first scene and the main menu: a scene that is broken elsewhere is
// refused when it is opened, and the child is led back to the main menu.
TEST(StartUp, ChecksTheFirstSceneAndTheMenuAndABrokenSceneLeadsBackToTheMenu) {
  // Uses the game's own scenes in place of the bare fixture, since the first run plays through the
  // real screens.
  Content content("LaunchCheck", fs::path(CHALKBOARD_ASSET_DIR) / "scenes");
  // Any type name that no component has would do; the JSON stays valid, so the fault shows when
  // the component's type is looked up.
  content.Replace(kSelection, R"("type": "SelectionScript")", R"("type": "Flubber")");
  const fs::path script = content.root / "play.script";
  // The tap on PlayButton heads for the broken selection scene. The script waits for the log line
  // about opening the menu instead, for at most 10 seconds, and its last line names the scene the
  // run should have ended in.
  std::ofstream(script) << "tap object DeclineButton\n"
                           "wait 4.5\n"
                           "tap object PlayButton\n"
                           "wait until log \"Opening '1. Main Menu Scene' instead\" timeout 10\n"
                           "wait 1\n"
                           "scene \"1. Main Menu Scene\"\n";
  // The saved data lies inside the test's folder, so all three runs share it and it disappears
  // with the folder.
  const std::string data = " --data-dir " + (content.root / "data").string();
  const std::string broken = "2. Selection Scene.json: Selection: unknown component type 'Flubber'";
  auto run = [&](const std::string& args) {
    return cb::testing::RunProgram(content.root.string(),
                                   "--headless --network off" + data + " " + args);
  };

  // The break is outside what is checked at the start, so this run begins normally and must end
  // with status 0. The single quotes keep a path with spaces together as one argument.
  auto [played, playedOut] = run("--script '" + script.string() + "'");
  EXPECT_EQ(played, 0) << playedOut;
  // Now the broken scene is the first one, and the same break that the run above survived prevents
  // the start.
  auto [opened, openedOut] = run("--frames 1 --scene '" + kSelection + "'");
  EXPECT_EQ(opened, 1);
  EXPECT_THAT(openedOut, HasSubstr(broken));
  EXPECT_THAT(openedOut, HasSubstr("not starting"));

  // The menu, which every scene that fails leads back to, is checked whatever the first scene.
  content.Replace(kSelection, R"("type": "Flubber")", R"("type": "SelectionScript")");
  // The selection scene has been repaired just before, so the menu is the only broken scene in the
  // last run.
  content.Replace("1. Main Menu Scene", R"("type": "MainMenuScript")", R"("type": "Flubber")");
  // The classroom is intact, so the refusal can come only from the check of the menu.
  auto [other, otherOut] = run("--frames 1 --scene '" + kClassroom + "'");
  EXPECT_EQ(other, 1);
  EXPECT_THAT(otherOut, HasSubstr("1. Main Menu Scene.json: MainMenu: unknown component type"));
}

// The name is refused while the arguments are read, with status 2; a run refused for its content
// ends with status 1 in the tests above. No copy of the content is needed, so the game's own
// folder is used directly.
TEST(CheckScenes, AnOverlongSceneOnTheCommandLineIsRefusedWithUsageStatus) {
  auto [status, out] = cb::testing::RunProgram(
      CHALKBOARD_ASSET_DIR, "--headless --frames 1 --scene " + std::string(5000, 's'));
  EXPECT_EQ(status, 2);
  EXPECT_THAT(out, HasSubstr("--scene needs the name of a scene: a name has at most 200 "
                             "characters"));
}

}  // namespace
