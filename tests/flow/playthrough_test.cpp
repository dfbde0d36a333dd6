// The scripted playthroughs of tests/e2e, each played by the chalkboard program from a fresh
// data folder (seeded with what earlier visits would have stored), then the folder is read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/key_value_store.h"

using namespace cb;

namespace {

namespace fs = std::filesystem;

struct Playthrough {
  const char* script;
  bool network;
  /// What the store holds before the run.
  std::map<std::string, int> seed;
  /// What it must hold after.
  std::map<std::string, int> expected;
  /// Scenes whose save file must exist after the run.
  std::vector<std::string> saved;
  /// Lines the run must log, and must not.
  std::vector<std::string> logged, notLogged;
  /// A second script played after the first, on the same data folder by a fresh launch.
  const char* thenScript = nullptr;
};

void PrintTo(const Playthrough& p, std::ostream* out) {
  *out << p.script << (p.network ? " with network" : " without network");
}

/// A fresh data folder holding `p`'s seed.
void Seed(const Playthrough& p, const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder / "shots");
  KeyValueStore store(folder / "progress.store");
  for (const auto& [key, value] : p.seed) store.SetInt(key, value);
  EXPECT_TRUE(store.Save());
}

/// The output of a run of `scriptName` on `folder`; `status` is the program's exit status.
std::string Play(const Playthrough& p, const char* scriptName, const fs::path& folder,
                 int* status) {
  const fs::path script = fs::path(CHALKBOARD_FIXTURE_DIR).parent_path() / "e2e" / scriptName;
  const fs::path output = folder / "output.txt";
  std::string command = std::string("'") + CHALKBOARD_BINARY +
                        "' --headless --verbose --seed 1 --fixed-dt 0.0166667" + " --network " +
                        (p.network ? "on" : "off") + " --script '" + script.string() +
                        "' --data-dir '" + folder.string() + "' --screenshots '" +
                        (folder / "shots").string() + "' > '" + output.string() + "' 2>&1";
  int raw = std::system(command.c_str());
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(output);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class Playthroughs : public ::testing::TestWithParam<Playthrough> {};

TEST_P(Playthroughs, PlaysToTheEndAndLeavesTheRightProgress) {
  const Playthrough& p = GetParam();
  // One folder per run: ctest plays the runs side by side.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string run = std::string(test->test_suite_name()) + "_" + test->name();
  std::replace(run.begin(), run.end(), '/', '_');
  const fs::path folder = fs::path(::testing::TempDir()) / ("chalkboard_" + run);
  int status = -1;
  Seed(p, folder);
  std::string output = Play(p, p.script, folder, &status);
  ASSERT_EQ(status, 0) << output;
  if (p.thenScript) {
    output += Play(p, p.thenScript, folder, &status);
    ASSERT_EQ(status, 0) << output;
  }
  KeyValueStore after(folder / "progress.store");
  for (const auto& [key, value] : p.expected) EXPECT_EQ(after.GetInt(key), value) << key;
  for (const auto& scene : p.saved) EXPECT_TRUE(fs::exists(folder / (scene + ".dat"))) << scene;
  for (const auto& line : p.logged) EXPECT_NE(output.find(line), std::string::npos) << line;
  for (const auto& line : p.notLogged) EXPECT_EQ(output.find(line), std::string::npos) << line;
  fs::remove_all(folder);
}

const std::map<std::string, int> kAnswered = {{"ConsentSet", 0}};

INSTANTIATE_TEST_SUITE_P(
    Flow, Playthroughs,
    ::testing::Values(
        Playthrough{
            "flow_first_day.script",
            false,
            {},
            {{"ConsentSet", 0}, {"CurrentLevel", 0}, {"LevelPlayed", 0}, {"3. Classroom Scene", 1}},
            {"3. Classroom Scene"},
            {"State is Saving"},
            {"Advert request", "Advert shown", "Opened"}},
        Playthrough{
            "flow_back_to_selection.script",
            false,
            {{"ConsentSet", 0}, {"CurrentLevel", 0}, {"LevelPlayed", 0}, {"LevelComplete", 1}},
            {{"CurrentLevel", 1}, {"LevelComplete", 0}},
            {},
            {},
            {}},
        Playthrough{
            "flow_back_to_selection.script",
            false,
            {{"ConsentSet", 0}, {"CurrentLevel", 1}, {"LevelPlayed", 0}, {"LevelComplete", 1}},
            {{"CurrentLevel", 1}, {"LevelComplete", 0}},
            {},
            {},
            {}},
        Playthrough{
            "flow_back_to_selection.script",
            false,
            {{"ConsentSet", 0}, {"CurrentLevel", 3}, {"LevelPlayed", 3}, {"LevelComplete", 1}},
            {{"CurrentLevel", 3}, {"LevelComplete", 0}},
            {},
            {},
            {}},
        Playthrough{
            "flow_exit.script", false, kAnswered, {}, {}, {"Exit Button Pressed", "Quitting"}, {}},
        Playthrough{"flow_adverts.script",
                    true,
                    {{"ConsentSet", 1}},
                    {{"ConsentSet", 0}, {"IsWeRated", 0}},
                    {},
                    {"keywords game, non-personalised (npa=1)"},
                    {"personalised\n"}}));

/// `base` with the keys of `more` set as `more` has them.
std::map<std::string, int> Merged(std::map<std::string, int> base,
                                  const std::map<std::string, int>& more) {
  for (const auto& [key, value] : more) base[key] = value;
  return base;
}

// The classroom played through from a fresh installation, and visited again once complete.
const std::map<std::string, int> kClassroomDone = {
    {"ConsentSet", 0},         {"CurrentLevel", 1},
    {"LevelPlayed", 0},        {"ShowOnce", 1},
    {"PuzzleTask", 1},         {"AlphabetTask", 1},
    {"PaintingTask", 1},       {"PuzzleIndicator", 1},
    {"AlphabetIndicator", 1},  {"PaintingIndicator", 1},
    {"PuzzleObject", 1},       {"AlphabetObject", 1},
    {"PaintObject", 1},        {"CleaningComplete", 1},
    {"3. Classroom Scene", 1}, {"3. Classroom Scene Activity Complete", 1}};

INSTANTIATE_TEST_SUITE_P(
    Classroom, Playthroughs,
    ::testing::Values(Playthrough{"classroom_first_morning.script",
                                  false,
                                  {},
                                  kClassroomDone,
                                  {"3. Classroom Scene"},
                                  {"Level Complete", "State is Saving"},
                                  {}},
                      Playthrough{"classroom_return.script",
                                  false,
                                  kClassroomDone,
                                  kClassroomDone,
                                  {},
                                  {},
                                  {"Level Complete", "was written while the room was blocked"}},
                      // A pupil dressed, seated and given a thing; a fresh launch finds it so.
                      Playthrough{"classroom_dress_sit_hold.script",
                                  false,
                                  kClassroomDone,
                                  {{"RaviDress", 4}, {"3. Classroom Scene", 1}},
                                  {"3. Classroom Scene"},
                                  {"State is Saving"},
                                  {"was on its way somewhere"},
                                  "classroom_dressed_return.script"},
                      // The photo camera, the radio, the gift box, the lunch basket and the
                      // coat stand, and the room they leave after a fresh launch.
                      Playthrough{"classroom_props.script",
                                  false,
                                  kClassroomDone,
                                  Merged(kClassroomDone, {{"AvaDress", 3}}),
                                  {"3. Classroom Scene"},
                                  {"State is Saving"},
                                  {"Level Complete", "is not used"},
                                  "classroom_props_return.script"}));

// The locker room from a classroom just finished: cleaned over two visits, a locker decorated,
// every school thing put away, and entered again by a later launch.
const std::map<std::string, int> kLockerRoomDone = {{"CurrentLevel", 2},
                                                    {"LevelComplete", 0},
                                                    {"LockerCleaningTask", 1},
                                                    {"LockerDecorationTask", 1},
                                                    {"PutAwayTask", 1},
                                                    {"LockerDecoration", 1},
                                                    {"Locker4", 1},
                                                    {"Locker4paintNumber", 0},
                                                    {"uniformIsInLocker", 1},
                                                    {"object (4)IsInLocker", 1},
                                                    {"4. LockerRoom Scene", 1},
                                                    {"4. LockerRoom Scene Activity Complete", 1}};

INSTANTIATE_TEST_SUITE_P(LockerRoom, Playthroughs,
                         ::testing::Values(Playthrough{"locker_room_first_visit.script",
                                                       false,
                                                       kClassroomDone,
                                                       kLockerRoomDone,
                                                       {"4. LockerRoom Scene"},
                                                       {"Level Complete", "State is Saving"},
                                                       {"was written while the room was blocked"},
                                                       "locker_room_return.script"},
                                           // The window closed in the middle of the room's
                                           // play: what was done there comes back.
                                           Playthrough{"locker_room_closed.script",
                                                       false,
                                                       kClassroomDone,
                                                       {{"4. LockerRoom Scene", 1},
                                                        {"LockerCleaningTask", 0}},
                                                       {"4. LockerRoom Scene"},
                                                       {"The app is closing", "State is Saving"},
                                                       {},
                                                       "locker_room_after_close.script"},
                                           // The lockers wiped on one visit, the rest of the
                                           // room on the next, then a locker chosen to decorate.
                                           Playthrough{
                                               "locker_room_stains_first.script",
                                               false,
                                               kClassroomDone,
                                               {{"LockerCleaningTask", 1},
                                                {"Locker1Indicator", 1},
                                                {"Locker2Indicator", 1},
                                                {"Locker3Indicator", 1},
                                                {"Locker4Indicator", 1},
                                                {"Locker5Indicator", 1},
                                                {"4. LockerRoom Scene", 1}},
                                               {"4. LockerRoom Scene"},
                                               {"State is Saving"},
                                               {"was written while the room was blocked"}},
                                           // Left by the Back key while things are on their
                                           // way: each comes back settled.
                                           Playthrough{"locker_room_leave_mid_flight.script",
                                                       false,
                                                       kClassroomDone,
                                                       {{"LockerCleaningTask", 0}},
                                                       {"4. LockerRoom Scene"},
                                                       {"State is Saving"},
                                                       {"was on its way somewhere"}},
                                           Playthrough{"locker_room_release_then_checklist.script",
                                                       false,
                                                       kClassroomDone,
                                                       {{"LockerCleaningTask", 0}},
                                                       {},
                                                       {},
                                                       {}},
                                           // Dressed from the clothes rail, a toy from the
                                           // lost-property box in hand, the lamp, switch and
                                           // radio on; all of it back after a fresh launch.
                                           Playthrough{"locker_room_dress_up.script",
                                                       false,
                                                       kClassroomDone,
                                                       {{"LockerCleaningTask", 0},
                                                        {"LockerRoomSwitch", 1},
                                                        {"4. LockerRoom Scene", 1}},
                                                       {"4. LockerRoom Scene"},
                                                       {"State is Saving"},
                                                       {"was written while the room was blocked"},
                                                       "locker_room_dress_up_return.script"}));

// The playground opened once the first three locations are complete and played to its end: the
// slide, the skimmer, the sandbox (twice), the rollercoaster and the garden, then the next button;
// a later launch rides and grows again without ticking anything.
const std::map<std::string, int> kThreeLocationsDone = {
    {"ConsentSet", 0},
    {"CurrentLevel", 3},
    {"LevelPlayed", 2},
    {"ShowOnce", 1},
    {"3. Classroom Scene", 1},
    {"4. LockerRoom Scene", 1},
    {"5. Laboratory Scene", 1},
    {"3. Classroom Scene Activity Complete", 1},
    {"4. LockerRoom Scene Activity Complete", 1},
    {"5. Laboratory Scene Activity Complete", 1}};

INSTANTIATE_TEST_SUITE_P(Playground, Playthroughs,
                         ::testing::Values(Playthrough{
                             "playground_first_visit.script",
                             false,
                             kThreeLocationsDone,
                             {{"SlideTask", 1},
                              {"SlideIndicator", 1},
                              {"SlideArea", 1},
                              {"PoolSkimmer", 1},
                              {"SandTask", 1},
                              {"SandIndicator", 1},
                              {"WordBar", 1},
                              {"RollerCoasterTask", 1},
                              {"RollerCoasterIndicator", 1},
                              {"RollerCoasterObject", 1},
                              {"PlantingPopUp", 0},
                              {"StickerSheet", 1},
                              {"CurrentLevel", 3},
                              {"LevelPlayed", 3},
                              {"LevelComplete", 0},
                              {"3. Classroom Scene Activity Complete", 1},
                              {"4. LockerRoom Scene Activity Complete", 1},
                              {"5. Laboratory Scene Activity Complete", 1},
                              {"6. Playground Scene Activity Complete", 1}},
                             {"6. Playground Scene"},
                             {"Level Complete", "State is Saving"},
                             {"was written while the room was blocked"},
                             "playground_return.script"},
                                           // Its last task done on a second visit: the
                                           // selection plays the finale and gives the sticker
                                           // sheet, which a later launch still shows, with no
                                           // finale.
                                           Playthrough{"finale_first_return.script",
                                                       false,
                                                       Merged(kThreeLocationsDone,
                                                              {{"SlideTask", 1},
                                                               {"SlideIndicator", 1},
                                                               {"SandTask", 1},
                                                               {"SandIndicator", 1}}),
                                                       {{"StickerSheet", 1},
                                                        {"LevelComplete", 0},
                                                        {"CurrentLevel", 3},
                                                        {"RollerCoasterTask", 1},
                                                        {"6. Playground Scene Activity Complete",
                                                         1}},
                                                       {"6. Playground Scene"},
                                                       {"Level Complete"},
                                                       {"was written while the room was blocked"},
                                                       "finale_later_launch.script"},
                                           // Left by the Back key during a ride, with trash in
                                           // the net and just after the net is emptied.
                                           Playthrough{"playground_leave_mid_flight.script",
                                                       false,
                                                       kThreeLocationsDone,
                                                       {{"SlideTask", 1}, {"PoolSkimmer", 1}},
                                                       {"6. Playground Scene"},
                                                       {"State is Saving"},
                                                       {"was on its way somewhere"}},
                                           // A photo pinned on the board, a toy from the gift
                                           // box, the balloon tied, the fountain on; what was
                                           // left is back after a fresh launch.
                                           Playthrough{"playground_photo.script",
                                                       false,
                                                       kThreeLocationsDone,
                                                       {{"6. Playground Scene", 1}},
                                                       {"6. Playground Scene"},
                                                       {"State is Saving"},
                                                       {"was written while the room was blocked"},
                                                       "playground_photo_return.script"},
                                           // The chair carried to the garden and sat on,
                                           // the hedge trimmed with the garden scissors, and
                                           // both as they were left after a fresh launch.
                                           Playthrough{"playground_chair_scissors.script",
                                                       false,
                                                       kThreeLocationsDone,
                                                       {{"6. Playground Scene", 1}},
                                                       {"6. Playground Scene"},
                                                       {"State is Saving"},
                                                       {"was written while the room was blocked"},
                                                       "playground_chair_scissors_return.script"}));

// The laboratory from a data folder in which the classroom and the locker room are complete:
// played through on a first visit, and visited again once complete with its burner and fan on.
const std::map<std::string, int> kBeforeLaboratory =
    Merged(Merged(kClassroomDone, kLockerRoomDone), {{"LevelPlayed", 1}});
const std::map<std::string, int> kLaboratoryDone =
    Merged(kBeforeLaboratory, {{"CurrentLevel", 3},
                               {"LevelPlayed", 2},
                               {"LevelComplete", 0},
                               {"VolcanoTask", 1},
                               {"SlimeTask", 1},
                               {"BalloonTask", 1},
                               {"VolcanoIndicator", 1},
                               {"SlimeIndicator", 1},
                               {"BalloonIndicator", 1},
                               {"VolcanoExperiment", 1},
                               {"SlimExperiment", 1},
                               {"BalloonExperiment", 1},
                               {"IsBurnerOn", 1},
                               {"Exhaust", 1},
                               {"5. Laboratory Scene", 1},
                               {"5. Laboratory Scene Activity Complete", 1}});

INSTANTIATE_TEST_SUITE_P(Laboratory, Playthroughs,
                         ::testing::Values(Playthrough{"laboratory_first_visit.script",
                                                       false,
                                                       kBeforeLaboratory,
                                                       kLaboratoryDone,
                                                       {"5. Laboratory Scene"},
                                                       {"Level Complete", "State is Saving"},
                                                       {}},
                                           Playthrough{"laboratory_return.script",
                                                       false,
                                                       kLaboratoryDone,
                                                       kLaboratoryDone,
                                                       {},
                                                       {},
                                                       {"Level Complete"}},
                                           // The lamp, the tap, the goldfish tank and the new
                                           // shelves, and the room after a fresh launch.
                                           Playthrough{"laboratory_props.script",
                                                       false,
                                                       kLaboratoryDone,
                                                       kLaboratoryDone,
                                                       {"5. Laboratory Scene"},
                                                       {"State is Saving"},
                                                       {"Level Complete", "is not used"},
                                                       "laboratory_props_return.script"},
                                           // The browser test's visit, so that it keeps
                                           // playing on the desktop as the scenes change.
                                           Playthrough{"web_visit.script",
                                                       false,
                                                       {},
                                                       {{"ShowOnce", 1}},
                                                       {"3. Classroom Scene"},
                                                       {"State is Saving"},
                                                       {"Level Complete"}}));

}  // namespace
