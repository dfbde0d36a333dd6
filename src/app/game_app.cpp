#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/content_check.h"
#include "app/game_monkey_watch.h"
#include "app/game_registry.h"
#include "core/instructions.h"
#include "flow/closing_saver.h"
#include "flow/scene_catalogue.h"
#include "platform/ads/desktop_ad_backend.h"
#include "platform/animation/animation_library.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_system.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/loading/scene_loader.h"
#include "platform/monkey/lock_timer.h"
#include "platform/monkey/monkey.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/pointer_dispatch.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "platform/script/script_runner.h"
#include "platform/serializer/atomic_file.h"
#include "platform/services/application.h"
#include "platform/services/network_reachability.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/data_folder_lock.h"
#include "platform/storage/key_value_store.h"
#include "platform/storage/store_writer.h"
#include "platform/storage/unsaved_progress.h"
#include "platform/time/frame_pacer.h"
#include "platform/time/frame_stats.h"
#include "platform/time/time.h"
#include "platform/ui/ui_system.h"
#include "platform/window/app_lifecycle.h"
#include "platform/window/display.h"

namespace cb {

namespace {
/// The scene opened at launch.
constexpr std::string_view kLaunchScene = SceneCatalogue::kMainMenu;
constexpr const char* kTitle = "Chalkboard";

using Clock = std::chrono::steady_clock;

/// Adds the frame that began at `start` to the timing record, when there is one.
void RecordFrame(FrameStats* stats, const World& world, Clock::time_point start) {
  if (!stats) return;
  const World::TickCost& cost = world.LastTickCost();
  stats->Record(world.ActiveSceneName(), cost.whole - cost.draw, cost.draw,
                std::chrono::duration<double>(Clock::now() - start).count());
}

std::string SoundDir() {
  if (const char* dir = std::getenv("CHALKBOARD_SOUNDS"); dir && *dir) return dir;
  return CHALKBOARD_SOUND_DIR;
}

bool AssetExists(const std::string& kind, const std::string& name) {
  if (kind == SpriteRef::kKind) return SpriteExists(name);
  if (kind == AudioClipRef::kKind) return ClipExists(name);
  if (kind == AnimationRef::kKind) return AnimationExists(name);
  return false;
}

/// Points the asset libraries at the content and registers every component type.
void PrepareContent(const std::string& assetDir) {
  RegisterEngineTypes();
  RegisterGameTypes();
  SpriteLibrary::SetAssetDir(assetDir);
  AudioClipLibrary::SetFolders({SoundDir(), std::filesystem::path(assetDir) / "sounds"});
  AnimationLibrary::SetFolder(std::filesystem::path(assetDir) / "animations");
  Instructions::SetAssetDir(assetDir);
}

/// The loader of the game's scenes, which scene numbers name as the scene catalogue does.
SceneLoader GameLoader(const std::string& assetDir) {
  SceneLoader loader(assetDir, AssetExists);
  loader.NumberScenes({SceneCatalogue::kNumbered.begin(), SceneCatalogue::kNumbered.end()});
  return loader;
}

/// Takes the data folder for this run: locked against a second copy of the game. False, having
/// said so, when another copy has the folder.
bool TakeDataFolder(std::optional<DataFolderLock>& lock) {
  const std::filesystem::path& folder = DataFolder::Path();
  if (folder.empty()) return true;
  lock.emplace(folder);
  if (lock->Status() != DataFolderLock::State::HeldElsewhere) return true;
  std::fprintf(stderr,
               "chalkboard: the game is already running on the data folder %s; not starting a "
               "second copy (it would overwrite the other's progress)\n",
               folder.c_str());
  return false;
}

/// Once the log is open, in the folder taken: clears what interrupted saves left (no other copy
/// can be writing there now). A folder that cannot be created or locked is reported and played
/// on: saving will tell whether it can be written.
void TidyDataFolder(const std::optional<DataFolderLock>& lock) {
  if (!lock) return;
  if (lock->Status() == DataFolderLock::State::Held) {
    RemoveStaleTemporaryFiles(DataFolder::Path());
    return;
  }
  Log("Data folder " + DataFolder::Path().string() + " can't be locked (" + lock->Problem() +
      "): a second copy of the game would not be kept off it");
}

/// How to play a monkey's replay: the top of the script.
std::string ReplayHeader(const Options& o) {
  char dt[32];
  std::snprintf(dt, sizeof dt, "%g", o.fixedDt);
  std::string line = "#   chalkboard --headless --script THIS --watch-locks --seed " +
                     std::to_string(o.seed) + " --fixed-dt " + dt;
  if (o.network) line += std::string(" --network ") + (*o.network ? "on" : "off");
  if (!o.scene.empty()) line += " --scene \"" + o.scene + "\"";
  return "# A monkey's run (seed " + std::to_string(o.seed) +
         "), played from an empty data "
         "folder. Replay it with\n" +
         line + "\n";
}

std::filesystem::path ReplayFile(const Options& o) {
  if (!o.replay.empty()) return o.replay;
  return std::filesystem::path(o.dataDir.empty() ? "." : o.dataDir) / "monkey-replay.script";
}

/// A close that would end the process, played inside it: the game is told it closes (the room
/// and the store are saved as on a real close), the scene is taken down as the end of a run
/// takes it down, and the game starts again in `scene`, as a launch with --scene starts it, from
/// what the scene saved and the store holds.
bool Relaunch(World& world, const std::string& scene, std::string* error) {
  AppLifecycle::Tell(AppLifecycle::Moment::Closing);
  Input::Reset();
  if (world.LoadSceneNow(scene)) return true;
  *error = "the scene '" + scene + "' couldn't be loaded";
  return false;
}

/// The monkey plays on the fixed step until its time is up, the child quits or it finds the
/// game stuck; the exit status says which. Where its frames went is printed either way.
int PlayMonkey(World& world, Display& display, const Options& options, FrameStats* stats) {
  GameMonkeyWatch watch;
  MonkeyRun run;
  run.seconds = options.monkey;
  run.seed = options.seed;
  run.replayFile = ReplayFile(options);
  run.replayHeader = ReplayHeader(options);
  run.leaveAndReturn = options.leaveAndReturn;
  run.relaunch = Relaunch;
  Monkey monkey(run, watch);
  MonkeyStatus status = MonkeyStatus::Running;
  while (status == MonkeyStatus::Running) {
    const Clock::time_point start = Clock::now();
    display.PollEvents();
    if (AppLifecycle::EndsRunNow()) break;
    monkey.BeforeFrame(world);
    world.Tick(options.fixedDt, options.drawEveryFrame);
    display.Present();
    RecordFrame(stats, world, start);
    status = monkey.AfterFrame(world);
  }
  std::printf("%s", monkey.Report().c_str());
  if (status == MonkeyStatus::Failed) {
    std::fprintf(stderr, "%s\n", monkey.Failure().c_str());
    return 1;
  }
  std::printf("monkey: seed %llu played %.1f s of game time in %d bursts%s, ending in \"%s\"\n",
              options.seed, monkey.Played(), monkey.Bursts(),
              Application::IsQuitting() ? " until the child quit" : "",
              world.ActiveSceneName().c_str());
  return 0;
}

/// A script plays on the fixed step, also in a window, so that it plays the same way. The
/// monkey's checks and its closing of the game are there for its replays; with --watch-locks a
/// lock held too long fails the script, as it failed the monkey that wrote it.
int PlayScript(World& world, Display& display, ScriptRunner& script, const Options& options,
               bool headless, FrameStats* stats) {
  GameMonkeyWatch watch;
  script.gameCheck = [&watch](World& w, const std::string& name) {
    return MonkeyCheck(w, watch, name);
  };
  script.relaunch = Relaunch;
  LockTimer locks(MonkeyRun{}.allowance);
  for (long f = 0; options.frames == 0 || f < options.frames; ++f) {
    const Clock::time_point start = Clock::now();
    display.PollEvents();
    if (AppLifecycle::EndsRunNow()) break;
    script.BeforeFrame(world);
    world.Tick(options.fixedDt, !headless || script.WantsDrawnFrame() || options.drawEveryFrame);
    display.Present();
    RecordFrame(stats, world, start);
    watch.Observe(world);
    if (options.watchLocks) {
      locks.Watch(world, watch, Time::UnscaledDeltaTime());
      if (std::string stuck = locks.Stuck(); !stuck.empty()) {
        std::fprintf(stderr, "%s: %s stayed held with no finger down\n", options.script.c_str(),
                     stuck.c_str());
        return 1;
      }
    }
    if (script.AfterFrame(world) != ScriptStatus::Running) break;
  }
  if (script.Status() != ScriptStatus::Failed) return 0;
  std::fprintf(stderr, "%s\n", script.Failure().c_str());
  return 1;
}
/// The scenes there are, one per line, for a message.
std::string SceneList(const SceneLoader& loader) {
  std::string list;
  for (const auto& name : loader.SceneNames()) list += "\n  " + name;
  return list;
}

/// The folder for a script's screenshots, made when it is missing; false, having said why,
/// when it cannot be.
bool MakeScreenshotFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!ec && std::filesystem::is_directory(folder, ec)) return true;
  std::fprintf(stderr, "chalkboard: the screenshot folder %s can't be made: %s\n", folder.c_str(),
               ec ? ec.message().c_str() : "it is not a folder");
  return false;
}

}  // namespace

