#include <cstdio>
#include <iostream>

#include "app/command_line.h"
#include "app/dump_save.h"
#include "app/game_app.h"
#include "flow/scene_catalogue.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = cb::ParseCommandLine(args, &error);
  if (!options) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(cb::UsageText().c_str(), stdout);
    return 0;
  }
  if (options->listScenes) {
    for (std::string_view scene : cb::SceneCatalogue::kAll)
      std::printf("%.*s\n", static_cast<int>(scene.size()), scene.data());
    return 0;
  }
  if (!options->dumpSave.empty()) return cb::DumpSave(options->dumpSave, std::cout);
  if (options->checkScenes) {
    int problems = cb::CheckScenes(cb::AssetDir());
    if (problems == 0) std::puts("All scenes and prefabs are fine.");
    return problems == 0 ? 0 : 1;
  }
  return cb::RunGame(*options);
}
