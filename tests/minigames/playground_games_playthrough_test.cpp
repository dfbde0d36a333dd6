// The scripted plays of the playground's mini-games in tests/e2e, each run by the chalkboard
// program in the small playground of tests/fixtures/playground_games (beside the game's own
// scenes, prefabs and art) from a data folder seeded with what earlier plays stored; then the
// store is read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "../app/run_program.h"
#include "platform/storage/key_value_store.h"
#include "playground_room.h"

namespace cb::testing {
namespace {

namespace fs = std::filesystem;

struct Play {
  const char* name;
  const char* script;
  /// What the store holds before the run, and must hold after.
  std::map<std::string, int> before, after;
};

void PrintTo(const Play& p, std::ostream* out) { *out << p.name; }

class PlaygroundGamesPlaythrough : public ::testing::TestWithParam<Play> {};

TEST_P(PlaygroundGamesPlaythrough, PlaysToTheEndAndStoresWhatItShould) {
  const Play& p = GetParam();
  const fs::path folder =
      fs::path(::testing::TempDir()) / ("chalkboard_playground_" + std::string(p.name));
  const fs::path assets = folder / "assets";
  PlaygroundAssets(assets);
  fs::create_directories(folder / "data");
  fs::create_directories(folder / "shots");
  {
    KeyValueStore store(folder / "data" / "progress.store");
    for (const auto& [key, value] : p.before) store.SetInt(key, value);
    ASSERT_TRUE(store.Save());
  }
  const fs::path script = fs::path(CHALKBOARD_FIXTURE_DIR).parent_path() / "e2e" / p.script;
  auto [status, out] =
      RunProgram(assets.string(),
                 "--headless --seed 1 --fixed-dt 0.0166667 --network off --scene "
                 "PlaygroundGames --script '" +
                     script.string() + "' --data-dir '" + (folder / "data").string() +
                     "' --screenshots '" + (folder / "shots").string() + "'");
  ASSERT_EQ(status, 0) << out;
  KeyValueStore after(folder / "data" / "progress.store");
  for (const auto& [key, value] : p.after) EXPECT_EQ(after.GetInt(key), value) << key;
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Playground, PlaygroundGamesPlaythrough,
    ::testing::Values(
        Play{"RollercoasterFirstPlay",
             "coaster_first_play.script",
             {},
             {{"RollerCoasterObject", 1},
              {"GamesRollerCoasterTask", 1},
              {"RollerCoasterIndicator", 1}}},
        Play{"RollercoasterLaterPlay",
             "coaster_later_play.script",
             {{"RollerCoasterObject", 1}, {"GamesRollerCoasterTask", 1}},
             {{"RollerCoasterObject", 1}, {"GamesRollerCoasterTask", 1}}},
        Play{"GardenGrows",
             "garden_grows.script",
             {},
             {{"PlantingPopUp", 0}, {"GamesRollerCoasterTask", 0}, {"GamesSlideTask", 0}}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace cb::testing
