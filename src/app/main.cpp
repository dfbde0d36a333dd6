#include <cstdio>
#include <iostream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/command_line.h"
#include "app/dump_save.h"
#include "app/game_app.h"
#include "flow/scene_catalogue.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Pictures of a quarter megabyte and more get pages of their own, handed back when they are
  // freed: the drawn copies come and go by the hundred, and glibc would otherwise raise this
  // limit as they are freed and keep their memory in a heap it cannot shrink.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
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