std::string AssetDir() {
  if (const char* dir = std::getenv("CHALKBOARD_ASSETS"); dir && *dir) return dir;
  return CHALKBOARD_ASSET_DIR;
}

int CheckScenes(const std::string& assetDir) {
  PrepareContent(assetDir);
  const SceneLoader loader = GameLoader(assetDir);
  auto problems = ContentProblems(loader);
  for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
  // Warnings are told but do not fail the check: the game plays, only less well.
  if (problems.empty()) {
    const ContentReport report = ReportContent(loader);
    for (const auto& line : report.locations) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    for (const auto& w : report.warnings) std::fprintf(stderr, "%s\n", w.c_str());
  }
  return static_cast<int>(problems.size());
}

int RunGame(const Options& options) {
  const std::string assetDir = AssetDir();
  PrepareContent(assetDir);
  const SceneLoader loader = GameLoader(assetDir);
  // Broken content never starts. Only what the first scene needs is checked here, which is
  // quick; when that finds anything, the whole report of --check-scenes is given.
  const std::string firstScene = options.scene.empty() ? std::string(kLaunchScene) : options.scene;
  if (auto problems = LaunchProblems(loader, firstScene, kLaunchScene); !problems.empty()) {
    if (auto all = ContentProblems(loader); !all.empty()) problems = std::move(all);
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    std::fprintf(stderr, "chalkboard: %zu problems in the content under %s; not starting\n",
                 problems.size(), assetDir.c_str());
    return 1;
  }

  std::string error;
  std::optional<ScriptRunner> script;
  if (!options.script.empty()) {
    script = ScriptRunner::Load(options.script, &error);
    if (!script) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }

  // From here a signal closes the game the normal way: the room and the store are saved.
  AppLifecycle::CloseOnSignals();
  DataFolder::Set(options.dataDir);
  std::optional<DataFolderLock> lock;
  if (!TakeDataFolder(lock)) return 1;
  // The diagnostic lines go to the data folder's log, not over the terminal of every run.
  std::optional<LogFile> logFile;
  if (!DataFolder::Path().empty()) {
    logFile.emplace((DataFolder::Path() / "chalkboard.log").string(), options.verbose, &error);
    if (!logFile->IsOpen()) std::fprintf(stderr, "chalkboard: %s\n", error.c_str());
  }
  TidyDataFolder(lock);
  if (!options.screenshots.empty() && !MakeScreenshotFolder(options.screenshots)) return 2;

  std::unique_ptr<Display> display;
  if (!options.headless) {
    display = Display::OpenWindow(options.width, options.height, kTitle, &error);
    if (!display) Log("No window (" + error + "): running headless");
  }
  const bool headless = !display;
  if (headless) display = Display::OpenHeadless(options.width, options.height, &error);
  if (!display) {
    std::fprintf(stderr, "chalkboard: %s\n", error.c_str());
    return 1;
  }

  // Also in a folder that could not be created: writing then fails, is reported, and the run
  // ends in failure instead of losing its progress without a word.
  KeyValueStore store(DataFolder::Chosen() / "progress.store");
  KeyValueStore::SetCurrent(&store);
  struct StoreInUse {
    ~StoreInUse() { KeyValueStore::SetCurrent(nullptr); }
  } storeInUse;
  Random::Seed(options.seed);
  Log("Random seed " + std::to_string(options.seed) + " (--seed repeats this run)");
  Input::Reset();
  NetworkReachability::Force(options.network);

  std::optional<FrameStats> frameStats;
  if (!options.frameStats.empty()) frameStats.emplace();
  FrameStats* stats = frameStats ? &*frameStats : nullptr;
  int status = 0;
  {
    World world;
    PhysicsWorld physics(world);
    PointerDispatch pointer(world, physics);
    UiSystem ui;
    AnimationSystem animation;
    AudioSystem audio(headless ? AudioSystem::Output::Null : AudioSystem::Output::Device);
    StoreWriter storeWriter;
    DesktopAdBackend ads;
    ClosingSaver closingSaver;
    for (EngineSystem* s : std::initializer_list<EngineSystem*>{&ui, &animation, &audio,
                                                                display.get(), &ads, &storeWriter})
      world.AddSystem(s);
    world.sceneBuilder = [&loader](World& w, const std::string& name) {
      return loader.LoadScene(w, name);
    };
    const bool started = world.LoadSceneNow(firstScene);
    // Later, a scene that can't be built leads back to the main menu rather than leaving the
    // child on a finished loading screen.
    world.fallbackScene = kLaunchScene;
    if (!started) {
      std::fprintf(stderr, "chalkboard: the scene '%s' couldn't be loaded; the scenes are:%s\n",
                   firstScene.c_str(), SceneList(loader).c_str());
      status = 1;
    } else if (options.monkey > 0) {
      status = PlayMonkey(world, *display, options, stats);
    } else if (script) {
      // Without a folder for them, a script's screenshots are skipped.
      script->screenshotFolder = options.screenshots;
      if (!options.screenshots.empty())
        script->takeScreenshot = [&display](const std::filesystem::path& file, std::string* why) {
          return display->SaveScreenshot(file.string(), why);
        };
      status = PlayScript(world, *display, *script, options, headless, stats);
    } else if (headless) {
      // A fixed step; only the last frame is drawn unless asked (drawing costs, logic doesn't).
      const long frames = options.frames > 0 ? options.frames : 300;
      for (long f = 0; f < frames; ++f) {
        const Clock::time_point start = Clock::now();
        display->PollEvents();
        if (AppLifecycle::EndsRunNow()) break;
        bool last = f + 1 == frames;
        world.Tick(options.fixedDt, options.drawEveryFrame || last);
        RecordFrame(stats, world, start);
      }
    } else {
      // Frames are kept to the display's pace (see FramePacer); --frames still counts them.
      FramePacer pacer(display->RefreshRate());
      auto previous = Clock::now();
      for (long f = 0; options.frames == 0 || f < options.frames; ++f) {
        const Clock::time_point start = Clock::now();
        display->PollEvents();
        if (AppLifecycle::EndsRunNow()) break;
        float dt = std::chrono::duration<float>(start - previous).count();
        previous = start;
        world.Tick(dt, !display->IsMinimized());
        display->Present();
        RecordFrame(stats, world, start);
        pacer.EndFrame(Clock::now());
      }
    }
    if (!options.screenshot.empty() && !display->SaveScreenshot(options.screenshot, &error)) {
      std::fprintf(stderr, "chalkboard: %s\n", error.c_str());
      status = 1;
    }
  }
  if (frameStats && !frameStats->Write(options.frameStats, &error)) {
    std::fprintf(stderr, "chalkboard: %s\n", error.c_str());
    status = 1;
  }
  if (std::string reason; !store.Save(&reason)) {
    std::fprintf(stderr, "chalkboard: progress not saved: %s\n", reason.c_str());
    status = 1;
  }
  for (const std::string& lost : UnsavedProgress::Reports()) {
    std::fprintf(stderr, "chalkboard: a room's progress not saved: %s\n", lost.c_str());
    status = 1;
  }
  return status;
}

}  // namespace cb
