// The monkey plays every scene of the catalogue for a few minutes of game time under whatever
// build runs the tests (the sanitizer build in CI): a crash, a sanitizer report or a soft-lock
// in any scene fails. A run the child ends by quitting is followed by the next seed. In the
// locations it also leaves and comes back, and the room it comes back to must hold up; it
// spends most of its frames inside them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "flow/scene_catalogue.h"

namespace fs = std::filesystem;

namespace {

constexpr double kSecondsPerScene = 180;
constexpr int kMaxRuns = 8;
/// The share of a location's frames the monkey spends inside it, at least.
constexpr double kLeastShareInside = 60;

struct Outcome {
  int status = -1;
  std::string output;
  double played = 0;
  /// Percent of the frames in the scene the run started in; how often it came back.
  double shareInside = 0;
  int returns = 0;
};

bool IsLocation(std::string_view scene) {
  return scene == cb::SceneCatalogue::kClassroom || scene == cb::SceneCatalogue::kLockerRoom ||
         scene == cb::SceneCatalogue::kLaboratory || scene == cb::SceneCatalogue::kPlayground;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

/// Runs the program on a fresh data folder with `args`.
Outcome Chalkboard(const fs::path& folder, const std::string& args) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::string command = Quote(CHALKBOARD_BINARY) +
                        " --headless --fixed-dt 0.0166667 --network off"
                        " --data-dir " +
                        Quote(folder.string()) + " " + args + " > " +
                        Quote((folder / "output.txt").string()) + " 2>&1";
  int raw = std::system(command.c_str());
  Outcome run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.output = Read(folder / "output.txt");
  std::smatch m;
  if (std::regex_search(run.output, m, std::regex("played ([0-9.]+) s")))
    run.played = std::stod(m[1]);
  if (std::regex_search(run.output, m, std::regex("came back ([0-9]+) times")))
    run.returns = std::stoi(m[1]);
  return run;
}

/// The share of frames the run's report gives `scene`, in percent.
double ShareOf(const std::string& output, const std::string& scene) {
  std::smatch m;
  std::regex line("\\n  " + std::regex_replace(scene, std::regex("[.]"), "\\.") + ": ([0-9.]+) %");
  return std::regex_search(output, m, line) ? std::stod(m[1]) : 0;
}

fs::path Folder(const std::string& name) {
  return fs::path(::testing::TempDir()) / ("chalkboard_monkey_" + name);
}

class MonkeyInEveryScene : public ::testing::TestWithParam<std::string_view> {};

TEST_P(MonkeyInEveryScene, PlaysMinutesWithoutACrashOrASoftLock) {
  const std::string scene(GetParam());
  std::string name = scene;
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  const bool location = IsLocation(scene);
  double played = 0;
  int returns = 0;
  for (int seed = 1; seed <= kMaxRuns && played < kSecondsPerScene; ++seed) {
    Outcome run = Chalkboard(Folder(name), "--monkey " + std::to_string(kSecondsPerScene - played) +
                                               (location ? " --leave-and-return" : "") +
                                               " --seed " + std::to_string(seed) + " --scene " +
                                               Quote(scene));
    ASSERT_EQ(run.status, 0) << run.output << Read(Folder(name) / "monkey-replay.script");
    ASSERT_GT(run.played, 0) << run.output;
    if (location) {
      EXPECT_GE(ShareOf(run.output, scene), kLeastShareInside) << run.output;
    }
    played += run.played;
    returns += run.returns;
  }
  EXPECT_GE(played, kSecondsPerScene / 2) << "the child kept quitting early";
  if (location) {
    EXPECT_GT(returns, 0) << "the monkey never left and came back";
  }
  fs::remove_all(Folder(name));
}

INSTANTIATE_TEST_SUITE_P(Scenes, MonkeyInEveryScene, ::testing::ValuesIn(cb::SceneCatalogue::kAll),
                         [](const auto& test) {
                           std::string n(test.param);
                           for (char& c : n)
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return n;
                         });

TEST(MonkeyReplay, ItsScriptPlaysTheSameGame) {
  Outcome monkey =
      Chalkboard(Folder("replayed_by_monkey"), "--monkey 60 --seed 3 --scene '3. Classroom Scene'");
  ASSERT_EQ(monkey.status, 0) << monkey.output;
  fs::path replay = Folder("replay.script");
  fs::copy_file(Folder("replayed_by_monkey") / "monkey-replay.script", replay,
                fs::copy_options::overwrite_existing);
  Outcome script = Chalkboard(Folder("replayed_by_script"),
                              "--watch-locks --seed 3 --scene "
                              "'3. Classroom Scene' --script " +
                                  Quote(replay.string()));
  ASSERT_EQ(script.status, 0) << script.output;
  for (const auto& entry : fs::directory_iterator(Folder("replayed_by_monkey"))) {
    std::string file = entry.path().filename().string();
    // What differs is how each run was driven: its output, the replay and the log of it.
    if (file == "output.txt" || file == "monkey-replay.script" || file == "chalkboard.log")
      continue;
    EXPECT_EQ(Read(entry.path()), Read(Folder("replayed_by_script") / file)) << file;
  }
  EXPECT_TRUE(fs::exists(Folder("replayed_by_monkey") / "progress.store"));
}

}  // namespace
