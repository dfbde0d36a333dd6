// Writing and reading a location's save file: encoding to and decoding from memory, and the full
// save (atomic replace with a flush to disk) and load. After our figures, the interop peer
// (tests/serializer/peer, Mono's BinaryFormatter) times serializing and deserializing the same
// records, and the ratios are printed (from the fastest of our repetitions under
// --benchmark_repetitions, or our medians when only aggregates are reported). The peer is looked for at $CHALKBOARD_SAVE_PEER, else at
// tests/serializer/Chalkboard.exe in this build tree; without it (or without mono) only our
// figures are printed.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "core/my_level_data.h"

namespace {

// The count is also the seed, so a given size yields the same record in each benchmark and in the
// file handed to the peer. Taking remainders of mt19937, whose output the standard fixes, keeps
// the numbers alike across standard libraries too.
cb::MyLevelData Record(int objects) {
  std::mt19937 random(static_cast<unsigned>(objects));
  // The remainder lies in 0 to 20000, which maps evenly onto -scale to +scale: 0 gives -scale,
  // 10000 gives 0 and 20000 gives +scale.
  auto real = [&](float scale) { return (static_cast<float>(random() % 20001) - 10000.f) / 10000.f * scale; };
  static const char* const kLayers[] = {"Default_Layer", "Default", "Character_Layer"};
  // The smaller counts are rounded down: 50 objects give 5, 2 and 2.
  cb::MyLevelData d(objects, objects, objects / 10, objects / 20, objects / 25);
  for (int i = 0; i < objects; ++i) {
    d.arrayOfPositionsX[i] = real(12);
    d.arrayOfPositionsY[i] = real(5);
    d.arrayOfLocalScaleX[i] = 1 + real(0.2f);
    d.arrayOfBaseSortingOrder[i] = static_cast<int>(random() % 1000);
    d.arrayOfSortingLayerName[i] = kLayers[random() % 3];
    d.arrayOfIsAllowToDrag[i] = random() % 4 != 0;
    d.arrayOfActiveStatus[i] = random() % 8 != 0;
    // Each entry after the first is paired with a lower index, so following the links always ends
    // at entry 0 and can't loop. The test for 0 also keeps the remainder from dividing by zero.
    d.arrayOfStructure[i] = {i, i == 0 ? -1 : static_cast<int>(random() % i)};
  }
  d.CameraX = -3.11f;
  return d;
}

// The folder is made on the first call and shared by everything after it. mkdtemp writes the
// unique name over the six X's in place, which is why it gets the string's own buffer.
std::string Folder() {
  static std::string folder = [] {
    std::string f = (std::filesystem::temp_directory_path() / "chalkboard-bench-XXXXXX").string();
    if (!mkdtemp(f.data())) std::abort();
    return f;
  }();
  return folder;
}

void BM_Encode(benchmark::State& state) {
  const cb::MyLevelData d = Record(static_cast<int>(state.range(0)));
  // The buffer lives outside the loop, so its memory can be used again and the figure is less
  // about allocation.
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    cb::EncodeLevelData(d, bytes, nullptr);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_Decode(benchmark::State& state) {
  std::vector<std::uint8_t> bytes;
  // Encoded once before the loop, so that only decoding is timed.
  cb::EncodeLevelData(Record(static_cast<int>(state.range(0))), bytes, nullptr);
  for (auto _ : state) {
    auto d = cb::DecodeLevelData(bytes, nullptr);
    if (!d) state.SkipWithError("decoding failed");
    benchmark::DoNotOptimize(d);
  }
}

void BM_SaveFile(benchmark::State& state) {
  const cb::MyLevelData d = Record(static_cast<int>(state.range(0)));
  const std::string path = Folder() + "/save.dat";
  // The path stays the same, so from the second iteration on each save replaces an existing file,
  // as in play.
  for (auto _ : state)
    if (!cb::WriteLevelData(path, d, nullptr)) state.SkipWithError("saving failed");
}

void BM_LoadFile(benchmark::State& state) {
  const std::string path = Folder() + "/load.dat";
  cb::WriteLevelData(path, Record(static_cast<int>(state.range(0))), nullptr);
  for (auto _ : state) {
    auto d = cb::ReadLevelData(path, nullptr);
    if (!d) state.SkipWithError("loading failed");
    benchmark::DoNotOptimize(d);
  }
}

// Both the benchmarks and ComparePeer go through this list, so each row of the comparison has a
// benchmark of the same size to look up.
constexpr int kSizes[] = {50, 300, 1000};
void Sizes(benchmark::internal::Benchmark* b) {
  for (int objects : kSizes) b->Arg(objects);
}
BENCHMARK(BM_Encode)->Apply(Sizes);
BENCHMARK(BM_Decode)->Apply(Sizes);
BENCHMARK(BM_SaveFile)->Apply(Sizes);
BENCHMARK(BM_LoadFile)->Apply(Sizes);

// Keeps our time per iteration in nanoseconds, by name, for the comparison: the fastest
// repetition, or the median where only the aggregates are reported.
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  // Notes the times first, then hands the runs on to the console reporter, which prints the usual
  // table.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      // A run without iterations, such as one that ended in an error, has no time worth keeping.
      if (run.iterations <= 0) continue;
      const double ns = run.GetAdjustedRealTime() * Scale(run.time_unit);
      if (run.run_type == Run::RT_Iteration) {
        // The first repetition is inserted and later ones can only lower it: 900, 850 and 870 ns
        // leave 850. The run name carries no aggregate suffix, so a median is filed under the same
        // name as its repetitions.
        auto [kept, isNew] = fastest.try_emplace(run.run_name.str(), ns);
        if (!isNew) kept->second = std::min(kept->second, ns);
      } else if (run.aggregate_name == "median") {
        medians[run.run_name.str()] = ns;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  /// Our nanoseconds for `name`; 0 when it did not run.
  double Nanoseconds(const std::string& name) const {
    if (auto f = fastest.find(name); f != fastest.end()) return f->second;
    if (auto m = medians.find(name); m != medians.end()) return m->second;
    return 0;
  }

 private:
  // Reported times are in the benchmark's own unit; 2.5 microseconds become 2500 ns.
  static double Scale(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond: return 1;
      case benchmark::kMicrosecond: return 1e3;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kSecond: return 1e9;
    }
    return 1;
  }
  std::map<std::string, double> fastest, medians;
};

std::string PeerPath() {
  if (const char* p = std::getenv("CHALKBOARD_SAVE_PEER")) return p;
  char self[4096];
  // readlink adds no terminating zero, so one byte is held back for it and self[n] stays inside
  // the array even for a path that fills the rest.
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  self[n] = 0;
  // Up from the program's file to its folder, then to the build tree: build/bench/program leads to
  // build/tests/serializer/Chalkboard.exe.
  return (std::filesystem::path(self).parent_path().parent_path() / "tests/serializer/Chalkboard.exe").string();
}

void ComparePeer(const KeepingReporter& ours) {
  const std::string peer = PeerPath();
  if (peer.empty() || !std::filesystem::exists(peer)) {
    std::printf("\nNo interop peer at '%s': build chalkboard_save_peer (needs mcs) to compare.\n", peer.c_str());
    return;
  }
  std::printf("\nThe same records through Mono's BinaryFormatter (the interop peer), in memory:\n");
  std::printf("%8s %14s %14s %14s %14s %9s %9s\n", "objects", "peer write ns", "our write ns", "peer read ns",
              "our read ns", "write x", "read x");
  for (int objects : kSizes) {
    const std::string path = Folder() + "/peer-" + std::to_string(objects) + ".dat";
    cb::WriteLevelData(path, Record(objects), nullptr);
    // The rounds shrink as the record grows, so each size handles about 200000 objects in all:
    // 4000 rounds of 50, 666 of 300, 200 of 1000.
    const std::string command =
        "mono '" + peer + "' bench '" + path + "' " + std::to_string(200000 / objects);
    FILE* pipe = popen(command.c_str(), "r");
    // Zeroed so that the failure message below prints an empty text when the peer said nothing.
    char line[256] = {};
    long bytes = 0;
    double peerWrite = 0, peerRead = 0;
    // The peer must start, print a line and have all three numbers read from it; otherwise its row
    // says it failed and the next size is tried.
    bool ok = pipe && std::fgets(line, sizeof line, pipe) &&
              std::sscanf(line, "peer %ld serialize_ns %lf deserialize_ns %lf", &bytes, &peerWrite, &peerRead) == 3;
    if (pipe) pclose(pipe);
    if (!ok) {
      std::printf("%8d the peer failed: %s\n", objects, line);
      continue;
    }
    const double ourWrite = ours.Nanoseconds("BM_Encode/" + std::to_string(objects));
    const double ourRead = ours.Nanoseconds("BM_Decode/" + std::to_string(objects));
    // A filter may have left out this size; skipping the row also avoids dividing by zero.
    if (ourWrite <= 0 || ourRead <= 0) continue;
    std::printf("%8d %14.0f %14.0f %14.0f %14.0f %8.1fx %8.1fx\n", objects, peerWrite, ourWrite, peerRead, ourRead,
                peerWrite / ourWrite, peerRead / ourRead);
  }
  std::printf("(x = peer time / our time; above 1 means ours is faster)\n");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // With a filter that leaves out either benchmark at the smallest size, the whole comparison is
  // skipped.
  if (reporter.Nanoseconds("BM_Encode/50") > 0 && reporter.Nanoseconds("BM_Decode/50") > 0)
    ComparePeer(reporter);
  benchmark::Shutdown();
  std::error_code ignored;
  // Taking an error code keeps a failed clean-up from throwing after the figures are out.
  std::filesystem::remove_all(Folder(), ignored);
  return 0;
}
